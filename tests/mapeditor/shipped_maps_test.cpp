// The maps we ship load in the editor within the main program's limits,
// and each shows its outline where the geography puts it.
#include "editor_fixture.h"
#include "platform/presenter.h"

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
  ASSERT_EQ(ed.maplist.entries.size(), 8u);
  for (const auto& e : ed.maplist.entries)
    EXPECT_TRUE(std::filesystem::exists(dir / "MAPS" / e.name)) << e.name;
  std::vector<std::string> lines;
  ASSERT_TRUE(gridly::ReadAllLines(ed, "MAPLISTS\\MAPLIST.QXT", lines));
  const auto list = mapfile::ReadMapListLines(lines);
  EXPECT_TRUE(mapfile::ListIsDefault(list));
  EXPECT_FLOAT_EQ(mapfile::DefaultViewRange(list.defaultRange), 64);
  // The home view picks the Kansas City metro map (the last entry covering it).
  const auto kept = mapfile::KeptEntries(list);
  int chosen = 0;
  const double lat = list.defaultLat, lon = list.defaultLon, range = 64;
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
