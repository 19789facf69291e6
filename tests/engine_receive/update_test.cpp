// The station update: change test, radar alarm, storing with the old tail,
// history entries and the vicinity placement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/statefile.h"
#include "tests/engine_receive/rxfixture.h"

using rxtest::Pad;
using rxtest::Rx;

namespace {

// Applies a record to a row as the line reader does.
void Apply(Rx& rx, int row, const std::string& record) {
  rx.eng().CurrentStation = static_cast<basic::Single>(row);
  rx.eng().WorkLine = Pad(record);
  qxto::UpdateStation(*rx.prog);
}

const std::string kBase = "K1ABC     !251200z4903.50N/07201.75W-";

TEST(Update, ChangeThresholdFollowsThePositionFilter) {
  // 0.03 minutes of latitude is 0.0005 degrees.
  for (bool filter : {false, true}) {
    Rx rx;
    rx.eng().PosFilter = filter ? -1 : 0;
    rx.eng().StationCount = 1;
    rx.eng().StationLine[1] = Pad(kBase + "same");
    Apply(rx, 1, "K1ABC     !251200z4903.53N/07201.75W-same");
    EXPECT_EQ(rx.eng().rx.PositionMoved != 0, filter);
    EXPECT_EQ(rx.eng().HistoryCount, filter ? 1 : 0);
  }
}

TEST(Update, NewCommentIsAChangeExceptForQuietWeather) {
  Rx rx;
  auto& e = rx.eng();
  e.StationCount = 2;
  e.StationLine[1] = Pad(kBase + "comment version one");
  Apply(rx, 1, kBase + "comment version two");
  EXPECT_NE(e.rx.PositionMoved, 0);
  EXPECT_EQ(basic::RTrim(e.HistoryBuffer[1]), kBase + "comment version two");
  // Only columns 45-75 count.
  Apply(rx, 1, kBase + "commenX version two");
  EXPECT_EQ(e.rx.PositionMoved, 0);
  const std::string wx = "K2WX      @251200z4903.50N/07201.75W_090/005g010";
  e.StationLine[2] = Pad(wx + "t050");
  e.CurrentStation = 2;
  Apply(rx, 2, wx + "t051");
  EXPECT_EQ(e.rx.PositionMoved, 0);
  e.WxLogOn = -1;
  Apply(rx, 2, wx + "t052");
  EXPECT_NE(e.rx.PositionMoved, 0);
}

TEST(Update, ShorterRecordLeavesTheOldTailAndTheFlag) {
  Rx rx;
  auto& e = rx.eng();
  e.StationCount = 1;
  e.StationLine[1] = Pad("K1ABC    T!251200z4903.50N/07201.75W-a long old comment");
  Apply(rx, 1, "K1ABC     !251200z4903.50N/07201.75W-short");
  EXPECT_EQ(basic::RTrim(e.StationLine[1]), "K1ABC    T!251200z4903.50N/07201.75W-shortg old comment");
  // "%" in the flag column stores columns 11-80 as they stand.
  Apply(rx, 1, "K1ABC    %!251200z4903.50N/07201.75W-x");
  EXPECT_EQ(basic::RTrim(e.StationLine[1]), "K1ABC    T!251200z4903.50N/07201.75W-x");
  // A placeholder in the position columns is not applied.
  Apply(rx, 1, "K1ABC     !251200z49%3.50N/07201.75W-y");
  EXPECT_EQ(basic::RTrim(e.StationLine[1]), "K1ABC    T!251200z4903.50N/07201.75W-x");
}

TEST(Update, RadarAlarmForNewStationsOnly) {
  Rx rx;
  auto& e = rx.eng();
  e.rx.RadarRange = 1;
  e.OwnLat = 49;
  e.OwnLon = 72;
  e.StationCount = 1;
  e.StationLine[1] = Pad(kBase);
  e.NewStationFlag = 0;
  Apply(rx, 1, kBase + "known");
  EXPECT_EQ(e.AlarmStation, -1);
  e.NewStationFlag = -1;
  Apply(rx, 1, kBase + "first packet");
  EXPECT_EQ(e.AlarmStation, 1);
  EXPECT_EQ(e.StationLine[1][9], 'A');
  // Outside the range nothing alarms.
  Rx far;
  far.eng().rx.RadarRange = 1;
  far.eng().OwnLat = 40;
  far.eng().OwnLon = 72;
  far.eng().StationCount = 1;
  far.eng().StationLine[1] = Pad(kBase);
  far.eng().NewStationFlag = -1;
  Apply(far, 1, kBase);
  EXPECT_EQ(far.eng().AlarmStation, -1);
  // The own row moves the own position instead.
  Apply(far, 0, "N0OWN     !251200z4500.00N/07000.00W-");
  EXPECT_FLOAT_EQ(far.eng().OwnLat, 45);
  EXPECT_FLOAT_EQ(far.eng().OwnLon, 70);
}

TEST(Update, TrafficPageWithOnePageStoresWithoutDrawing) {
  Rx rx;
  auto& e = rx.eng();
  e.PageCode = "TRAF";
  e.SecondPage = 0;
  e.IgnoreFilter = -1;  // only a drawn record can be ignored
  e.StationCount = 1;
  e.StationLine[1] = Pad(kBase);
  const std::string scratch = e.StationLine[static_cast<size_t>(rx.prog->edition.StationCapacity)];
  Apply(rx, 1, kBase + "stored");
  EXPECT_EQ(basic::RTrim(e.StationLine[1]), kBase + "stored");
  EXPECT_EQ(e.StationLine[static_cast<size_t>(rx.prog->edition.StationCapacity)], scratch);
  // On the map page the record goes through the scratch row; off the map
  // the Ignore filter keeps it out.
  e.PageCode = " MP";
  Apply(rx, 1, kBase + "ignored");
  EXPECT_EQ(basic::RTrim(e.StationLine[1]), kBase + "stored");
  EXPECT_EQ(basic::RTrim(e.StationLine[static_cast<size_t>(rx.prog->edition.StationCapacity)]), kBase + "ignored");
}

TEST(Update, TheHundredSixtiethHistoryLineFlushesFirst) {
  Rx rx;
  auto& e = rx.eng();
  e.StationCount = 1;
  e.StationLine[1] = Pad(kBase);
  e.HistoryCount = 159;
  for (int i = 1; i <= 159; ++i) e.HistoryBuffer[static_cast<size_t>(i)] = Pad("H" + std::to_string(i));
  Apply(rx, 1, kBase + "moved on");
  // Without logging the 10 oldest lines go.
  EXPECT_EQ(e.HistoryCount, 150);
  EXPECT_EQ(basic::RTrim(e.HistoryBuffer[1]), "H11");
  EXPECT_EQ(basic::RTrim(e.HistoryBuffer[150]), kBase + "moved on");
}

TEST(Update, VicinityNeedsARelayWithAPosition) {
  Rx rx;
  auto& e = rx.eng();
  // The relay is known but still at the placeholder position: nothing is
  // written, yet the station counts as placed and no record is stored.
  rx.Receive("N1RLY>QXT874:>digi");
  EXPECT_EQ(rx.Receive("K1ABC>QXT874,N1RLY*:@251200z0000.00N/00000.00W-"), "OK-");
  EXPECT_EQ(e.StationReady, 0);
  EXPECT_EQ(rx.Line(rx.Row("K1ABC")).substr(18, 8), "0000.00N");
  // A station heard with no path at all is its own relay.
  rx.Advance(10);
  EXPECT_EQ(rx.Receive("K2XYZ>QXT874:@251200z0000.00N/00000.00W-"), "OK-");
  // With the placement off the record is stored as it is.
  e.VicinityOff = -1;
  rx.Advance(10);
  EXPECT_EQ(rx.Receive("K3ZZZ>QXT874:@251200z0000.00N/00000.00W-"), "Pos:");
}

}  // namespace

namespace {

TEST(Update, VicinityNearARelayWithAPosition) {
  Rx rx;
  auto& e = rx.eng();
  rx.Receive("N1RLY>QXT874:!4903.50N/07201.75W#digi");
  const qxto::StationPos relay = qxto::ParseStationPos(rx.Line(1));
  for (const char* call : {"K1ABC", "K2XYZ"}) {
    rx.Advance(10);
    EXPECT_EQ(rx.Receive(std::string(call) + ">QXT874,N1RLY*:@251200z0000.00N/00000.00W-"), "OK-");
    EXPECT_EQ(e.StationReady, 0) << "placed near the relay, not applied";
    const std::string& row = rx.Line(rx.Row(call));
    EXPECT_EQ(row.substr(26, 1), "\\");
    EXPECT_EQ(row.substr(36, 9), ".vicinity");
    EXPECT_EQ(row.substr(23, 2), "  ") << "hundredths blanked: ambiguous";
    EXPECT_EQ(row.substr(33, 2), "  ");
    const qxto::StationPos p = qxto::ParseStationPos(row);
    // Within the default radius, on the diagonal through the relay.
    EXPECT_LT(std::fabs(p.lat - relay.lat), 0.06);
    EXPECT_NEAR(p.lat - relay.lat, p.lon - relay.lon, 0.02);
  }
}

}  // namespace
