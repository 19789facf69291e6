// The maps we ship load in the editor within the main program's limits,
// and each shows its outline where the geography puts it.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "editor_fixture.h"
#include "mapeditor/mapfile/mapfile.h"
#include "platform/presenter.h"
#include "tests/support/testsupport.h"

namespace {

using gridly_test::EditorTest;

struct ShippedTest : EditorTest {
  void SetUp() override {
    const std::filesystem::path data = std::filesystem::path(QXTO_SOURCE_DIR) / "data";
    std::filesystem::copy(data / "MAPS", dir / "MAPS", std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    std::filesystem::copy(data / "MAPLISTS", dir / "MAPLISTS",
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  }
  // A pixel of the colour within a few pixels of a latitude and longitude.
  bool ColourNear(double lat, double lonW, int colour, int reach = 4) {
    double x, y;
    gridly::LatLongToPixel(ed, lat, lonW, x, y);
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (pf.screen.Point(static_cast<int>(x) + dx, static_cast<int>(y) + dy) == colour) return true;
    return false;
  }
};

TEST_F(ShippedTest, MapListCoversTheShippedMaps) {
  Prepare();
  pf.input.PushText("\\MAPLISTS\\MAPLIST.QXT\r");
  ASSERT_TRUE(gridly::ReadMapList(ed));
  ASSERT_EQ(ed.maplist.entries.size(), 9u);
  for (const auto& e : ed.maplist.entries)
    EXPECT_TRUE(std::filesystem::exists(dir / "MAPS" / e.name)) << e.name;
  std::vector<std::string> lines;
  ASSERT_TRUE(gridly::ReadAllLines(ed, "MAPLISTS\\MAPLIST.QXT", lines));
  const auto list = mapfile::ReadMapListLines(lines);
  EXPECT_TRUE(mapfile::ListIsDefault(list));
  EXPECT_FLOAT_EQ(mapfile::DefaultViewRange(list.defaultRange), 16);
  // The home view picks the Kansas City metro map (the last entry covering it).
  const auto kept = mapfile::KeptEntries(list);
  int chosen = 0;
  const double lat = list.defaultLat, lon = list.defaultLon, range = 16;
  for (size_t i = 0; i < kept.size(); ++i)
    if (std::fabs(lon - kept[i].lon) * 45 * std::cos(lat / 57.296) + range < kept[i].range &&
        std::fabs(lat - kept[i].lat) * 60 + range < kept[i].range)
      chosen = static_cast<int>(i);
  EXPECT_EQ(kept[static_cast<size_t>(chosen)].name, "KCMETRO.MAP");
}

TEST_F(ShippedTest, EachMapLoadsAndShowsItsOutline) {
  struct Item { std::string name; double lat, lonW; int colour; bool wider = false; };
  const Item items[] = {
      {"WORLD", 26.0, -25.0, 6},     // Egypt-Libya border on 25 East
      {"USA", 38.5, 102.05, 6},      // Kansas-Colorado line
      {"MISSOURI", 38.0, 94.61, 6},  // Missouri-Kansas line
      {"KCMETRO", 38.7, 94.61, 6},
      {"JOHNSON", 38.9, 94.61, 6, true},
      {"WYANDOTT", 39.05, 94.61, 6, true},
      {"CLAY", 39.45, 94.3, 2, true},     // Clay-Clinton county line
      {"JACKSON", 38.83, 94.3, 2, true},  // Jackson-Cass county line
  };
  const auto shots = std::filesystem::path(QXTO_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  for (const auto& it : items) {
    Prepare();
    pf.input.PushText(it.name + "\r");
    ASSERT_TRUE(gridly::LoadMapFile(ed)) << it.name;
    EXPECT_LE(ed.map.PointCount(), gridly::Capacities::kPoints) << it.name;
    EXPECT_LE(ed.map.LabelCount(), 210) << it.name;
    EXPECT_TRUE(mapfile::OutOfRangeRecords(ed.map.data).empty()) << it.name;
    EXPECT_TRUE(ed.map.P(1).IsHeader());
    gridly::RedrawAtCentre(ed);
    if (it.wider) Key(pc::key::Extended('I'));  // PgUp: the whole county
    EXPECT_TRUE(ColourNear(it.lat, it.lonW, it.colour)) << it.name;
    EXPECT_TRUE(pc::SavePng(pf.screen, (shots / (it.name + ".png")).string())) << it.name;
  }
}

}  // namespace

namespace {

// The whole start-up: version page, help page, load prompt, map, quit.
TEST_F(ShippedTest, StartUpLoadsAMapAndQuits) {
  pf.input.PushText("x" "kcmetro\r" " " "QY");
  try {
    gridly::EditorStartup(ed);
    FAIL() << "the edit loop returned";
  } catch (const pc::EndProgram& e) {
    EXPECT_EQ(e.exitCode, 0);
  }
  EXPECT_EQ(ed.map.MapName, "MAPS\\KCMETRO.MAP");
  EXPECT_GT(ed.map.PointCount(), 100);
  EXPECT_TRUE(ed.loop.mapPageShown);
}

}  // namespace

namespace {

// The longest segment of a map, in degrees of longitude.
double WidestSegment(const mapfile::MapData& m) {
  double widest = 0;
  for (int i = 2; i <= m.PointCount(); ++i) {
    const auto a = m.points[static_cast<size_t>(i - 1)], b = m.points[static_cast<size_t>(i)];
    if (a.IsHeader() || b.IsHeader()) continue;
    widest = std::max(widest, std::abs(a.x - b.x) / static_cast<double>(m.header.DotsPerDegree()));
  }
  return widest;
}

mapfile::MapData ReadMapFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return mapfile::ReadMap(mapfile::SplitLines(ss.str()));
}

// Lines that cross the 180th meridian (Fiji, Chukotka, Wrangel, Antarctica)
// are split there: no shipped map draws a line the wrong way round.
TEST(ShippedMapFiles, NoSegmentSpansMoreThanHalfTheWorld) {
  int maps = 0;
  for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(QXTO_SOURCE_DIR) / "data/MAPS")) {
    if (f.path().extension() != ".MAP") continue;
    ++maps;
    EXPECT_LE(WidestSegment(ReadMapFile(f.path())), 180) << f.path().filename();
  }
  EXPECT_GE(maps, 9);
}

// The map maker splits a line at the meridian, and refuses to write a
// map that would still have such a segment.
TEST(MapMaker, SplitsLinesAtTheAntimeridian) {
  testsupport::TempDir dir;
  const auto in = dir.Path() / "lines.txt", out = dir.Path() / "OUT.MAP";
  // An island across the meridian, as the packages give it: east positive.
  testsupport::WriteHostFile(in, "F 3 Coast\n178.0 -17.0\n179.5 -16.5\n-179.5 -16.0\n-178.0 -16.5\n"
                                 "F 3 Coast\n180.0 -16.1\n-180.0 -16.1\n-179.0 -16.3\n");
  const std::string cmd = std::string(QXTO_BINARY_DIR) + "/tools/mapmaker/mapmaker " + in.string() + " " +
                          out.string() + " origin_lat=90 origin_lon=180 dpd=9 range=5400 > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const mapfile::MapData m = ReadMapFile(out);
  EXPECT_LE(WidestSegment(m), 180);
  // Both sides are kept: points near the east edge and near the west edge.
  int east = 0, west = 0;
  for (int i = 1; i <= m.PointCount(); ++i) {
    const auto p = m.points[static_cast<size_t>(i)];
    if (p.IsHeader()) continue;
    east += p.x > 3200 ? 1 : 0;
    west += p.x < 40 ? 1 : 0;
  }
  EXPECT_GT(east, 0);
  EXPECT_GT(west, 0);
}

}  // namespace
