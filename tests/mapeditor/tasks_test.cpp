// The whole-map tasks, each run on a small map in each of the three codings
// and judged by the map file the editor then writes in that coding.
#include <fstream>
#include <sstream>

#include "editor_fixture.h"

namespace {

using gridly_test::EditorTest;
using mapfile::Coding;
using mapfile::MapData;
using mapfile::MapPoint;

// A feature: its colour, its name and its points.
struct Feature {
  int colour;
  std::string name;
  std::vector<MapPoint> points;
};

// A map with the origin at 40 N, 95 W, 240 dots per degree, centred on
// 38 N, 92 W with a range of 125 miles: in map units its white box spans
// Y -20..980 and, across, X -112..1552 (trim) or -180..1620 (import).
MapData MakeMap(const std::vector<Feature>& features, const std::vector<mapfile::MapLabel>& labels = {},
                double originLat = 40, double originLong = 95, double dpd = 240) {
  MapData m;
  m.header.value = {static_cast<float>(originLat), static_cast<float>(originLong), static_cast<float>(dpd),
                    38, 92, 125, 1};
  m.header.comment = {"Origin lat", "Origin long", "Pixels per degree", "LAT of CENTER", "LON of CENTER",
                      "Map range from center", "Reserved"};
  m.header.formatLine = "ASCII";
  for (const auto& f : features) {
    m.points.push_back({0, static_cast<basic::Integer>(f.colour)});
    m.featureNames.push_back(f.name);
    m.points.insert(m.points.end(), f.points.begin(), f.points.end());
  }
  m.points.push_back({0, 0});
  m.featureNames.push_back("Labels follow");
  for (const auto& l : labels) m.labels.push_back(l);
  return m;
}

const Coding kCodings[] = {Coding::Normal, Coding::Compressed, Coding::LineFormat};
const char* CodingKey(Coding c) { return c == Coding::Normal ? "N" : c == Coding::Compressed ? "C" : "L"; }

struct TaskTest : EditorTest {
  void WriteMapFile(const std::string& name, const MapData& m, Coding c) {
    std::ofstream(dir / "MAPS" / name, std::ios::binary) << mapfile::WriteMap(m, c);
  }
  void LoadMap(const MapData& m, Coding c) {
    WriteMapFile("IN.MAP", m, c);
    Prepare();
    pf.input.PushText("in\r");
    ASSERT_TRUE(gridly::LoadMapFile(ed));
    gridly::RedrawAtCentre(ed);
  }
  // FILES-Save in the coding under the name OUT; the file's bytes.
  std::string Saved(Coding c) {
    Keys(std::string("FS") + CodingKey(c) + "out\r");
    return testsupport::ReadHostFile(dir / "MAPS" / "OUT.map");
  }
};

// Each row: the task's keys and answers, the map before and after.
struct Row {
  std::string task, keys;
  MapData before, after;
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
  {
    // Trim: runs outside the box go, the first point of a feature stays, a
    // feature left with one point goes with its name, an empty one keeps
    // its header, and the walk reaches the very last point.
    const std::vector<mapfile::MapLabel> labels = {{"IN", 38.1f, 92.1f, 10}, {"NORTH", 41, 92, 10},
                                                   {"EAST", 38, 88, 10}};
    rows.push_back({"trim", "TTY\r",
                    MakeMap({{4, "A", {{100, 100}, {2000, 100}, {2100, 200}, {500, 500}, {3000, 900}}},
                             {7, "B", {{2000, 1500}, {2100, 1500}}},
                             {10, "C", {}},
                             {12, "D", {{1600, 600}, {700, 700}, {800, 1200}, {900, 900}, {2500, 950}}}},
                            labels),
                    MakeMap({{4, "A", {{100, 100}, {500, 500}}},
                             {10, "C", {}},
                             {12, "D", {{1600, 600}, {700, 700}, {900, 900}}}},
                            {labels[0]})});
  }
  // Clear: an empty and a one-point feature go with their own header and
  // name; colour 0 becomes 15; a repeated point goes.
  rows.push_back({"clear", "TC",
                  MakeMap({{4, "A", {{100, 100}, {200, 200}}},
                           {7, "B", {{300, 300}}},
                           {5, "C", {}},
                           {0, "D", {{400, 400}, {500, 500}}},
                           {9, "E", {{600, 600}, {600, 600}, {700, 700}}}}),
                  MakeMap({{4, "A", {{100, 100}, {200, 200}}},
                           {15, "D", {{400, 400}, {500, 500}}},
                           {9, "E", {{600, 600}, {700, 700}}}})});
  {
    // Scrunch with 1.2 on one straight feature of 10 points: 1, 7, 9 and 10 stay.
    std::vector<MapPoint> line;
    for (int k = 0; k < 10; ++k) line.push_back({static_cast<basic::Integer>(100 + 20 * k), 300});
    rows.push_back({"scrunch", "TS\r", MakeMap({{4, "A", line}}),
                    MakeMap({{4, "A", {line[0], line[6], line[8], line[9]}}})});
    rows.push_back({"scrunch trial", "TST\r", MakeMap({{4, "A", line}}), MakeMap({{4, "A", line}})});
  }
  // Join: a chain of three features of colour 4 becomes one named by the
  // last; the next one, of colour 7, stays apart.
  rows.push_back({"join", "TJ",
                  MakeMap({{4, "A", {{100, 100}, {200, 200}}},
                           {4, "B", {{200, 200}, {300, 300}}},
                           {4, "C", {{300, 300}, {400, 400}}},
                           {7, "D", {{400, 400}, {500, 500}}}}),
                  MakeMap({{4, "C", {{100, 100}, {200, 200}, {300, 300}, {400, 400}}},
                           {7, "D", {{400, 400}, {500, 500}}}})});
  // Origin one degree further north and west, the same scale: every point
  // moves by 240 units; the labels stay.
  const std::vector<mapfile::MapLabel> kc = {{"KC", 39.1f, 94.58f, 64}};
  rows.push_back({"origin", "CO\r41\r96\r\r",
                  MakeMap({{4, "A", {{100, 100}, {1000, 500}}}}, kc),
                  MakeMap({{4, "A", {{340, 340}, {1240, 740}}}}, kc, 41, 96)});
  // Twice the scale with the same origin.
  rows.push_back({"scale", "CO480\r\r\r\r",
                  MakeMap({{4, "A", {{100, 100}, {1000, 500}}}}, kc),
                  MakeMap({{4, "A", {{200, 200}, {2000, 1000}}}}, kc, 40, 95, 480)});
  return rows;
}

TEST_F(TaskTest, EachTaskInEachCodingWritesTheMapItMakes) {
  for (const auto& row : Rows()) {
    for (const Coding c : kCodings) {
      LoadMap(row.before, c);
      Keys(row.keys);
      EXPECT_EQ(Saved(c), mapfile::WriteMap(row.after, c)) << row.task << " in " << CodingKey(c);
    }
  }
}

// One file pinned byte for byte, so the writer's form is fixed as well.
TEST_F(TaskTest, TrimmedNormalFileByteForByte) {
  LoadMap(Rows()[0].before, Coding::Normal);
  Keys("TTY\r");
  EXPECT_EQ(Saved(Coding::Normal),
            " 40 ,Origin lat\r\n 95 ,Origin long\r\n 240 ,Pixels per degree\r\n"
            " 38 ,         LAT of CENTER\r\n 92 ,LON of CENTER\r\n 125 ,Map range from center\r\n"
            " 1 ,Reserved\r\nASCII\r\n"
            "0,0\r\n 4 ,A\r\n100,100\r\n500,500\r\n"
            "0,0\r\n 10 ,C\r\n"
            "0,0\r\n 12 ,D\r\n1600,600\r\n700,700\r\n900,900\r\n"
            " 0,-1\r\n0,Labels follow\r\nIN,38.1,92.1,10\r\n");
}

TEST_F(TaskTest, TrimAnsweredNoChangesNothing) {
  const MapData m = Rows()[0].before;
  LoadMap(m, Coding::Normal);
  Keys("TT\r");
  EXPECT_EQ(ed.map.data.points, m.points);
  EXPECT_EQ(ed.map.ChangeCount, 0);
  // The view is the map centre's all the same.
  EXPECT_DOUBLE_EQ(ed.view.ViewCentreLat, 38);
}

TEST_F(TaskTest, JoinAndImportCountAsChangesARefusedOriginDoesNot) {
  LoadMap(Rows()[4].before, Coding::Normal);
  Keys("TJ");
  EXPECT_EQ(ed.map.ChangeCount, 2);
  // An origin that would put points beyond 16 bits: refused, nothing counted.
  const MapData m = MakeMap({{4, "A", {{100, 100}, {1000, 500}}}});
  LoadMap(m, Coding::Normal);
  Keys("CO\r40\r295\r\r" "x");
  EXPECT_EQ(ed.map.data.points, m.points);
  EXPECT_FLOAT_EQ(ed.map.H().OriginLong(), 95);
  EXPECT_EQ(ed.map.ChangeCount, 0);
  // Answered No: nothing counted either.
  Keys("CO\r41\r96\rN\r");
  EXPECT_EQ(ed.map.data.points, m.points);
  EXPECT_EQ(ed.map.ChangeCount, 0);
}

TEST_F(TaskTest, OriginChangeLandingOnXZeroGivesOneAndWarnsOutsideTheYellowBox) {
  LoadMap(MakeMap({{4, "A", {{240, 100}, {1000, 500}}}}), Coding::Normal);
  // One degree further east: X falls by 240, the first point on 0.
  Keys("CO\r40\r94\r\r");
  EXPECT_EQ(ed.map.P(2), (MapPoint{1, 100}));
  EXPECT_EQ(ed.map.P(3), (MapPoint{760, 500}));
  EXPECT_EQ(ed.map.ChangeCount, ed.map.PointCount());
  // A degree west of the origin lies outside the yellow box: applied, with a warning.
  LoadMap(MakeMap({{4, "A", {{100, 100}, {1000, 500}}}}), Coding::Normal);
  Keys("CO\r40\r93\r\r");
  EXPECT_EQ(ed.map.P(2), (MapPoint{-380, 100}));
  EXPECT_NE(Row(43).find("WARNING: 1 points outside the yellow box"), std::string::npos) << Row(43);
}

// The map the import rows start from and the other map they take from: its
// origin lies a degree north and west and it has twice the scale, so a
// point of this map at X, Y is 2X + 480, 2Y + 480 there.
MapData Base() { return MakeMap({{12, "Mine", {{150, 150}, {250, 150}}}}); }
MapData Other() {
  auto there = [](std::vector<MapPoint> pts) {
    for (auto& p : pts) p = {static_cast<basic::Integer>(2 * p.x + 480), static_cast<basic::Integer>(2 * p.y + 480)};
    return pts;
  };
  return MakeMap({{4, "Road", there({{100, 100}, {200, 200}, {300, 300}})},
                  // outside the box altogether: its first two points come and go again
                  {4, "Far", there({{-200, 100}, {-210, 100}})},
                  // the third point lies outside and is dropped
                  {4, "Half", there({{500, 500}, {600, 600}, {-200, 600}, {700, 600}})},
                  {9, "Water", there({{200, 300}, {300, 300}})}},
                 {{"NEAR", 38.2f, 92.2f, 16}, {"FARAWAY", 45, 92, 16}}, 41, 96, 480);
}

TEST_F(TaskTest, ImportOverlayAndLabelImportInEachCoding) {
  const MapData base = Base();
  for (const Coding c : kCodings) {
    // TASKS-Import of colour 4: the features that fit the white box, behind
    // the map's own, named as in the other file (LineFormat: by number).
    LoadMap(base, c);
    WriteMapFile("OTHER.MAP", Other(), c);
    Keys("TIother\r4\r");
    MapData want = MakeMap({{12, "Mine", {{150, 150}, {250, 150}}},
                            {4, c == Coding::LineFormat ? " 1 " : "Road", {{100, 100}, {200, 200}, {300, 300}}},
                            {4, c == Coding::LineFormat ? " 3 " : "Half", {{500, 500}, {600, 600}, {700, 600}}}});
    EXPECT_EQ(ed.map.data.points, want.points) << CodingKey(c);
    if (c != Coding::LineFormat) {
      EXPECT_EQ(ed.map.data.featureNames, want.featureNames);
    }
    EXPECT_GT(ed.map.ChangeCount, 0);
    EXPECT_EQ(Saved(c), mapfile::WriteMap(want, c)) << CodingKey(c);
    // TASKS-Overlay only draws: the file is written as it was read.
    LoadMap(base, c);
    Keys("TOother\r\r");
    EXPECT_EQ(ed.map.ChangeCount, 0);
    EXPECT_FALSE(ed.opt.RedrawOn);
    EXPECT_EQ(Saved(c), mapfile::WriteMap(base, c)) << CodingKey(c);
    // LABELS-Import adds the labels inside the box, and counts.
    LoadMap(base, c);
    Keys("LIother\r");
    EXPECT_EQ(ed.map.ChangeCount, 1);
    MapData labelled = base;
    labelled.labels.push_back({"NEAR", 38.2f, 92.2f, 16});
    EXPECT_EQ(Saved(c), mapfile::WriteMap(labelled, c)) << CodingKey(c);
    EXPECT_FALSE(ed.imports.labels);
  }
}

TEST_F(TaskTest, ImportKeepsTheViewAndDrawsTheOverlay) {
  LoadMap(Base(), Coding::Normal);
  WriteMapFile("OTHER.MAP", Other(), Coding::Normal);
  ed.view.CursorLat = 38.5;
  ed.view.CursorLong = 92.5;
  gridly::CentreViewOnCursor(ed);
  Keys("TOother\r9\r");
  EXPECT_DOUBLE_EQ(ed.view.ViewCentreLat, 38.5);
  EXPECT_DOUBLE_EQ(ed.view.ViewCentreLong, 92.5);
  // The water feature is drawn in its colour between its two points.
  double x, y;
  gridly::UnitToPixel(ed, 250, 300, x, y);
  EXPECT_EQ(pf.screen.Point(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))), 9);
}

TEST_F(TaskTest, ImportBeyondSixteenBitsIsRefused) {
  // A map of 1 dot per degree whose points land far beyond 32767 units here.
  MapData far = MakeMap({{4, "Huge", {{200, 10}, {201, 10}}}}, {}, 41, 96, 1);
  LoadMap(Base(), Coding::Normal);
  WriteMapFile("FAR.MAP", far, Coding::Normal);
  Keys("TIfar\r\r" "x");
  EXPECT_EQ(ed.map.data.points, Base().points);
  EXPECT_EQ(ed.map.ChangeCount, 0);
}

TEST_F(TaskTest, ImportStopsAtTheCapacityKeepingWhatFits) {
  LoadMap(Base(), Coding::Normal);
  WriteMapFile("OTHER.MAP", Other(), Coding::Normal);
  auto& pts = ed.map.data.points;
  pts.pop_back();
  while (ed.map.PointCount() < gridly::Capacities::kPointRecords - 5) pts.push_back({300, 300});
  pts.push_back({0, 0});
  Keys("TIother\r4\r");
  // "Road" (a header and three points) fits, "Half" no longer does.
  EXPECT_EQ(ed.map.PointCount(), gridly::Capacities::kPointRecords);
  EXPECT_EQ(ed.map.data.featureNames[2], "Road");
  EXPECT_NE(Row(41).find("MAP IS FULL: 1 features of the other map were left out."), std::string::npos)
      << Row(41);
}

}  // namespace
