// The digitizer tablet: the record line, the calibration, and the editor
// with the simulated tablet on its port: opening, reading, the faults of a
// missing or garbling tablet, and a whole session that saves a map.

#include "editor_fixture.h"
#include "mapeditor/gridly.h"
#include "simdigitizer_port.h"
#include "tests/support/simtnc_process.h"
#include "tests/support/testsupport.h"

namespace {

using gridly_test::Script;
using gridly_test::SimDigitizerPort;
using mapfile::MapPoint;

TEST(TabletRecord, Forms) {
  struct Case {
    std::string line;
    bool position;
    double x, y;
    bool hasButton;
    int button;
  };
  const Case rows[] = {
      {"1234,2345,0", true, 3766, 2345, true, 0},
      {"01234,02345,AP3", true, 3766, 2345, true, 3},
      {"1234,2345", true, 3766, 2345, false, 0},  // no second comma: no button
      {"4000,100,X", true, 1000, 100, true, 0},   // a letter for a button reads 0
      {"no comma here", false, 0, 0, false, 0},
      {"", false, 0, 0, false, 0},
      {"1E30,5,1", false, 0, 0, false, 0},  // counts no tablet makes
  };
  for (const auto& r : rows) {
    const gridly::TabletRecord t = gridly::ParseTabletRecord(r.line);
    EXPECT_EQ(t.position, r.position) << r.line;
    EXPECT_DOUBLE_EQ(t.x, r.x) << r.line;
    EXPECT_DOUBLE_EQ(t.y, r.y) << r.line;
    EXPECT_EQ(t.hasButton, r.hasButton) << r.line;
    EXPECT_EQ(t.button, r.button) << r.line;
  }
}

TEST(TabletCalibration, TwoPointsGiveTheScalesEqualCountsGiveNone) {
  gridly::TabletCalibration c{37.5, 92.5, 4000, 1000, 36.5, 91.0, 2000, 3000};
  ASSERT_TRUE(c.Solve());
  EXPECT_DOUBLE_EQ(c.perCountX, 0.00075);
  EXPECT_DOUBLE_EQ(c.perCountY, -0.0005);
  double lat, lon;
  c.ToLatLong(3000, 2000, lat, lon);
  EXPECT_DOUBLE_EQ(lat, 37.0);
  EXPECT_DOUBLE_EQ(lon, 91.75);
  gridly::TabletCalibration sameX{37.5, 92.5, 4000, 1000, 36.5, 91.0, 4000, 3000};
  gridly::TabletCalibration sameY{37.5, 92.5, 4000, 1000, 36.5, 91.0, 2000, 1000};
  EXPECT_FALSE(sameX.Solve());
  EXPECT_FALSE(sameY.Solve());
  EXPECT_EQ(sameY.perCountX, 0);
}

// The calibration the tests use: the upper point, counts 1000 1000, at
// 37.5 N 92.5 W; the lower one, counts 3000 3000, at 36.5 N 91 W.
constexpr const char* kOpenKeys = "\r\r" "\r" "4" "37.5\r92.5\r" "36.5\r91\r" "x";
constexpr const char* kCalibration = "at 1 press 1000 1000 0\nat 2 press 1000 1000 0\nat 3 press 3000 3000 0\n";

struct Press {
  int cx, cy;
};
// Where a press lands in this map's units (origin 39 N 95 W, 240 dots per degree).
MapPoint Units(Press p) {
  const double lat = (p.cy - 3000) * -0.0005 + 36.5, lon = (5000 - p.cx - 2000) * 0.00075 + 91.0;
  return {static_cast<basic::Integer>(basic::Cint((95 - lon) * 240)),
          static_cast<basic::Integer>(basic::Cint((39 - lat) * 240))};
}

struct TabletTest : ::testing::Test {
  std::filesystem::path dir =
      gridly_test::FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  pc::Platform pf{gridly_test::Headless(dir)};
  gridly::Editor ed{pf, gridly::EditorSettings{100000}};
  SimDigitizerPort* port = nullptr;

  ~TabletTest() override { std::filesystem::remove_all(dir); }
  pc::VirtualClock& Clock() { return static_cast<pc::VirtualClock&>(*pf.clock); }
  void Tablet(const std::string& script, int com = 1) {
    auto p = std::make_unique<SimDigitizerPort>(Clock(), Script(script));
    port = p.get();
    pf.com[static_cast<size_t>(com)] = std::move(p);
    pf.dos->AttachPort(com, port);
  }
  void NewMap() {
    gridly::SetUpScreen(ed);
    gridly::ArmEditorTrap(ed);
    gridly::EditorDefaults(ed);
    pf.input.PushText("NEW\r39\r95\r240\rx");
    ASSERT_TRUE(gridly::LoadMapFile(ed));
    gridly::RedrawAtCentre(ed);
  }
  void Open(const std::string& keys) {
    pf.input.PushText(keys);
    gridly::OpenDigitizer(ed);
    gridly::RedrawMap(ed);
  }
  // The edit loop until the clock reads `t`.
  void RunUntil(double t) {
    while (Clock().Elapsed() < t) {
      try {
        if (!gridly::EditLoopPass(ed)) gridly::IdleTurn(ed);
      } catch (const gridly::EditorResumeSignal&) {
        gridly::EditorResume(ed);
      }
    }
  }
  bool OnPage(const std::string& text) {
    for (int r = 1; r <= 43; ++r)
      if (pf.screen.TextRow(r).find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(TabletTest, OpensAtNineThousandSixHundredAndCalibrates) {
  Tablet(kCalibration);
  NewMap();
  ed.maplist.read = true;
  Open(kOpenKeys);
  ASSERT_TRUE(ed.dig.open);
  EXPECT_EQ(port->opens, 1);
  EXPECT_EQ(port->settings.baud, 9600);
  EXPECT_EQ(port->settings.parity, 'N');
  EXPECT_EQ(port->settings.dataBits, 8);
  EXPECT_EQ(port->settings.stopBits, 1);
  EXPECT_FALSE(ed.dig.penMode);
  EXPECT_DOUBLE_EQ(ed.dig.cal.perCountX, 0.00075);
  EXPECT_DOUBLE_EQ(ed.dig.cal.perCountY, -0.0005);
  // F3 and F4 start features again.
  EXPECT_FALSE(ed.maplist.read);
}

TEST_F(TabletTest, SevenBitsOnComTwoOpenWithEvenParity) {
  Tablet(kCalibration, 2);
  NewMap();
  Open("2\r7\r" "\r" "4" "37.5\r92.5\r" "36.5\r91\r" "x");
  ASSERT_TRUE(ed.dig.open);
  EXPECT_EQ(port->settings.parity, 'E');
  EXPECT_EQ(port->settings.dataBits, 7);
}

TEST_F(TabletTest, PenModeAddsAPointWhateverTheButton) {
  Tablet(std::string(kCalibration) + "at 5 press 1900 2200 0\nat 6 press 2000 2300 3\n");
  NewMap();
  Open("\r\r" "\r" "\r" "37.5\r92.5\r" "36.5\r91\r" "x");
  ASSERT_TRUE(ed.dig.penMode);
  // F4 starts a red road; its first point is the next click.
  pf.input.PushKey(pc::key::Extended(pc::key::kF4));
  RunUntil(8);
  ASSERT_EQ(ed.map.PointCount(), 4);
  EXPECT_EQ(ed.map.P(1), (MapPoint{0, 4}));
  // Button 3 added a point, here below and to the right of the first.
  EXPECT_GT(ed.map.P(3).x, ed.map.P(2).x);
  EXPECT_GT(ed.map.P(3).y, ed.map.P(2).y);
}

TEST_F(TabletTest, NoTabletTimesOutAndEscapeStops) {
  Tablet("");
  NewMap();
  Open("\r\r" "\r" "x");
  EXPECT_FALSE(ed.dig.open);
  EXPECT_FALSE(pf.dos->IsOpen(1));
  EXPECT_GE(Clock().Elapsed(), gridly::kTabletWaitSeconds);
  EXPECT_LT(Clock().Elapsed(), gridly::kTabletWaitSeconds + 5);
  // Escape while the calibration waits for the upper point.
  // (Typed as the operator would, the Escape well after the rest.)
  Tablet("at 33 press 1000 1000 0\n");
  pf.script = pc::KeyScript("{at 31}{Enter}{Enter}{Enter}4" "37.5{Enter}92.5{Enter}" "{at 40}{Esc}x");
  gridly::OpenDigitizer(ed);
  EXPECT_TRUE(OnPage("Calibration stopped."));
  EXPECT_TRUE(OnPage("DIGITIZER NOT OPENED."));
  EXPECT_FALSE(ed.dig.open);
}

TEST_F(TabletTest, EqualReadingsAreRefusedAndAskedAgain) {
  // The lower point first reads the upper's Y: no scale down; then it is right.
  Tablet("at 1 press 1000 1000 0\nat 2 press 1000 1000 0\nat 3 press 3000 1000 0\n"
         "at 5 press 1000 1000 0\nat 6 press 3000 3000 0\n");
  NewMap();
  Open("\r\r" "\r" "4" "37.5\r92.5\r" "36.5\r91\r" "x" "37.5\r92.5\r" "36.5\r91\r" "x");
  ASSERT_TRUE(ed.dig.open);
  EXPECT_DOUBLE_EQ(ed.dig.cal.y2, 3000);
  EXPECT_DOUBLE_EQ(ed.dig.cal.perCountY, -0.0005);
  EXPECT_GE(Clock().Elapsed(), 6);
}

TEST_F(TabletTest, AStreamWithoutCrNeverHoldsTheEditor) {
  // A grey road's first point, then noise as a wrong speed gives it, then
  // a good record.
  Tablet(std::string(kCalibration) + "at 4.5 press 1900 2200 0\n" +
         "at 5 raw \\x8f\\x1e\\xff0123456789noise without an end\n" + "at 8 press 2000 2300 0\n");
  NewMap();
  Open(kOpenKeys);
  ASSERT_TRUE(ed.dig.open);
  pf.input.PushKey(pc::key::Extended(pc::key::kF7));
  RunUntil(7);
  EXPECT_TRUE(OnPage("Digitizer sent a record without its end (CR): dropped."));
  EXPECT_EQ(ed.map.PointCount(), 3);
  // The keys work meanwhile, and the good record comes through.
  pf.input.PushText("1");
  RunUntil(9);
  ASSERT_EQ(ed.map.PointCount(), 4);
  EXPECT_EQ(ed.map.P(1), (MapPoint{0, 7}));
  EXPECT_LE(std::abs(ed.map.P(3).y - Units({2000, 2300}).y), 1);
}

TEST_F(TabletTest, RecordsWaitingTogetherAreEachTaken) {
  Tablet(std::string(kCalibration) + "at 5 press 1900 2200 1\nat 6 press 1900 2200 0\n" +
         "at 7 raw 02000,02300,0\\r02100,02400,0\\r02200,02500,0\\r\n");
  NewMap();
  Open(kOpenKeys);
  RunUntil(9);
  EXPECT_EQ(ed.map.PointCount(), 6);  // the header, four points, the terminator
}

// --- the whole session: GRIDLY as the operator runs it --------------------------

TEST(TabletSession, CalibratesTakesPointsAndFeaturesAndSavesTheMap) {
  testsupport::HeadlessPlatform hp([](pc::PlatformSettings& s) {
    s.keyScript = "x" "NEW{Enter}39{Enter}95{Enter}240{Enter}x"
                  "{at 3}FO{Enter}{Enter}"           // COM1, 8 bits
                  "{at 5}{Enter}"                    // the test records are right
                  "{at 7}4"                          // four buttons
                  "38{Enter}93{Enter}"               // (corrected below)
                  "{at 8.5}{Esc}"                    // typed wrongly: stop, open again
                  "{at 9}x"
                  "{at 10}FO{Enter}{Enter}{at 11}{Enter}{at 12}4"
                  "37.5{Enter}92.5{Enter}{at 14}36.5{Enter}91{Enter}{at 17}x"
                  "{at 29}EBriver{Enter}11{Enter}"
                  "{at 36}FSNtablet{Enter}"
                  "{at 38}QY";
    s.runSeconds = 60;
  });
  std::filesystem::create_directories(hp.ProgramPath("MAPS"));
  auto sim = std::make_unique<SimDigitizerPort>(hp.Clock(), Script(R"(
# the test loop: two records, then the one after ENTER
at 4 press 1000 1000 0
at 4.5 press 1000 3000 0
at 6 press 1000 1000 0
# the second opening: its test record, the upper and the lower point
at 11.5 press 1000 1000 0
at 13 press 1000 1000 0
at 15.5 press 3000 3000 0
# a red road: button 1, then its first point and three more
at 18 press 1800 2100 1
at 19 press 1800 2100 0
at 20 press 1900 2150 0
at 21 press 2000 2200 0
at 22 press 2100 2300 0
# button 3 only moves the cursor
at 23 press 2500 2500 3
# a grey road: button 2, its first point, one more
at 24 press 2200 2000 2
at 25 press 2200 2000 0
at 26 press 2300 1900 0
# EDIT-Begin's feature: its first point and two more
at 31 press 1700 2400 0
at 32 press 1750 2450 0
at 33 press 1800 2500 0
)"));
  SimDigitizerPort& tablet = *sim;
  hp.pf->com[1] = std::move(sim);
  hp.pf->dos->AttachPort(1, hp.pf->com[1].get());

  EXPECT_EQ(gridly::RunGridly(*hp.pf, ""), 0);
  EXPECT_LT(hp.pf->RunTime(), 40);  // it ended by its Q, not by the run's end
  EXPECT_EQ(tablet.opens, 2);

  const std::string file = testsupport::ReadHostFile(hp.ProgramPath("MAPS/TABLET.map"));
  ASSERT_FALSE(file.empty());
  const mapfile::MapData m = mapfile::ReadMap(mapfile::SplitLines(file));
  struct Want {
    int colour;
    std::string name;
    std::vector<Press> presses;
  };
  const Want want[] = {{4, "Red Rd", {{1800, 2100}, {1900, 2150}, {2000, 2200}, {2100, 2300}}},
                       {7, "St", {{2200, 2000}, {2300, 1900}}},
                       {11, "RIVER", {{1700, 2400}, {1750, 2450}, {1800, 2500}}}};
  size_t i = 1;
  for (size_t f = 0; f < std::size(want); ++f) {
    ASSERT_LT(i, m.points.size());
    EXPECT_EQ(m.points[i], (MapPoint{0, static_cast<basic::Integer>(want[f].colour)})) << f;
    EXPECT_EQ(m.featureNames[f + 1], want[f].name);
    ++i;
    for (const Press& p : want[f].presses) {
      ASSERT_LT(i, m.points.size());
      // The cursor stands on a screen pixel: within a unit and a half at this zoom.
      const MapPoint got = m.points[i++], at = Units(p);
      EXPECT_LE(std::abs(got.x - at.x), 1) << f << " " << p.cx;
      EXPECT_LE(std::abs(got.y - at.y), 1) << f << " " << p.cy;
    }
  }
  EXPECT_EQ(static_cast<int>(i), m.PointCount());  // then the terminator
}

}  // namespace

namespace {

// The programs as an operator runs them: gridly with its COM1 on the
// simulator's pseudo-terminal (started by the helper that starts simtnc). Real time: the two run side by side, so the
// steps leave the other program a second and more.
TEST(TabletSession, GridlyAgainstTheSimulatorProgram) {
  const auto bin = std::filesystem::path(QXTO_BINARY_DIR);
  const auto gridly = bin / "programs" / "gridly", sim = bin / "tools" / "simdigitizer" / "simdigitizer";
  ASSERT_TRUE(std::filesystem::exists(gridly));
  ASSERT_TRUE(std::filesystem::exists(sim));
  testsupport::TempDir dir;
  const auto prog = dir.Path() / "QXTO";
  std::filesystem::create_directories(prog / "MAPS");
  const auto script = dir.Path() / "tablet.script", keys = dir.Path() / "gridly.keys";
  // The tablet's times count from the moment gridly opens the port (about 2.5 s in).
  testsupport::WriteHostFile(script,
                             "at 2.5 press 1000 1000 0\n"   // the test loop's record after ENTER
                             "at 6 press 1000 1000 0\n"     // the upper reference point
                             "at 9 press 3000 3000 0\n"     // the lower one
                             "at 12 press 1900 2200 1\n"    // a red road ...
                             "at 13.5 press 1900 2200 0\n"  // ... its first point
                             "at 15 press 2000 2300 0\n");
  testsupport::WriteHostFile(keys,
                             "xNEW{Enter}39{Enter}95{Enter}240{Enter}x\n"
                             "{at 2}FO{Enter}{Enter}{at 3.5}{Enter}\n"
                             "{at 6}437.5{Enter}92.5{Enter}\n"
                             "{at 9.5}36.5{Enter}91{Enter}\n"
                             "{at 13}x\n"
                             "{at 20}FSNtab{Enter}{at 22}QY\n");
  testsupport::SimTncProcess tablet(sim.string(), {"--pty", "--script", script.string()});
  ASSERT_EQ(tablet.where.rfind("simdigitizer: pty ", 0), 0u) << tablet.where;
  const std::string pts = tablet.where.substr(18);
  const std::string cmd = "timeout 60 " + gridly.string() + " --headless --real-clock --dir=" + prog.string() +
                          " --com1=" + pts + " --keys=@" + keys.string() + " --run-seconds=40 >/dev/null 2>&1";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  const std::string file = testsupport::ReadHostFile(prog / "MAPS" / "TAB.map");
  ASSERT_FALSE(file.empty());
  const mapfile::MapData m = mapfile::ReadMap(mapfile::SplitLines(file));
  ASSERT_EQ(m.PointCount(), 4);
  EXPECT_EQ(m.points[1], (MapPoint{0, 4}));
  for (int k = 0; k < 2; ++k) {
    const MapPoint at = Units(k == 0 ? Press{1900, 2200} : Press{2000, 2300});
    EXPECT_LE(std::abs(m.points[static_cast<size_t>(2 + k)].x - at.x), 1) << k;
    EXPECT_LE(std::abs(m.points[static_cast<size_t>(2 + k)].y - at.y), 1) << k;
  }
}

}  // namespace
