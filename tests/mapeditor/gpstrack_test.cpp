// TASKS-GPStrack: the positions of a history file, drawn over the map. The
// history file here is written by the main program's own code from the
// reports of a station driving across Kansas City.
#include <fstream>

#include "editor_fixture.h"
#include "engine/statefile.h"
#include "platform/presenter.h"
#include "tests/engine_receive/rxfixture.h"

namespace {

using gridly_test::EditorTest;

struct Fix {
  double lat, lonW;
};

// The station program hears the reports and flushes its history with
// logging on; the file it writes, as text.
std::string HistoryWrittenByTheMainProgram(const std::vector<Fix>& fixes) {
  rxtest::Rx rx;
  rx.hp.WriteProgramFile("HSTS/README.TXT", "history\r\n");
  for (const Fix& f : fixes) {
    char info[64];
    std::snprintf(info, sizeof info, "!%02d%05.2fN/%03d%05.2fW>", static_cast<int>(f.lat),
                  (f.lat - static_cast<int>(f.lat)) * 60, static_cast<int>(f.lonW),
                  (f.lonW - static_cast<int>(f.lonW)) * 60);
    rx.Receive(std::string("N0MOB>QXT874:") + info + "mobile");
    rx.Advance(30);  // a new report, not a repeat
  }
  rx.eng().LogOn = -1;
  qxto::FlushHistory(*rx.prog);
  return testsupport::ReadHostFile(rx.hp.ProgramPath("HSTS/TK251300.HST"));
}

struct TrackTest : EditorTest {
  void LoadShipped(const std::string& name) {
    const auto data = std::filesystem::path(QXTO_SOURCE_DIR) / "data";
    std::filesystem::copy(data / "MAPS", dir / "MAPS",
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    Prepare();
    pf.input.PushText(name + "\r");
    ASSERT_TRUE(gridly::LoadMapFile(ed));
    gridly::RedrawAtCentre(ed);
  }
  void WriteHistory(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir / "HSTS");
    std::ofstream(dir / "HSTS" / name, std::ios::binary) << text;
  }
  // The circle's right-hand pixels (labels printed later may hide its others).
  bool CircleAt(double lat, double lonW) {
    double x, y;
    gridly::LatLongToPixel(ed, lat, lonW, x, y);
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int dy = -1; dy <= 1; ++dy)
      if (pf.screen.Point(cx + 3, cy + dy) == 13 || pf.screen.Point(cx - 3, cy + dy) == 13) return true;
    return false;
  }
};

TEST(HistoryLines, PositionColumns) {
  struct Case {
    std::string line;
    double lat, lon;
  };
  const std::string plain = basic::Fixed("N0MOB    *?251200z3905.50N/09430.00W>mobile", 80);
  const std::string later = basic::Fixed("N0MOB    *?251200z1234567" "3905.50N/09430.00W>", 80);
  const Case rows[] = {
      {plain, 39 + 5.5 / 60, 94.5},
      {later, 39 + 5.5 / 60, 94.5},  // no "." in column 23: seven columns further on
      {basic::Fixed("X        *?251200z3352.00S/15112.00E-", 80), -(33 + 52.0 / 60), -(151 + 12.0 / 60)},
      {"", 0, 0},  // no digits: 0, 0 (drawn far off the map)
  };
  for (const auto& r : rows) {
    double lat = -1, lon = -1;
    gridly::HistoryPosition(r.line, lat, lon);
    EXPECT_NEAR(lat, r.lat, 1e-9) << r.line;
    EXPECT_NEAR(lon, r.lon, 1e-9) << r.line;
  }
}

TEST_F(TrackTest, TrackFromTheMainProgramOverAShippedMap) {
  // Along Interstate 70 from the Kansas side into Missouri.
  std::vector<Fix> drive;
  for (int k = 0; k < 12; ++k) drive.push_back({39.10 - 0.004 * k, 94.75 - 0.03 * k});
  std::string history;
  try {
    history = HistoryWrittenByTheMainProgram(drive);
  } catch (const pc::EndProgram& e) {
    FAIL() << "end " << e.exitCode;
  } catch (const pc::RestartMainLoop&) {
    FAIL() << "restart";
  }
  ASSERT_FALSE(history.empty());
  WriteHistory("TK251300.HST", history);
  LoadShipped("kcmetro");
  Keys("TG" "hsts\\tk251300\r");
  ASSERT_TRUE(ed.track.shown);
  ASSERT_EQ(ed.track.Count(), static_cast<int>(drive.size()));
  for (size_t k = 0; k < drive.size(); ++k) {
    EXPECT_NEAR(ed.track.lat[k + 1], drive[k].lat, 0.0002) << k;
    EXPECT_NEAR(ed.track.lon[k + 1], drive[k].lonW, 0.0002) << k;
  }
  EXPECT_EQ(basic::RTrim(Row(41)), "File loading complete.  GPS data is plotted.");
  // A circle of radius 3 in colour 13 around each position, again after a
  // redraw (with the labels off, whose texts would cover some).
  Keys("LO");
  ASSERT_FALSE(ed.opt.LabelsOn);
  for (const Fix& f : drive) EXPECT_TRUE(CircleAt(f.lat, f.lonW)) << f.lat;
  Keys("LO ");
  const auto shots = std::filesystem::path(QXTO_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  EXPECT_TRUE(pc::SavePng(pf.screen, (shots / "gridly_gps_track.png").string()));
}

TEST_F(TrackTest, ANewLoadReplacesTheTrackAndZoomedInCirclesGrow) {
  // A map of 7200 dots per degree, so the zoom can go down to 0.5.
  Prepare();
  pf.input.PushText("NEW\r38.6\r93.3\r7200\rx");
  ASSERT_TRUE(gridly::LoadMapFile(ed));
  gridly::RedrawAtCentre(ed);
  WriteHistory("TWO.HST", "A        *?251200z3830.00N/09310.00W>\r\nA        *?251200z3831.00N/09311.00W>\r\n");
  WriteHistory("ONE.HST", "B        *?251200z3832.00N/09312.00W>\r\n");
  Keys("TGhsts\\two\r");
  EXPECT_EQ(ed.track.Count(), 2);
  Keys("TGhsts\\one\r");
  ASSERT_EQ(ed.track.Count(), 1);
  EXPECT_NEAR(ed.track.lat[1], 38 + 32.0 / 60, 1e-9);
  // Centred on the point at zoom 0.5: a circle of radius 6 / 0.5 = 12.
  ed.view.CursorLat = ed.track.lat[1];
  ed.view.CursorLong = ed.track.lon[1];
  ed.view.Zoom = 0.5;
  gridly::CentreViewOnCursor(ed);
  ASSERT_FLOAT_EQ(ed.view.Zoom, 0.5);
  // (The radius runs across; the screen's aspect makes the circle flatter.)
  EXPECT_EQ(pf.screen.Point(320 + 12, 175), 13);
  EXPECT_NE(pf.screen.Point(320 + 14, 175), 13);
}

TEST_F(TrackTest, MissingEmptyAndOverlongFiles) {
  NewMap();
  WriteHistory("EMPTY.HST", "");
  Keys("TGhsts\\gone\r");
  EXPECT_NE(Row(40).find("file-HSTS\\GONE.HST-not-found"), std::string::npos) << Row(40);
  EXPECT_FALSE(ed.track.shown);
  Keys("TGhsts\\empty\r");
  EXPECT_NE(Row(40).find("Inpt past end"), std::string::npos) << Row(40);
  EXPECT_FALSE(ed.track.shown);
  // More lines than the track holds: the first 1000, and it says so.
  std::string many;
  for (int i = 0; i < 1200; ++i) many += "A        *?251200z3830.00N/09310.00W>\r\n";
  WriteHistory("MANY.HST", many);
  Keys("TGhsts\\many\r");
  EXPECT_EQ(ed.track.Count(), gridly::Capacities::kTrack);
  EXPECT_NE(Row(43).find("TRACK FULL: only the first 1000 of 1200 positions were loaded"), std::string::npos)
      << Row(43);
}

TEST_F(TrackTest, EmptyAnswerListsTheHistoryDirectory) {
  NewMap();
  WriteHistory("TK010203.HST", "x\r\n");
  // ENTER for the list, ENTER for the default path, then Q.
  Keys("TG\r\rQ\r");
  bool listed = false;
  for (int r = 1; r <= 43; ++r) listed = listed || Row(r).find("TK010203") != std::string::npos;
  EXPECT_TRUE(listed);
  EXPECT_EQ(basic::RTrim(Row(1)), "HISTORY FILES");
}

}  // namespace
