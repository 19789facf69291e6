// The traffic of the channel: what the receive path files into the
// TrafficList from a table of heard lines, the TRAF page, the traffic
// plot's links, the NWS alert zones with their end times, and the objects
// made at the cursor and numbered automatically.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/receive.h"
#include "engine/stations.h"
#include "mapdisplay/mapdraw.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/traffic.h"
#include "platform/printer.h"
#include "tests/console_dispatch/rig.h"
#include "tests/mapdisplay_overlays/overlays.h"

namespace consoletest {
namespace {

using overlaytest::SavePicture;

// A monitored line through the receive path, a while after the last one
// (so that no duplicate filter holds it).
void Hear(Rig& r, const std::string& line) {
  r.hp.Clock().Advance(30);
  std::string l = line;
  auto& e = r.eng();
  e.NewStationFlag = e.StationReady = e.StatusPending = 0;
  qxto::DoRcvPkt(*r.prog, l);
}

std::string Traffic(Rig& r, int i) { return basic::RTrim(r.map().TrafficList[static_cast<size_t>(i)]); }

TEST(CaptureTraffic, FromHeardLines) {
  struct Row {
    const char* heard;
    const char* filed;  // "" nothing filed
  };
  const Row rows[] = {
      {"W0ONE>QXT874,WIDE2-1::W0TWO    :see you at the net{12", "W0ONE>W0TWO:see you at the net{12"},
      {"W0TWO>QXT874,WIDE2-1::W0ONE    :ack12", ""},
      {"W0TWO>QXT874,WIDE2-1::W0ONE    :ACK12", ""},
      {"W0THR>QXT874,WIDE2-1::W0TWO    :see you at the net{12", ""},  // the same text again
      {"KC0LONG-12>QXT874,WIDE2-1::KD0OTHER :long calls", "KC0LONG-1>R:long calls"},
      {"NWSKC>QXT874::NWS-WARN :092345z,TORNDO,MO_JACKSON", "NWSKC>-WARN!092345z,TORNDO,MO_JACKSON"},
      {"NWSKC>QXT874::NWS-WATCH:100100z,SVRTSM,MO_CLAY", "NWSKC>WATCH?100100z,SVRTSM,MO_CLAY"},
      {"NWSKC>QXT874::NWS-ADVIS:100200z,WIND,KS_JOHNSON", "NWSKC>ADVIS+100200z,WIND,KS_JOHNSON"},
      {"NWSKC>QXT874::NWS-DRILL:100300z,DRILL,MO_CASS", "NWSKC>DRILL*100300z,DRILL,MO_CASS"},
      {"NWSKC>QXT874::NWS-CANCL:100400z,TORNDO,MO_JACKSON", "NWSKC>CANCL-100400z,TORNDO,MO_JACKSON"},
      {"NWSKC>QXT874::NWS-TEST :100500z,TEST,MO_PLATTE", "NWSKC>-TEST=100500z,TEST,MO_PLATTE"},
      // Only the six words count: no letter from a part of one.
      {"NWSKC>QXT874::NWS-WARNX:not an alert", "NWSKC>WARNX:not an alert"},
      {"W0ABC>QXT874::BOBBN ?WA:looks like one", "W0ABC>BOBBN:looks like one"},
      {"W0ABC>QXT874::W0XYZ    :bell\x07 inside", "W0ABC>W0XYZ:bell  inside"},
  };
  Rig r;
  int filed = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.heard);
    Hear(r, row.heard);
    if (*row.filed == 0) {
      EXPECT_EQ(r.map().TrafficIndex, filed) << "nothing filed";
      continue;
    }
    ++filed;
    EXPECT_EQ(r.map().TrafficIndex, filed);
    EXPECT_EQ(Traffic(r, filed), row.filed);
  }
}

TEST(CaptureTraffic, TheListTurnsAndShowsOnTheTrafPage) {
  Rig r;
  auto& m = r.map();
  const int msgs = static_cast<int>(r.prog->edition.MsgCapacity);
  for (int i = 1; i <= msgs + 1; ++i) {
    std::string field = "W0ONE>QXT874::W0TWO    :line " + std::to_string(i);
    qxto::CaptureTraffic(*r.prog, field, 14, "W0ONE    ", "W0TWO");
  }
  EXPECT_EQ(m.TrafficIndex, 1) << "the next after the last row is row 1";
  EXPECT_EQ(Traffic(r, 1), "W0ONE>W0TWO:line 41") << "the oldest overwritten";
  EXPECT_EQ(Traffic(r, msgs), "W0ONE>W0TWO:line 40");

  // On the TRAF page a new line shows at once, and goes to the printer
  // when its category is on.
  struct Capture final : pc::Printer {
    int Print(std::string_view t) override {
      text += t;
      return 0;
    }
    void OutData(int) override {}
    int InData() override { return 0; }
    std::string text;
  };
  auto printer = std::make_unique<Capture>();
  Capture* capture = printer.get();
  r.pf().printer = std::move(printer);
  r.eng().PrintMask = 16;
  qxto::TrafficPage(*r.prog);
  std::string field = "W0ONE>QXT874::W0TWO    :a new one";
  qxto::CaptureTraffic(*r.prog, field, 14, "W0ONE    ", "W0TWO");
  EXPECT_EQ(r.Text(42, 1, 21), "W0ONE>W0TWO:a new one");
  EXPECT_EQ(capture->text, "W0ONE>W0TWO:a new one\r\n");
}

TEST(TrafficPage, OldestFirstWithTheEmptyRowsNumbered) {
  Rig r;
  for (const char* text : {"first", "second"}) {
    std::string field = std::string("W0ONE>QXT874::W0TWO    :") + text;
    qxto::CaptureTraffic(*r.prog, field, 14, "W0ONE    ", "W0TWO");
  }
  r.Press("T");
  EXPECT_EQ(r.eng().PageCode, "TRAF");
  EXPECT_EQ(r.Text(1, 1, 3), " 1 ");
  EXPECT_EQ(r.Text(38, 1, 4), " 38 ");
  EXPECT_EQ(r.Text(39, 1, 17), "W0ONE>W0TWO:first");
  EXPECT_EQ(r.Text(40, 1, 18), "W0ONE>W0TWO:second");
  EXPECT_NE(r.screen().TextDump().find("Use MAPS-PLOTS-TRAFFIC command to plot QSO's"), std::string::npos);
}

// The traffic plot: a line links its two stations only when both are in
// the table; a line whose other end is unknown links nothing, not even to
// the station of the line before or to the own station.
TEST(PlotTraffic, LinksOnlyLinesWithBothStations) {
  Rig r;
  const int one = r.AddStation("W0ONE", 39.1, 94.3);
  const int two = r.AddStation("W0TWO", 38.7, 94.9);
  const int thr = r.AddStation("W0THR", 38.7, 94.3);
  for (const auto& [from, to, text] : {std::tuple{"W0ONE", "W0TWO", "both heard"},
                                       std::tuple{"W0THR", "W0GONE", "one end unknown"},
                                       std::tuple{"W0NOBODY", "W0ONE", "the other end unknown"}}) {
    std::string field = std::string("X>QXT874::") + basic::Fixed(to, 9) + ":" + text;
    qxto::CaptureTraffic(*r.prog, field, 10, basic::Fixed(from, 9), to);
  }
  r.map().plot.DoFilter = "none";
  qxto::ChooseMap(*r.prog);
  r.map().plot.DoFilter.clear();
  qxto::PlotTraffic(*r.prog);
  int x[4] = {}, y[4] = {};
  for (int row : {0, one, two, thr}) r.PixelOf(row, x[row], y[row]);
  EXPECT_GE(r.PointsInColour(x[one], y[one], x[two], y[two], 15), 8) << "W0ONE to W0TWO";
  EXPECT_LE(r.PointsInColour(x[thr], y[thr], x[0], y[0], 15), 2) << "W0THR to nobody, not to the own station";
  EXPECT_LE(r.PointsInColour(x[thr], y[thr], x[two], y[two], 15), 2) << "no row kept from the line before";
  EXPECT_LE(r.PointsInColour(x[thr], y[thr], x[one], y[one], 15), 2);
  ASSERT_TRUE(SavePicture(r.screen(), "traffic_plot"));
}

TEST(AlertZones, InForceByTheEndTime) {
  struct Row {
    const char* name;
    const char* end;  // columns 13-19
    const char* utc;
    const char* local;
    bool inForce;
  };
  const Row rows[] = {
      {"later today (UTC)", "092345z", "091200z", "090600", true},
      {"passed (UTC)", "091100z", "091200z", "090600", false},
      {"passed by local time", "090900/", "091200z", "091000", false},
      {"still ahead by local time, passed by UTC", "091100/", "091200z", "091000", true},
      {"the 1st of next month", "010600z", "302200z", "301600", true},
      {"the 30th of last month", "302300z", "010100z", "302000", false},
      {"a day later", "101000z", "092300z", "091700", true},
      {"no time", "TORNDOz", "091200z", "090600", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig r;
    r.eng().UtcStamp = row.utc;
    r.eng().LocalStamp = row.local;
    EXPECT_EQ(qxto::AlertInForce(*r.prog, std::string("NWSKC>-WARN!") + row.end + ",TORNDO,MO_JACKSON"),
              row.inForce);
  }
}

// Zone labels in the drawn slot, then the alerts over them.
struct Zones {
  float labels = 0;
  int jackson[2], clay[2], johnson[2];
};
Zones ZoneLabels(Rig& r) {
  auto& m = r.map();
  const auto s = static_cast<size_t>(m.DrawSlot);
  Zones z;
  struct L {
    const char* text;
    float lat, lon;
    int* at;
  };
  const L labels[] = {{"MO_JACKSON", 39.0f, 94.35f, z.jackson},
                      {"MO_CLAY", 39.3f, 94.42f, z.clay},
                      {"KS_JOHNSON", 38.88f, 94.82f, z.johnson}};
  int i = 0;
  for (const L& l : labels) {
    ++i;
    m.MapLabelText[s][static_cast<size_t>(i)] = basic::Fixed(l.text, 12);
    m.MapLabelLat[s][static_cast<size_t>(i)] = l.lat;
    m.MapLabelLon[s][static_cast<size_t>(i)] = l.lon;
    m.MapLabelRange[s][static_cast<size_t>(i)] = 16;
    float x = 0, y = 0;
    qxto::Xval(*r.prog, l.lon, x);
    qxto::Yval(*r.prog, l.lat, y);
    l.at[0] = static_cast<int>(std::lround(x));
    l.at[1] = static_cast<int>(std::lround(y));
  }
  z.labels = static_cast<float>(i);
  return z;
}

void Alert(Rig& r, const std::string& word, const std::string& text) {
  std::string field = "NWSKC>QXT874::" + basic::Fixed("NWS-" + word, 9) + ":" + text;
  qxto::CaptureTraffic(*r.prog, field, 14, "NWSKC    ", "NWS-" + word);
}

int At(Rig& r, const int* p) { return r.screen().Point(p[0], p[1]); }

TEST(AlertZones, DrawnInTheAlertsColours) {
  Rig r;
  r.eng().UtcStamp = "091200z";
  Zones z = ZoneLabels(r);
  Alert(r, "WARN", "092345z,TORNDO,MO_JACKSON,KS_JOHNSON");
  Alert(r, "WATCH", "091100z,SVRTSM,MO_CLAY");  // already over
  qxto::PlotNwsAlerts(*r.prog, z.labels);
  EXPECT_EQ(At(r, z.jackson), 4) << "a warning in red";
  EXPECT_EQ(At(r, z.johnson), 4);
  EXPECT_NE(At(r, z.clay), 6) << "an expired watch is not drawn";
  ASSERT_TRUE(SavePicture(r.screen(), "alert_zones"));

  // A cancellation paints its zone black; a whole state by its STATE zone.
  Alert(r, "CANCL", "092345z,TORNDO,MO_JACKSON");
  Alert(r, "ADVIS", "092345z,WIND,KS_STATE");
  qxto::PlotNwsAlerts(*r.prog, z.labels);
  EXPECT_EQ(At(r, z.jackson), 0);
  EXPECT_EQ(At(r, z.johnson), 2) << "every KS_ label of the advisory, in green";
  EXPECT_NE(At(r, z.clay), 2);
  ASSERT_TRUE(SavePicture(r.screen(), "alert_zones_cancelled"));
}

TEST(AlertZones, DrawnWithTheMapWhileTheZonesAreOn) {
  Rig r;
  r.eng().UtcStamp = "091200z";
  r.map().CountyZonesOn = -1;
  r.eng().MapRange = 32;
  qxto::ChooseMap(*r.prog);
  Zones z = ZoneLabels(r);
  r.map().MapSlotLabels[static_cast<size_t>(r.map().DrawSlot)] = z.labels;
  Alert(r, "DRILL", "092345z,DRILL,MO_CLAY");
  r.map().RedrawMode = 0;
  qxto::PltLines(*r.prog);
  EXPECT_EQ(At(r, z.clay), 5) << "a drill in magenta";
}

TEST(Objects, AtTheCursorAndNumbered) {
  Rig r;
  auto& e = r.eng();
  std::string line = "unchanged";
  float added = 0;
  e.PageCode = "POS";
  qxto::AddObjectAtCursor(*r.prog, r.map().proj.CursorPosText, line, added);
  EXPECT_EQ(line, "unchanged") << "only on the map";
  e.PageCode = " MP";
  // The position as offered (the range blanks what it cannot place), the
  // name, then the object editor's questions, not confirmed.
  r.pf().input.PushText("\r\rw0obj\r\r\r\r\r\rN");
  qxto::AddObjectAtCursor(*r.prog, r.map().proj.CursorPosText, line, added);
  EXPECT_EQ(basic::RTrim(line), "W0OBJ     +" + e.UtcStamp + "3854.  N/09436.  W/object");
  EXPECT_FALSE(r.pf().input.KeyWaiting()) << "the editor asked its questions";
  EXPECT_EQ(added, 0) << "the editor did not confirm it";
  EXPECT_EQ(e.CurrentStation, -1);

  // Numbered objects: the own call's suffix and a running number; a name
  // an earlier run left in the table is passed over.
  r.AddStation("ALL1", 39, 94);
  std::string work = e.StationLine[0];
  qxto::NewNumberedObject(*r.prog, work, " *");
  EXPECT_EQ(work.substr(0, 11), "ALL2      *");
  EXPECT_EQ(work.substr(11, 25), e.StationLine[0].substr(11, 25)) << "the stamp and position kept";
  EXPECT_EQ(work.substr(41, 3), "000") << "standing still";
  EXPECT_EQ(e.CurrentStation, 2);
  EXPECT_EQ(r.Row(2).substr(0, 9), "ALL2     ");
}

}  // namespace
}  // namespace consoletest
