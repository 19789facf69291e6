// Moving around the map: zoom and pan by keys and the mouse, the regional
// hint, hooking the nearest station, fitting every station, following a
// tracked one; judged by the centre, range and hooked row, and by pictures
// of the map before and after (saved in the tests' output folder).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/receive.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/navigation.h"
#include "platform/presenter.h"
#include "tests/console_dispatch/rig.h"

namespace consoletest {
namespace {

namespace key = pc::key;
namespace fs = std::filesystem;

fs::path PictureDir() {
  const fs::path dir = fs::path(QXTO_BINARY_DIR) / "tests" / "mapdisplay_navigation";
  fs::create_directories(dir);
  return dir;
}

// The visible page's pixels inside the map area.
std::vector<uint8_t> MapPixels(Rig& r) {
  const auto& px = r.screen().PagePixels(r.screen().VisiblePage());
  return std::vector<uint8_t>(px.begin() + 60 * 640, px.begin() + 300 * 640);
}

int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(ZoomKeys, FactorsOnTheMapAndTheRangeLimit) {
  struct Row {
    int scan;
    float from, to;
  };
  const Row rows[] = {
      {key::kPgUp, 4096, 8192}, {key::kPgUp, 8192, 8192},  // 16384 is held at 8192 by the redraw
      {key::kPgDn, 64, 32},     {key::kCtrlPgUp, 64, 512},  {key::kCtrlPgDn, 64, 8},
      {key::kHome, 64, 64},     {key::kCtrlPgDn, 0.125f, 0.03125f},  // the least range
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.scan) + " from " + std::to_string(row.from));
    Rig r;
    r.eng().MapRange = row.from;
    r.eng().LabelZoom = row.from;
    r.Press(Ext(row.scan));
    EXPECT_FLOAT_EQ(r.eng().MapRange, row.to);
    EXPECT_EQ(r.eng().PageCode, " MP");
  }
}

TEST(ZoomKeys, RegionOfAPosition) {
  struct Row {
    float lat, lon;
    std::string region;
  };
  const Row rows[] = {{35, 85, "SE"},  {42, 71, "NEA"}, {40, 75, "EAS"}, {38.9f, 94.6f, "MID"},
                      {38, 100, "CEN"}, {35, 115, "WES"}, {45, 106, "NW"}, {41, 106, "CEN"}};
  for (const Row& row : rows) EXPECT_EQ(qxto::RegionOf(row.lat, row.lon), row.region) << row.lat << " " << row.lon;
}

TEST(ZoomKeys, TheHintOnlyForTheRegionalLists) {
  struct Row {
    std::string list, hint;
  };
  const Row rows[] = {{"USA", "Below 32mi, Consider M-C-C to .MID"},
                      {"EAS", "Below 32mi, Consider M-C-C to .MID"},
                      {"MID", ""},
                      {"QXT", ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.list);
    Rig r;
    r.eng().MapListExt = row.list;
    r.Press(Ext(key::kPgDn));
    EXPECT_EQ(r.map().RegionHint, row.hint);
    if (!row.hint.empty()) {
      EXPECT_EQ(r.Text(42, 2, 34), row.hint) << "under the map below range 128";
    }
  }
}

// Whatever moves the centre keeps it on the globe, so no drawing loop can
// run away on a pole or a wrapped longitude.
TEST(CentreOnCursor, KeptOnTheGlobe) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    float lat, lon, wantLat, wantLon;
  };
  const Row rows[] = {{39.1f, 94.2f, 39.1f, 94.2f}, {95, 94, 89.9f, 94},  {-120, 94, -89.9f, 94},
                      {39, 200, 39, -160},          {39, -190, 39, 170}, {nan, nan, 0, 0},
                      {39, 900, 39, 180}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.lat) + " " + std::to_string(row.lon));
    Rig r;
    r.map().proj.CursorLat = row.lat;
    r.map().proj.CursorLon = row.lon;
    r.Press(Ext(key::kHome));
    EXPECT_NEAR(r.eng().MapCenterLat, row.wantLat, 1e-3);
    EXPECT_NEAR(std::fabs(r.eng().MapCenterLon), std::fabs(row.wantLon), 1e-3);
    EXPECT_EQ(r.eng().PageCode, " MP");
  }
}

TEST(HookNearest, TheNearestRowAndUnhookingIt) {
  Rig r;
  r.AddStation("W0A", 39.0, 94.5);
  r.AddStation("W0B", 39.2, 94.3);
  r.AddStation("W0C", 39.2, 94.3);  // the same place as W0B
  r.map().proj.CursorLat = 39.01f;
  r.map().proj.CursorLon = 94.51f;
  qxto::HookNearest(*r.prog);
  EXPECT_EQ(r.eng().HookedStation, 1);
  r.map().proj.CursorLat = 39.19f;
  r.map().proj.CursorLon = 94.31f;
  qxto::HookNearest(*r.prog);
  EXPECT_EQ(r.eng().HookedStation, 3) << "equal distances keep the higher row";
  r.eng().AlarmStation = 3;
  qxto::HookNearest(*r.prog);
  EXPECT_EQ(r.eng().HookedStation, -1) << "Enter on the hooked station unhooks it";
  EXPECT_EQ(r.eng().AlarmStation, -1);
  r.map().proj.CursorLat = 38.9f;
  r.map().proj.CursorLon = 94.6f;
  qxto::HookNearest(*r.prog);
  EXPECT_EQ(r.eng().HookedStation, 0) << "the own station is shown";
}

TEST(HookNearest, ARedrawKeepsTheHook) {
  Rig r;
  r.AddStation("W0A", 39.0, 94.5);
  r.eng().HookedStation = 1;
  qxto::ChooseMap(*r.prog);
  EXPECT_EQ(r.eng().HookedStation, 1);
  r.Press(Ext(key::kPgDn));
  r.Press(Ext(key::kPgUp));
  EXPECT_EQ(r.eng().HookedStation, 1) << "zooming on a hooked station keeps it hooked";
  EXPECT_EQ(r.Text(40, 1, 13), " Hooked W0A  ") << "and shows it again";
}

TEST(ZoomToAll, FitsThePlacedStationsOnly) {
  struct Row {
    std::vector<std::pair<double, double>> stations;  // rows 1.. (0, 0: no position)
    bool ownPlaced;
    float lat, lon, range;  // -1: left as it was
  };
  const Row rows[] = {
      {{{39.0, 94.5}}, true, -1, -1, -1},                       // StationCount 1
      {{{0, 0}, {0, 0}}, true, -1, -1, -1},                     // only the own station placed
      {{{0, 0}, {0, 0}}, false, -1, -1, -1},                    // nothing placed
      {{{39.0, 94.5}, {0, 0}}, true, 38.95f, 94.55f, 8},        // own and one
      {{{38.8, 94.7}, {39.2, 94.3}}, true, 39.0f, 94.5f, 16},   // span 13
      {{{30.0, 90.0}, {45.0, 110.0}}, true, 37.5f, 100, 512},   // 10 x 36 + 1 = 361
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stations.size());
    Rig r(false, false);
    qxto::AllocateTables(*r.prog);
    auto& e = r.eng();
    e.StationLine[0] = row.ownPlaced ? basic::Fixed("N0CALL-9  @251200z3854.00N/09436.00W-", 80)
                                     : basic::Fixed("N0CALL-9  @251200z0000.00N/00000.00W-", 80);
    for (const auto& s : row.stations) r.AddStation("W0X", s.first, s.second);
    float lat = -1, lon = -1, range = -1;
    qxto::ZoomToAll(*r.prog, lat, lon, range);
    EXPECT_NEAR(lat, row.lat, 1e-3);
    EXPECT_NEAR(lon, row.lon, 1e-3);
    EXPECT_FLOAT_EQ(range, row.range);
  }
}

TEST(AutoTrack, FollowsATrackedStationWithinADegree) {
  struct Row {
    float lat, lon;
    bool moved;
    float centreLat, centreLon;
  };
  // Centre 38.9 N 94.6 W at range 16: the limits are 0.41 degrees of
  // longitude and 0.224 of latitude.
  const Row rows[] = {
      {38.95f, 94.5f, false, 38.9f, 94.6f},    // within both limits
      {39.0f, 94.0f, true, 39.0f, 93.67f},     // east beyond the limit: jumps ahead; latitude centred
      {39.3f, 94.6f, true, 39.48f, 94.6f},     // north beyond the limit
      {38.9f, 93.6f, false, 38.9f, 94.6f},     // a degree away: not followed
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.lat) + " " + std::to_string(row.lon));
    Rig r;
    r.eng().MapRange = 16;
    qxto::ChooseMap(*r.prog);
    EXPECT_EQ(qxto::AutoTrackRecentre(*r.prog, row.lat, row.lon), row.moved);
    EXPECT_NEAR(r.eng().MapCenterLat, row.centreLat, 0.01);
    EXPECT_NEAR(r.eng().MapCenterLon, row.centreLon, 0.01);
  }
}

// A report of a station flagged for tracking moves the map with it.
TEST(AutoTrack, TheStationUpdateRedrawsTheMap) {
  Rig r;
  r.eng().MapRange = 16;
  qxto::ChooseMap(*r.prog);
  const int row = r.AddStation("W0TRK-9", 38.9, 94.6, "/>", 'T');
  const auto before = MapPixels(r);
  std::string pos;
  qxto::PosText(39.3f, 94.6f, "/", pos);
  r.eng().CurrentStation = static_cast<float>(row);
  r.eng().WorkLine = basic::Fixed("W0TRK-9  T@251210z" + pos + ">090/030moving", 80);
  qxto::UpdateStation(*r.prog);
  EXPECT_NEAR(r.eng().MapCenterLat, 39.48f, 0.01);
  EXPECT_NE(r.screen().TextRow(1).find("AUTO-TRACK MODE IS ON"), std::string::npos);
  EXPECT_GT(Differing(before, MapPixels(r)), 100) << "drawn again at the new centre";
}

TEST(ClampRangeForMap, BySymbolCode) {
  struct Row {
    std::string symbol;
    float from, to;
  };
  const Row rows[] = {{"/d", 100, 512}, {"/d", 5000, 1024}, {"/q", 64, 128}, {"/q", 600, 512},
                      {"/G", 200, 64},  {"/-", 2, 8},       {"/-", 32, 32},  {"", 100, 64}};
  for (const Row& row : rows) {
    Rig r(false, false);
    r.eng().MapRange = row.from;
    qxto::ClampRangeForMap(*r.prog, row.symbol);
    EXPECT_FLOAT_EQ(r.eng().MapRange, row.to) << row.symbol << " " << row.from;
  }
}

// In the flat view the cursor sprite lands under the pointer in every
// screen mode and at every latitude.
TEST(MapMouse, TheCursorLandsUnderThePointer) {
  for (pc::Adapter adapter : {pc::Adapter::Ega, pc::Adapter::Cga16}) {
    for (float lat : {0.0f, 38.9f, 70.0f}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(adapter)) + " at " + std::to_string(lat));
      Rig r(false, true, adapter);
      r.eng().MapCenterLat = lat;
      qxto::ChooseMap(*r.prog);
      const int h = r.screen().Height();
      for (auto [x, y] : {std::pair{100, h / 4}, std::pair{500, h / 2 + 20}}) {
        std::string k;
        qxto::MapMouse(*r.prog, pc::MouseState{x, y, 0}, k);
        EXPECT_NEAR(r.map().proj.CursorX, x, 0.51);
        EXPECT_NEAR(r.map().proj.CursorY, y, 0.51);
      }
    }
  }
}

// Pictures of the map before and after each move, for a look; each move
// changes the map drawn.
TEST(Navigation, PicturesBeforeAndAfter) {
  Rig r;
  r.AddStation("W0ONE", 39.05, 94.45);
  r.AddStation("W0TWO", 38.75, 94.8);
  qxto::ChooseMap(*r.prog);
  const fs::path dir = PictureDir();
  ASSERT_TRUE(pc::SavePng(r.screen(), (dir / "map_home.png").string()));
  auto previous = MapPixels(r);
  struct Move {
    const char* name;
    std::function<void()> act;
    float range;
  };
  const Move moves[] = {
      {"map_zoom_in", [&] { r.Press(Ext(key::kPgDn)); }, 32},
      {"map_zoom_out", [&] { r.Press(Ext(key::kCtrlPgUp)); }, 256},
      {"map_pan_east",
       [&] {
         for (int i = 0; i < 8; ++i) r.Press("6");
         r.Press(Ext(key::kHome));
       },
       256},
      {"map_zoom_all", [&] { r.Press(Ext(key::kF9)); }, 16},
      {"map_mouse_zoom_bar",
       [&] {
         std::string k;
         r.hp.Clock().Advance(1);
         qxto::MapMouse(*r.prog, pc::MouseState{320, 175, 2}, k);
         r.hp.Clock().Advance(1);
         qxto::MapMouse(*r.prog, pc::MouseState{340, 175, 1}, k);
         qxto::DispatchKey(*r.prog, k);
       },
       32},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    m.act();
    EXPECT_FLOAT_EQ(r.eng().MapRange, m.range);
    ASSERT_TRUE(pc::SavePng(r.screen(), (dir / (std::string(m.name) + ".png")).string()));
    const auto now = MapPixels(r);
    EXPECT_GT(Differing(previous, now), 200);
    previous = now;
  }
}

}  // namespace
}  // namespace consoletest
