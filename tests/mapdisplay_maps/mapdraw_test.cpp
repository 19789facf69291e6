#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/prompts.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/mapdraw.h"
#include "mapdisplay/mapslots.h"
#include "mapdisplay/markers.h"
#include "mapdisplay/projection.h"
#include "mapeditor/mapfile/mapfile.h"
#include "platform/presenter.h"
#include "tests/mapdisplay_maps/rig.h"

namespace {

using maptest::Rig;

// The shipped list and maps, the home view of the demo station.
TEST(MapDrawing, ShippedKansasCityMap) {
  Rig r;
  r.View(38.9f, 94.6f, 32);
  qxto::LoadMapList(*r.prog);
  qxto::ChooseMap(*r.prog);
  auto& m = r.map();
  EXPECT_EQ(basic::RTrim(m.MapListName[static_cast<size_t>(m.CurrentMapIndex)]), "KCMETRO.MAP");
  EXPECT_EQ(m.PreviousMapIndex, 3);  // the Kansas region covered the view before it
  EXPECT_EQ(m.MapSlotName[static_cast<size_t>(m.CurrentSlot)], "KCMETRO.MAP");
  EXPECT_EQ(r.eng().PageCode, " MP");
  EXPECT_EQ(r.screen().VisiblePage(), 1);
  EXPECT_EQ(r.eng().VisiblePage, 1);
  EXPECT_EQ(r.Text(1, 2, 9), "Range  32");
  EXPECT_EQ(r.Text(2, 3, 8), "3854.00N");
  EXPECT_EQ(r.Text(3, 2, 9), "09436.00W");
  EXPECT_NE(r.screen().TextRow(1).find("KCMETRO.MAP"), std::string::npos);
  EXPECT_EQ(r.Text(static_cast<int>(r.eng().TextRows) - 2, 1, 6), "| TNC ");
  EXPECT_FLOAT_EQ(r.eng().PixelsPerDegree, 10000.0f / 32);
  EXPECT_FLOAT_EQ(m.PixelsPerDegreeY, 10000.0f / 32);
  EXPECT_EQ(m.MapSlotUse[static_cast<size_t>(m.CurrentSlot)], 1);
  EXPECT_GT(r.Lit(), 2000);  // county lines across the map
  // The one list map of about the view's range, KCMETRO itself (80 mi),
  // has a yellow cross at its centre.
  float cx = 0, cy = 0;
  qxto::Xval(*r.prog, 94.55f, cx);
  qxto::Yval(*r.prog, 39.05f, cy);
  EXPECT_EQ(r.screen().Point(static_cast<int>(std::lround(cx)) + 3, static_cast<int>(std::lround(cy))), 14);
  EXPECT_EQ(r.screen().Point(static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy)) - 3), 14);
  const std::string png = std::string(QXTO_BINARY_DIR) + "/mapdisplay_kcmetro.png";
  EXPECT_TRUE(pc::SavePng(r.screen(), png));

  // The same map again: no reload, one more use.
  r.pf().trap.LastError = 0;
  std::filesystem::remove(r.hp.ProgramPath("MAPS/KCMETRO.MAP"));
  qxto::ChooseMap(*r.prog);
  EXPECT_EQ(m.MapSlotUse[static_cast<size_t>(m.CurrentSlot)], 2);
  EXPECT_EQ(m.NextSlot, 1);
}

// A small map of a few features in known colours, 128 dots per degree.
void WriteTestMap(Rig& r, float scale = 128) {
  const std::string header = " 39.5 ,o\r\n 95.5 ,o\r\n " + basic::Trim(basic::Str(scale)) +
                             " ,dpd\r\n 39 ,c\r\n 95 ,c\r\n 30 ,r\r\n 1 ,x\r\nASCII\r\n";
  // Colour 12 road, colour 3 water, colour 8 rail, each a straight line
  // across the middle of the view.
  std::string body;
  int k = 0;
  for (int colour : {12, 3, 8}) {
    const int y = 40 + 10 * k++;
    body += "0,0\r\n" + std::to_string(colour) + ",f\r\n";
    body += "10," + std::to_string(y) + "\r\n118," + std::to_string(y) + "\r\n";
  }
  body += " 0,-1\r\n0,end\r\n";
  r.hp.WriteProgramFile("MAPS/TEST.MAP", header + body);
  r.hp.WriteProgramFile("MAPLISTS/MAPLIST.QXT",
                        " 39 ,x\r\n 95 ,x\r\n 64 ,x\r\n 0 ,x\r\n* BEGIN *\r\nTEST.MAP,39,95,200,t\r\n");
}

TEST(MapDrawing, NarrowViewsSkipACoarseMap) {
  // 900 / 128 = 7.03: a narrower view shows no lines of this map.
  for (float range : {7.0f, 8.0f}) {
    Rig r;
    WriteTestMap(r);
    r.View(39.11f, 95, range);  // the second line at the screen's centre row
    qxto::LoadMapList(*r.prog);
    qxto::ChooseMap(*r.prog);
    EXPECT_EQ(r.Count(3) > 0, range >= 8) << range;
  }
}

TEST(MapDrawing, FeatureSwitchesAndDimming) {
  struct Row {
    float roads, water, rail, borders;
    int road, water12, rail7, rail8, dimRoad4;
  };
  // Counts are "some pixels" (1) or none (0); a switched-off feature keeps
  // its first point as a single dot.
  const Row rows[] = {
      {-1, -1, -1, 0, 1, 1, 1, 0, 0},
      {0, -1, -1, 0, 0, 1, 1, 0, 0},
      {-1, 0, 0, 0, 1, 0, 0, 1, 0},
      {-1, -1, -1, -1, 0, 1, 1, 0, 1},  // ShowBorders: colour-12 road drawn in 4
  };
  for (const Row& row : rows) {
    Rig r;
    WriteTestMap(r);
    r.View(39, 95, 32);
    qxto::LoadMapList(*r.prog);
    r.eng().FeatureRoads = row.roads;
    r.eng().FeatureWater = row.water;
    r.eng().FeatureRail = row.rail;
    r.eng().ShowBorders = row.borders;
    qxto::ChooseMap(*r.prog);
    EXPECT_EQ(r.Count(12) > 1, row.road == 1) << row.roads << row.borders;
    EXPECT_EQ(r.Count(3) > 1, row.water12 == 1) << row.water;
    EXPECT_EQ(r.Count(7) > 20, row.rail7 == 1) << row.rail;
    EXPECT_EQ(r.Count(8) > 20, row.rail8 == 1) << row.rail;
    EXPECT_EQ(r.Count(4) > 20, row.dimRoad4 == 1) << row.borders;
  }
}

TEST(MapDrawing, AllFeaturesOffDrawsNoLines) {
  Rig r;
  WriteTestMap(r);
  r.View(39, 95, 32);
  qxto::LoadMapList(*r.prog);
  r.eng().MapLinesOn = 0;
  qxto::ChooseMap(*r.prog);
  EXPECT_EQ(r.Count(12), 0);
  EXPECT_EQ(r.Count(3), 0);
}

TEST(MapDrawing, KeyStopsTheLineDrawing) {
  Rig r;
  WriteTestMap(r);
  r.View(39, 95, 32);
  qxto::LoadMapList(*r.prog);
  r.pf().input.PushKey("x");
  qxto::ChooseMap(*r.prog);
  EXPECT_EQ(r.eng().files.QueuedKey, "x");
  EXPECT_EQ(r.Count(12), 1);  // the first feature's first dot, then the key
  EXPECT_EQ(r.Count(3), 0);
}

TEST(MapDrawing, RangeClamps) {
  struct Row {
    float scale, range, clamped;
  };
  const Row rows[] = {{128, 9000, 8192}, {128, 0.1f, 0.125f}, {3600, 0.1f, 0.1f}, {3600, 0.01f, 0.03125f},
                      {128, 0.5f, 0.5f}};
  for (const Row& row : rows) {
    Rig r;
    WriteTestMap(r, row.scale);
    r.View(39, 95, row.range);
    qxto::LoadMapList(*r.prog);
    qxto::ChooseMap(*r.prog);
    EXPECT_FLOAT_EQ(r.eng().MapRange, row.clamped) << row.scale << " " << row.range;
  }
}

TEST(MapDrawing, LockedSlotFrameAndHomeCircle) {
  Rig r;
  WriteTestMap(r);
  r.View(39, 95, 64);
  qxto::LoadMapList(*r.prog);
  qxto::ChooseMap(*r.prog);
  // The list's home range 64 is under twice the view's: a blue circle.
  EXPECT_GT(r.Count(1), 100);
  r.map().LockedSlot = 0;
  r.map().CurrentMapIndex = 1;
  qxto::ChooseMap(*r.prog);
  EXPECT_EQ(r.screen().Point(320, 1), 15);
  EXPECT_EQ(r.screen().Point(1, 100), 15);
}

TEST(MapDrawing, SidePanel) {
  struct Row {
    float metric, range;
    const char* text;
  };
  const Row rows[] = {{0, 64, "Range  64"}, {0, 0.125f, "Range.125"}, {0, 4096, "Range4096"},
                      {-1, 64, "KiloM 120"}, {-1, 2, "KiloM   4"}};
  for (const Row& row : rows) {
    Rig r(pc::Adapter::Ega, false, false);
    r.View(39, 95, row.range);
    r.eng().MetricOn = row.metric;
    qxto::MapSidePanel(*r.prog);
    EXPECT_EQ(r.Text(1, 2, 9), row.text);
  }
}

TEST(MapDrawing, TimeZoneField) {
  Rig r(pc::Adapter::Ega, false, false);
  r.hp.Clock().Advance(0);
  const int hour = r.pf().clock->Now().hour;
  r.eng().TimeZone = -6;
  r.map().proj.CursorLon = 94.6f;  // INT(102.1 / 15) = 6
  qxto::MapSidePanel(*r.prog);
  basic::Single h = static_cast<basic::Single>((hour + 6 - 6 + 24) % 24) * 100;
  const std::string text = r.screen().TextDump();
  EXPECT_NE(text.find("TZ = " + qxto::PadNumber(h, 4)), std::string::npos) << text;
}

TEST(Markers, MarkerAndBorderColours) {
  struct Row {
    float ratio;  // map range / view range
    int colour;   // marker colour at the centre, 0 none
  };
  for (const Row row : {Row{2, 0}, Row{0.5f, 0}, Row{1.5f, 14}, Row{0.75f, 15}, Row{1, 14}}) {
    Rig r(pc::Adapter::Ega, false, false);
    r.View(39, 95, 64);
    qxto::SetProjectionScale(*r.prog);
    float lon = 95, lat = 39, range = 64 * row.ratio, mode = 0;
    std::string name = "X.MAP";
    qxto::MapBrdrs(*r.prog, lon, lat, range, name, mode);
    EXPECT_EQ(r.screen().Point(320, 175), row.colour) << row.ratio;
    EXPECT_EQ(r.screen().Point(323, 175), row.colour) << row.ratio;  // the cross
    EXPECT_EQ(r.eng().CurrentRoutine, "finished MapBrdrs");
  }
  struct Colour {
    float range;
    int colour;
  };
  for (const Colour c : {Colour{0, 9}, Colour{-5, 9}, Colour{0.5f, 9}, Colour{1, 9}, Colour{2, 10}, Colour{64, 15},
                         Colour{100, 15}, Colour{128, 9}, Colour{8192, 15}, Colour{20000, 9}})
    EXPECT_EQ(qxto::BorderColour(c.range), c.colour) << c.range;
}

TEST(Markers, BordersPass) {
  Rig r(pc::Adapter::Ega, false, false);
  r.View(39, 95, 16);
  qxto::SetProjectionScale(*r.prog);
  r.eng().ShowBorders = 1;
  r.eng().LabelZoom = 40;  // above the view's range: lowered to it
  float lon = 95, lat = 39, range = 24, mode = -1;
  std::string name = "A.MAP";
  qxto::MapBrdrs(*r.prog, lon, lat, range, name, mode);
  EXPECT_FLOAT_EQ(r.eng().LabelZoom, 16);
  // Range 24 over the label zoom 16, filled pass: a filled box of colour 13.
  EXPECT_EQ(r.screen().Point(300, 175), 13);
  // A 4096 map is never filled; 8192 > 2 x 16: a black outline only.
  r.screen().Cls();
  range = 4096;
  r.View(39, 95, 4096);
  qxto::SetProjectionScale(*r.prog);
  r.eng().LabelZoom = 1024;
  qxto::MapBrdrs(*r.prog, lon, lat, range, name, mode);
  EXPECT_EQ(r.screen().Point(300, 175), 0);  // not filled in colour 14
  // LabelZoom never drops below 0.5.
  r.eng().LabelZoom = 0.1f;
  qxto::MapBrdrs(*r.prog, lon, lat, range, name, mode);
  EXPECT_FLOAT_EQ(r.eng().LabelZoom, 0.5f);
}

TEST(Markers, OutlineColoursAndNote) {
  Rig r(pc::Adapter::Ega, false, false);
  r.View(39, 95, 64);
  qxto::SetProjectionScale(*r.prog);
  r.eng().ShowBorders = 1;
  r.eng().LabelZoom = 10;
  r.eng().MapListExt = "QXT";
  // 15 miles: within twice the label zoom, an outline in colour 12; its
  // lower edge lies h = 15 x 156.25 / 60 = 39 pixels below the centre.
  float lon = 95, lat = 39, range = 15, mode = 0;
  std::string name = "B.MAP";
  qxto::MapBrdrs(*r.prog, lon, lat, range, name, mode);
  EXPECT_EQ(r.screen().Point(320, 175 + 39), 12);
  // 25 miles: beyond twice the label zoom, drawn black over a lit screen.
  r.screen().FillBox(0, 0, 639, 349, 2);
  range = 25;
  qxto::MapBrdrs(*r.prog, lon, lat, range, name, mode);
  EXPECT_EQ(r.screen().Point(320, 175 + 65), 0);
  EXPECT_EQ(r.screen().Point(320, 175 - 65), 0);
  r.eng().LabelZoom = 64;
  qxto::ShowBordersNote(*r.prog);
  const int rows = static_cast<int>(r.eng().TextRows);
  EXPECT_EQ(basic::RTrim(r.Text(rows - 1, 1, 80)),
            " Showing BORDERS of all MAPS in MAPLIST.QXT file with ranges of about 64 mi.");
  EXPECT_EQ(basic::RTrim(r.Text(rows, 1, 80)),
            " Use SPACE BAR to cancel, ']' to see smaller maps and '[' to see larger maps.");
}

}  // namespace

namespace {

TEST(MapDrawing, RadarBoxRegionHintAndPerspective) {
  Rig r;
  WriteTestMap(r);
  r.View(39, 95, 32);
  qxto::LoadMapList(*r.prog);
  r.eng().OwnLat = 39;
  r.eng().OwnLon = 95;
  r.eng().rx.RadarRange = 0.1f;  // h = 312.5 x 0.1 = 31 pixels
  r.eng().rx.RadarEveryReport = -1;
  r.map().RegionHint = "Kansas City";
  qxto::ChooseMap(*r.prog);
  EXPECT_EQ(r.screen().Point(320, 175 - 31), 12);
  EXPECT_EQ(r.screen().Point(330, 170), 8);  // painted inside
  const int rows = static_cast<int>(r.eng().TextRows);
  EXPECT_EQ(r.Text(rows - 1, 2, 11), "Kansas City");
  r.map().RegionHint.clear();

  r.map().proj.AltitudeView = -1;
  qxto::ChooseMap(*r.prog);
  EXPECT_EQ(r.Text(3, 74, 7), "ALT(ft)");
  // The shipped map in the perspective view, for a look.
  Rig k;
  k.View(38.9f, 94.6f, 64);
  qxto::LoadMapList(*k.prog);
  k.map().proj.AltitudeView = -1;
  qxto::ChooseMap(*k.prog);
  EXPECT_GT(k.Lit(340, 180), 1000);  // the map lies below the horizon
  EXPECT_TRUE(pc::SavePng(k.screen(), std::string(QXTO_BINARY_DIR) + "/mapdisplay_perspective.png"));
}

TEST(MapDrawing, OnePageAdaptersDrawOnPageZero) {
  Rig r(pc::Adapter::Cga16);
  WriteTestMap(r);
  r.View(39, 95, 32);
  qxto::LoadMapList(*r.prog);
  qxto::ChooseMap(*r.prog);
  EXPECT_EQ(r.screen().VisiblePage(), 0);
  EXPECT_EQ(r.eng().VisiblePage, 0);
  EXPECT_GT(r.Count(12, 200, 30), 50);
}

TEST(MapDrawing, EmptyListDrawsTheBareScreen) {
  Rig r(pc::Adapter::Ega, false, false);
  r.View(39, 95, 64);
  qxto::ChooseMap(*r.prog);  // no list was ever read
  EXPECT_EQ(r.Text(1, 2, 9), "Range  64");
  EXPECT_EQ(r.map().MapsFound, 0);
}

}  // namespace

namespace {

TEST(MapLabels, RangeUnderscoreAndLabelColour) {
  struct Row {
    const char* text;
    float labelRange, view, zoom, labelColour;
    bool shown;
    const char* drawn;
    float colour;
  };
  const Row rows[] = {
      {"TOWN", 20, 20, 20, 1, true, "TOWN", 1},
      {"TOWN", 20, 21, 21, 1, false, "TOWN", 1},       // the view is wider than its range
      {"TOWN", 20, 32, 16, 1, true, "TOWN", 1},        // measured against LabelZoom: 20 x 32 / 16
      {"TOWN", 20, 16, 32, 1, false, "TOWN", 1},       // 20 x 16 / 32 = 10
      {"TOWN", 20, 16, 16, 0, false, "TOWN", 0},       // labels off
      {"RR_Bridge", 20, 10, 10, 1, true, "Bridge", 6},  // half its range, colour 6
      {"RR_Bridge", 20, 11, 11, 1, false, "Bridge", 6},
  };
  for (const Row& row : rows) {
    Rig r(pc::Adapter::Ega, false, false);
    r.View(39, 95, row.view);
    r.eng().LabelZoom = row.zoom;
    r.eng().LabelColor = row.labelColour;
    qxto::SetProjectionScale(*r.prog);
    r.map().MapLabelText[1][1] = basic::Fixed(row.text, 12);
    r.map().MapLabelLat[1][1] = 39;
    r.map().MapLabelLon[1][1] = 95;
    r.map().MapLabelRange[1][1] = row.labelRange;
    float x = 0, y = 0, colour = 0;
    std::string text;
    EXPECT_EQ(qxto::MapLabelShown(*r.prog, 1, 1, x, y, text, colour), row.shown) << row.text << row.view;
    EXPECT_EQ(text, row.drawn);
    EXPECT_FLOAT_EQ(colour, row.colour);
    EXPECT_FLOAT_EQ(x, 320);
    EXPECT_FLOAT_EQ(y, 175);
  }
}

}  // namespace

namespace {

// Borders on over the shipped Missouri map: the map's bright colours dim,
// the Kansas City map (49 mi, within twice the label zoom of 32) gets an
// outline in its border colour and the Missouri map's centre a yellow cross.
TEST(Markers, ShippedBordersPicture) {
  Rig r;
  r.View(38.9f, 93.2f, 64);
  qxto::LoadMapList(*r.prog);
  r.eng().ShowBorders = -1;  // borders without the map labels, zoom kept
  r.eng().LabelZoom = 32;
  qxto::ChooseMap(*r.prog);
  EXPECT_FLOAT_EQ(r.eng().LabelZoom, 32);
  EXPECT_GT(r.Count(2), 1000);  // county lines of colour 10 drawn in 2
  EXPECT_EQ(r.Count(10), 0);
  EXPECT_EQ(basic::RTrim(r.map().MapListName[static_cast<size_t>(r.map().CurrentMapIndex)]), "MISSOURI.MAP");
  EXPECT_GT(r.Count(14), 300);  // the Kansas City outline (49 mi: colour 14)
  float cx = 0, cy = 0;
  qxto::Xval(*r.prog, 92.45f, cx);
  qxto::Yval(*r.prog, 38.3f, cy);
  EXPECT_EQ(r.screen().Point(static_cast<int>(std::lround(cx)) + 3, static_cast<int>(std::lround(cy))), 14);
  const int rows = static_cast<int>(r.eng().TextRows);
  EXPECT_NE(r.Text(rows - 1, 1, 40).find("Showing BORDERS"), std::string::npos);
  EXPECT_TRUE(pc::SavePng(r.screen(), std::string(QXTO_BINARY_DIR) + "/mapdisplay_borders.png"));
}

}  // namespace

namespace {

TEST(MapDrawing, ChooseMapStateAndEditions) {
  for (bool large : {false, true}) {
    Rig r(pc::Adapter::Ega, large);
    WriteTestMap(r);
    r.View(39, 95, 32);
    qxto::LoadMapList(*r.prog);
    r.map().MapStale = -1;
    r.eng().JustWxAlways = -1;
    r.hp.Clock().Advance(100);
    qxto::ChooseMap(*r.prog);
    EXPECT_EQ(r.eng().PageCode, " MP");
    EXPECT_EQ(r.map().MapStale, 0);
    EXPECT_FLOAT_EQ(r.map().MapDrawnAt, static_cast<float>(r.pf().clock->Timer()));
    EXPECT_EQ(r.map().plot.DoFilter, "DoW");
    // QXTOmax shows the first-start box with every map.
    EXPECT_EQ(r.screen().TextDump().find("Move cursor to your") != std::string::npos, large) << large;
  }
}

TEST(Markers, FilledPassBeforeTheOutlines) {
  Rig r;
  r.hp.WriteProgramFile("MAPLISTS/MAPLIST.QXT",
                        " 39 ,x\r\n 95 ,x\r\n 64 ,x\r\n 0 ,x\r\n* BEGIN *\r\nA.MAP,39,95,24,a\r\nB.MAP,39,95,4096,b\r\n");
  r.View(39, 95, 16);
  qxto::LoadMapList(*r.prog);
  qxto::SetProjectionScale(*r.prog);
  r.eng().ShowBorders = -1;
  r.eng().LabelZoom = 16;
  r.map().FillBorders = -1;
  qxto::DrawMapOverlays(*r.prog);
  EXPECT_EQ(r.map().BorderMode, 0);
  EXPECT_EQ(r.screen().Point(300, 175), 13);  // A: 24 mi filled in its colour
  EXPECT_EQ(r.screen().Point(320, 172), 14);  // A's yellow cross drawn over it
}

}  // namespace
