// What the information field becomes: the StationLine of each position
// form, objects and items, status texts and DX spots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine_receive/rxfixture.h"

using rxtest::Pad;
using rxtest::Rx;

namespace {

struct RecordCase {
  std::string line;
  std::string call;    // the row the record lands on
  std::string record;  // the stored StationLine, trailing blanks left off
};

TEST(Dispatch, StationLinesOfThePositionForms) {
  const std::vector<RecordCase> cases = {
      {"K1ABC>QXT874:!4903.50N/07201.75W-Test 1", "K1ABC", "K1ABC     !251200z4903.50N/07201.75W-Test 1"},
      {"K1ABC>QXT874:=4903.50N/07201.75W-PHG5132", "K1ABC", "K1ABC     =251200z4903.50N/07201.75W-PHG5132"},
      {"K1ABC>QXT874:@092345z4903.50N/07201.75W>088/036", "K1ABC", "K1ABC     @092345z4903.50N/07201.75W>088/036"},
      {"K1ABC>QXT874:/123456h4903.50S\\07201.75Ek", "K1ABC", "K1ABC     /123456h4903.50S\\07201.75Ek"},
      {"K1ABC>QXT874:@092345/4903.50N/07201.75W_090/005g010t068", "K1ABC",
       "K1ABC     @092345/4903.50N/07201.75W_090/005g010t068"},
      // Text in front of an embedded position is dropped.
      {"K1ABC>QXT874:TNC text !4903.50N/07201.75W-hi", "K1ABC", "K1ABC     !251200z4903.50N/07201.75W-hi"},
      {"K1ABC>QXT874:;LEADER   *092345z4903.50N/07201.75W>088/036 comment", "LEADER",
       "LEADER    *092345z4903.50N/07201.75W>088/036 comment"},
      // An item with a short name becomes an object stamped at reception.
      {"K1ABC>QXT874:)AID1!4903.50N/07201.75W-First aid", "AID1", "AID1      *251200z4903.50N/07201.75W-First aid"},
      {"K1ABC-9>QXT874:!4903.50N\\07201.75W/trip", "K1ABC-WP", "K1ABC-WP  !251200z4903.50N\\07201.75W/waypoint"},
  };
  for (const auto& c : cases) {
    Rx rx;
    EXPECT_EQ(rx.Receive(c.line), "Pos:") << c.line;
    const int row = rx.Row(c.call);
    ASSERT_GT(row, 0) << c.line;
    EXPECT_EQ(basic::RTrim(rx.Line(row).substr(0, 75)), c.record) << c.line;
  }
}

TEST(Dispatch, ObjectCarriesItsSenderAndRestoresNoOwnRow) {
  Rx rx;
  rx.Receive("K1ABC>QXT874:;LEADER   *092345z4903.50N/07201.75W>088/036 comment");
  const int row = rx.Row("LEADER");
  EXPECT_EQ(rx.Line(row).substr(75, 5), "<1ABC");
  EXPECT_EQ(rx.Row("K1ABC"), 1) << "the sender has its own row";
  // An object named like the own call is a row of its own.
  const std::string own = rx.Line(0);
  rx.Receive("K1ABC>QXT874:;N0OWN    *092345z4903.50N/07201.75W>spoof");
  EXPECT_EQ(rx.Line(0), own);
  int found = -1;
  for (int r = 1; r <= rx.eng().StationCount; ++r) {
    if (rx.Line(r).substr(0, 9) == "N0OWN    ") found = r;
  }
  ASSERT_GT(found, 0);
  EXPECT_EQ(rx.Line(found)[10], '*');
}

TEST(Dispatch, KilledObjectsAndItems) {
  Rx rx;
  EXPECT_EQ(rx.Receive("K1ABC>QXT874:;GONE     _092345z4903.50N/07201.75W>"), "Kld:");
  EXPECT_EQ(rx.Row("GONE"), -1);
  rx.Receive("K1ABC>QXT874:;LEADER   *092345z4903.50N/07201.75W>088/036");
  rx.Advance(10);
  rx.Receive("K1ABC>QXT874:;LEADER   _092345z4903.50N/07201.75W>088/036");
  EXPECT_EQ(rx.Line(rx.Row("LEADER")).substr(10, 8), "-092345z");
  // A killed item is applied like a killed object.
  rx.Receive("K1ABC>QXT874:)AID1!4903.50N/07201.75W-First aid");
  rx.Advance(10);
  EXPECT_EQ(rx.Receive("K1ABC>QXT874:)AID1_4903.50N/07201.75W-First aid"), "Pos:");
  EXPECT_EQ(rx.Line(rx.Row("AID1"))[10], '-');
  rx.Advance(10);
  EXPECT_EQ(rx.Receive("K1ABC>QXT874:)NEVER_4903.50N/07201.75W-"), "Kld:");
  // The "_" to "-" change is for objects and items only.
  std::string line = "K1ABC>QXT874:>status ___ text";
  rx.Advance(10);
  qxto::DoRcvPkt(*rx.prog, line);
  EXPECT_EQ(line, "K1ABC>QXT874:>status ___ text");
}

TEST(Dispatch, MalformedPositionsAreStatusTexts) {
  Rx rx;
  EXPECT_EQ(rx.Receive("K1ABC>QXT874:!4903.50 /07201.75W-no letter"), "New:");
  EXPECT_EQ(rx.Line(rx.Row("K1ABC")).substr(18, 8), "0000.00N") << "the position is not stored";
  const auto& e = rx.eng();
  ASSERT_EQ(e.StatusCount, 1);
  EXPECT_EQ(basic::RTrim(e.StatusList[1]), "K1ABC     251300 !4903.50 /07201.75W-no letter");
  // An item whose name is too long to pad stays an item and is a status.
  Rx r2;
  EXPECT_EQ(r2.Receive("K1ABC>QXT874:)LONGITEMNAME!4903.50N/07201.75W-"), "New:");
  EXPECT_EQ(r2.Row("LONGITEMN"), -1);
}

TEST(Dispatch, StatusTextsAndTheLog) {
  Rx rx;
  auto& e = rx.eng();
  EXPECT_EQ(rx.Receive("K1ABC>QXT874:Hello world"), "New:");
  EXPECT_EQ(basic::RTrim(e.StatusList[1]), "K1ABC     251300 Hello world");
  EXPECT_EQ(e.LogCount, 1);
  EXPECT_EQ(basic::RTrim(e.LogBuffer[1]), "K1ABC     251300 Hello world");
  rx.Advance(20);
  EXPECT_EQ(rx.Receive("K1ABC>QXT874:Hello world   "), "BCN:") << "unchanged apart from trailing blanks";
  EXPECT_EQ(e.LogCount, 1);
  rx.Advance(20);
  EXPECT_EQ(rx.Receive("K1ABC>QXT874:>Net tonight"), "New:");
  EXPECT_EQ(e.StatusCount, 1) << "one line per station";
  rx.Advance(20);
  EXPECT_EQ(rx.Receive("K1ABC>QXT874:>Net tonight"), "STA:");
  // With the other-traffic filter on only ">" texts are logged.
  e.OtherFilter = -1;
  EXPECT_EQ(rx.Receive("K2XYZ>BEACON:plain beacon"), "New:");
  EXPECT_EQ(e.LogCount, 2);
  // "**" makes a status of the text.
  EXPECT_EQ(rx.Receive("K3AAA>BEACON:**urgent"), "New:");
  EXPECT_EQ(basic::RTrim(e.StatusList[3]).substr(17), ">*urgent");
  EXPECT_EQ(e.LogCount, 3);
  // A TNC identification beacon.
  EXPECT_EQ(rx.Receive("K4BBB>ID:K4BBB/R RELAY"), "Add:");
  EXPECT_EQ(basic::RTrim(e.StatusList[4]).substr(17), ".TNC ID:K4BBB/R RELAY");
  EXPECT_EQ(e.TncIdCount, 1);
}

TEST(Dispatch, QueriesCqAndDxSpots) {
  Rx rx;
  auto& e = rx.eng();
  EXPECT_EQ(rx.Receive("K1ABC>QXT874:?qxto?"), "OK-");
  EXPECT_EQ(e.StatusCount, 0);
  rx.Advance(20);
  EXPECT_EQ(rx.Receive("K1ABC>QXT874:?WX?"), "New:") << "no weather station here";
  e.StationLine[0][36] = '_';
  rx.Advance(20);
  EXPECT_EQ(rx.Receive("K2XYZ>QXT874:?WX? "), "OK-");
  // Two CQ calls 5 seconds apart: the second is a status.
  rx.Advance(20);
  EXPECT_EQ(rx.Receive("K3CCC>QXT874:?CQ? anyone"), "OK-");
  EXPECT_GT(e.rx.LastCqTime, 0);
  rx.Advance(5);
  EXPECT_EQ(rx.Receive("K4DDD>QXT874:?CQ? anyone"), "New:");
  // DX spots fill slots 1-9 in turn; the 10th overwrites slot 1.
  for (int i = 1; i <= 10; ++i) {
    rx.Advance(20);
    rx.Receive("K5DX>DX:DX de W1AW:    14025.0  JA1XY" + std::to_string(i) + "  cq test");
  }
  EXPECT_EQ(basic::RTrim(e.DxSpotList[1]), "W1AW:    14025.0  JA1XY10  cq test");
  EXPECT_EQ(basic::RTrim(e.DxSpotList[9]), "W1AW:    14025.0  JA1XY9  cq test");
  EXPECT_EQ(e.DxSpotList[0], std::string(70, ' '));
}

TEST(Dispatch, PositionlessWeather) {
  Rx rx;
  rx.Receive("K1ABC>QXT874:!4903.50N/07201.75W_");
  rx.Advance(20);
  EXPECT_EQ(rx.Receive("K1ABC>QXT874:_10090556c220s004g005t077r000p000P000h50b09900"), "Pos:");
  EXPECT_EQ(basic::RTrim(rx.Line(1)), "K1ABC     @090556z4903.50N/07201.75W_220/004g005t077r000p000P000h50b09900");
  // A station never heard keeps the report as its status.
  EXPECT_EQ(rx.Receive("K2XYZ>QXT874:_10090556c220s004g005t077"), "New:");
  EXPECT_EQ(basic::RTrim(rx.eng().StatusList[1]).substr(17), "_10090556c220s004g005t077");
}

TEST(Dispatch, IgateCapabilityFlagsTheRow) {
  Rx rx;
  rx.Receive("K1ABC>QXT874:<IGATE,MSG_CNT=1");
  EXPECT_EQ(rx.Line(1)[9], 'I');
  rx.Advance(10);
  rx.Receive("K1ABC>QXT874:<IGATE,CLOSED");
  EXPECT_EQ(rx.Line(1)[9], ' ');
}

TEST(Dispatch, ControlCharactersStayOutOfRecords) {
  Rx rx;
  rx.Receive(std::string("K1ABC>QXT874:!4903.50N/07201.75W-ab\x03" "cd"));
  EXPECT_EQ(basic::RTrim(rx.Line(1)).substr(36), "-ab cd");
  rx.Advance(20);
  rx.Receive(std::string("K2XYZ>QXT874:>st\x1b[2Jtus"));
  EXPECT_EQ(basic::RTrim(rx.eng().StatusList[1]).substr(17), ">st [2Jtus");
  EXPECT_EQ(basic::RTrim(rx.eng().LogBuffer[1]).substr(17), ">st [2Jtus");
}

}  // namespace

TEST(Dispatch, AControlCharacterAsSymbolTableStaysOutOfTheWaypointsName) {
  Rx rx;
  rx.Receive(std::string("K1ABC-9>QXT874:!4903.50N") + '\x01' + "07201.75W/trip");
  rx.Receive(std::string("N0CALL>123456:`(>#I(>/") + std::string(20, '\0'));
  auto clean = [](const std::string& s) {
    for (const char c : s)
      if (static_cast<unsigned char>(c) < 32) return false;
    return true;
  };
  for (int r = 1; r <= rx.eng().StationCount; ++r) EXPECT_TRUE(clean(rx.Line(r))) << r;
  for (int r = 1; r <= rx.eng().StatusCount; ++r)
    EXPECT_TRUE(clean(rx.eng().StatusList[static_cast<size_t>(r)])) << r;
}
