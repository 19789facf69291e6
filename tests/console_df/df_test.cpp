// The DF unit's averaging, its two reading forms, the DF report in the own
// line, the typed bearing, the manual DF report and the PHG/DFS entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/dfunit.h"
#include "engine/program.h"
#include "platform/serial.h"
#include "tests/support/console_rig.h"
#include "tests/support/memory_port.h"

namespace {

using basic::Mid;
using basic::Single;
using testsupport::ConsoleRig;

struct Set {
  std::vector<double> bearings;
  int bearing, quality;  // bearing 0: none
};

TEST(DfAverage, BearingSets) {
  const Set rows[] = {
      {{350, 10}, 360, 7},  {{10, 350}, 360, 7}, {{45, 45, 45}, 45, 8},   {{10, 20}, 15, 7},
      {{359, 1, 3}, 1, 7},  {{0}, 360, 8},       {{180, 182, 178}, 180, 7}, {{}, 0, 0},
  };
  for (const Set& r : rows) {
    qxto::DfSums sums;
    for (double b : r.bearings) sums.AddBearing(b);
    int bearing = -1, quality = -1;
    const bool got = sums.Average(bearing, quality);
    EXPECT_EQ(got, r.bearing != 0) << r.bearings.size();
    if (got) {
      EXPECT_EQ(bearing, r.bearing);
      EXPECT_EQ(quality, r.quality) << bearing;
    }
  }
  // Opposite readings: no confidence at all.
  qxto::DfSums opposite;
  opposite.AddBearing(90);
  opposite.AddBearing(270);
  int bearing = 0, quality = -1;
  ASSERT_TRUE(opposite.Average(bearing, quality));
  EXPECT_EQ(quality, 0);
  // Readings that cancel exactly give no bearing instead of a division by 0.
  qxto::DfSums cancel;
  cancel.AddAngle(0);
  cancel.AddAngle(3.14159265358979);
  EXPECT_FALSE(cancel.Average(bearing, quality));
}

TEST(DfAverage, EveryBearingReadsBackAsItself) {
  for (int b = 1; b <= 360; ++b) {
    for (int copies : {1, 5}) {
      qxto::DfSums sums;
      for (int i = 0; i < copies; ++i) sums.AddBearing(b);
      int bearing = 0, quality = 0;
      ASSERT_TRUE(sums.Average(bearing, quality));
      EXPECT_EQ(bearing, b);
      EXPECT_EQ(quality, 8) << b;
    }
  }
}

struct Unit : ::testing::Test {
  Unit() {
    rig.hp.pf->dos->AttachPort(2, &port);
    EXPECT_TRUE(rig.hp.pf->dos->OpenCom(2, "COM2:4800,N,8,1"));
    rig.e().DeviceRefreshPeriod = 30;
  }
  ~Unit() override {
    rig.hp.pf->dos->Close(2);
    rig.hp.pf->dos->AttachPort(2, nullptr);
  }
  std::string Read(Single unit, const std::string& sent, Single elapsed = 30) {
    rig.e().DfUnit = unit;
    port.incoming = sent;
    std::string own = rig.e().StationLine[0];  // the routine fills a copy, as the main loop hands it
    qxto::ReadDfUnit(*rig, own, elapsed, 2);
    rig.e().StationLine[0] = own;
    return Mid(own, 37);
  }
  ConsoleRig rig;
  testsupport::MemoryPort port;  // the device port with what the unit sent
};

TEST_F(Unit, DopplerLines) {
  // Four lines, one without a bearing (361), in a 30-second period: hits 0
  // (12/30); range 64 gives the digit 6; all alike, quality 8.
  EXPECT_EQ(Read(99, "%090/7\r\n%090/7\r\n%090/7\r\n%361/7\r\n"),
            basic::Fixed("\\000/000/090/068/DSInc DF", 44));
  rig.e().DeviceRefreshPeriod = 2;
  // A line without "%" is a bearing too; hits 12/2.
  EXPECT_EQ(Mid(Read(98, "%120/5\r\n\n125\r\n%115/5\r\n"), 9, 8), "/120/667");
}

TEST_F(Unit, Q0zjtCharacters) {
  struct C {
    const char* sent;
    const char* bearing;
  };
  const C rows[] = {{"@", "360"}, {"D", "090"}, {"H", "180"}, {"L", "270"}, {"`", "360"},
                    {"d", "270"}, {"h", "180"}, {"l", "090"}, {"xx@@!", "360"}};
  for (const C& r : rows) EXPECT_EQ(Mid(Read(-1, r.sent), 10, 4), std::string(r.bearing) + "/") << r.sent;
  EXPECT_EQ(Mid(Read(-1, "@@@@"), 14, 9), "068/Q0ZJT");
}

TEST_F(Unit, NoBearingLeavesTheLine) {
  const std::string before = rig.e().StationLine[0];
  for (Single unit : {99.0f, -1.0f}) {
    EXPECT_EQ(Read(unit, ""), Mid(before, 37));
    EXPECT_EQ(Read(unit, "%400/1\r\n%999/1\r\n!!!!"), Mid(before, 37));
  }
}

TEST_F(Unit, AReportAfterALongGapGoesOutAtOnce) {
  rig.e().DeviceXmtPeriod = 540;
  rig.e().NextPosTime = 50000;
  Read(99, "%090/7\r\n%090/7\r\n", 100);
  EXPECT_EQ(rig.e().NextPosTime, 50000);
  Read(99, "%090/7\r\n%090/7\r\n", 600);
  EXPECT_NEAR(rig.e().NextPosTime, rig.hp.pf->clock->Timer() - 1, 0.1);
}

TEST(DfReport, HeadingRangeAndComment) {
  ConsoleRig rig;
  std::string line = basic::Fixed("N0CALL-9  @251200z3854.00N/09436.00W\\090/010/090/918/DFreport", 80);
  rig.prog->map.plot.VehicleHeading = 90;
  rig.View(38.9f, 94.6f, 1024);
  qxto::FormatDfReport(*rig, 300, 3, 5, "/DFjr", line);
  // A shorter comment leaves nothing of the longer one behind it.
  EXPECT_EQ(Mid(line, 37), basic::Fixed("\\090/010/030/315/DFjr", 44));
  EXPECT_EQ(rig.Text(1, 12, 37), "DF Bearing and Hits-Quality = 030/315");
  rig.prog->map.plot.VehicleHeading = 0;
  qxto::FormatDfReport(*rig, 0, 1, 8, "/DFjr", line);
  EXPECT_EQ(Mid(line, 45, 8), "/001/118");  // 000 is no bearing
}

struct Typed {
  const char* typed;
  Single heading, magVar;
  const char* bearing;
};

TEST(DfReport, TypedBearings) {
  const Typed rows[] = {
      {"45R", 330, 0, "015"}, {"100M", 0, -10, "090"}, {"5M", 0, -10, "355"}, {"370", 0, 0, "010"},
      {"200", 0, 0, "200"},   {"360", 0, 0, "360"},     {"45R", 0, 0, "000"},  {"-500", 0, 0, "220"},
      {"-1000M", 0, -34, "046"},
  };
  for (const Typed& r : rows) {
    ConsoleRig rig;
    rig.prog->map.plot.VehicleHeading = r.heading;
    rig.e().MagVar = r.magVar;
    std::string bearing;
    qxto::TrueBearing(*rig, r.typed, rig.e().StationLine[0], bearing);
    EXPECT_EQ(bearing, r.bearing) << r.typed;
    if (r.heading == 0 && std::string(r.typed).back() == 'R') {
      EXPECT_EQ(rig.Text(static_cast<int>(rig.e().TextRows) - 2, 2, 24), "Vehicle HEADING is ZERO!");
    }
  }
}

TEST(DfReport, ManualBearing) {
  struct M {
    const char* keys;
    const char* report;  // from column 45; "" none
  };
  const M rows[] = {{"90\r7", "/090/967/DFreport"}, {"90\r\r", "/090/968/DFreport"}, {"90\r-", "/090/96?/DFreport"},
                    {"000\r", ""},                 {"N\r", ""}};
  for (const M& r : rows) {
    ConsoleRig rig;
    auto& e = rig.e();
    const std::string before = e.StationLine[0];
    rig.Keys(r.keys);
    {
      std::string own = e.StationLine[0];
      qxto::EnterDfReport(*rig, own);
      e.StationLine[0] = own;
    }
    if (*r.report == 0) {
      EXPECT_EQ(e.StationLine[0], before) << r.keys;
      continue;
    }
    EXPECT_EQ(Mid(e.StationLine[0], 37, 1), "\\");
    EXPECT_EQ(Mid(e.StationLine[0], 45), basic::Fixed(r.report, 36)) << r.keys;
    EXPECT_EQ(e.PosInterval, 5);
    EXPECT_NEAR(e.DfBeamTime, rig.hp.pf->clock->Timer(), 1);
    EXPECT_NEAR(e.NextPosTime, rig.hp.pf->clock->Timer(), 1);
  }
}

TEST(DfReport, OmniReport) {
  ConsoleRig rig;
  auto& e = rig.e();
  e.StationLine[0] = basic::Fixed("N0CALL-9  @251200z3854.00N/09436.00W\\", 80);
  // Signal 5, 80 ft, 6 dB, omni.
  rig.Keys("\r5\r80\r6\r0\r");
  {
    std::string own = e.StationLine[0];
    qxto::EnterDfReport(*rig, own);
    e.StationLine[0] = own;
  }
  EXPECT_EQ(Mid(e.StationLine[0], 37, 17), "\\DFS5360/       /");
}

struct Phg {
  const char* keys;
  std::string line, expected;  // from column 37
};

TEST(DfReport, PhgAndDfsExtensions) {
  const Phg rows[] = {
      // 50 W gives 7; 20 ft is 1; the comment moves to column 46.
      {"50\r20\r3\r0\r", "-Own station", "-PHG7130/Own station"},
      // 5 ft: a height digit below 0 is held at 0; 1000 degrees and 15 dB
      // are held at 9; half a dB is none.
      {"50\r5\r15\r1000\r", "-Own station", "-PHG7099/Own station"},
      {"1\r20\r0.5\r360\r", "-Own station", "-PHG1108/Own station"},
      // A line that has an extension keeps its comment in place.
      {"50\r20\r3\r90\r", "-PHG5130/Own station", "-PHG7132/Own station"},
      // An area object's extension holds its shape.
      {"50\r20\r3\r0\r", "l1234567/area", "l1234567/area"},
  };
  for (const Phg& r : rows) {
    ConsoleRig rig;
    std::string line = basic::Fixed("N0CALL-9  @251200z3854.00N/09436.00W" + r.line, 80);
    rig.Keys(r.keys);
    qxto::EnterPhgDfs(*rig, -1, line);
    EXPECT_EQ(Mid(line, 37), basic::Fixed(r.expected, 44)) << r.keys;
  }
  ConsoleRig rig;
  std::string line = basic::Fixed("N0CALL-9  @251200z3854.00N/09436.00W-", 80);
  rig.Keys("12\r20\r3\r0\r");  // a strength above 9 is held at 9
  qxto::EnterPhgDfs(*rig, 0, line);
  EXPECT_EQ(Mid(line, 38, 8), "DFS9130/");
}

}  // namespace
