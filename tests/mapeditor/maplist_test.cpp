/*
 * Tests the map list, which is read from a text file, shown page by page and drawn as coloured
 * borders over the map, and then editing with mouse, function keys and label moves. The list tests
 * write or copy a list file, queue the answer to the file name prompt and call the editor's
 * functions directly. A list once read stays in ed.maplist: borders can then be drawn again
 * without a prompt, and F3 and F4 act on the border threshold. The editing tests go through the
 * key loop instead and check record numbers, which count from 1 and include each feature's header.
 */
#include <fstream>

#include "editor_fixture.h"
#include "tests/support/testsupport.h"

namespace {

using gridly_test::EditorTest;

// The starred entry is inactive but is still counted and listed, so WriteList(n) gives n entries
// for n of 2 or more.
struct MapListTest : EditorTest {
  void WriteList(int entries) {
    std::ofstream f(dir / "MAPLISTS" / "MAPLIST.USA", std::ios::binary);
    f << " 39 ,lat\r\n 94 ,lon\r\n 100 ,range\r\n 0\r\nnotes\r\n* BEGIN *\r\n";
    f << "BIG.MAP,37,92,300,  wide\r\n*MID.MAP,37,92,100,inactive\r\n";
    for (int i = 3; i <= entries; ++i) f << "M" << i << ".MAP,37,92,20,x\r\n";
  }
};

TEST_F(MapListTest, ListingPausesBeforeThe36thEntry) {
  WriteList(40);
  Prepare();
  pf.input.PushText("\r" "x");  // the default file name, then one key for the pause
  gridly::ViewMapList(ed);
  // The x must have been used up: 40 entries need one pause, and without it the key would still be
  // waiting.
  EXPECT_FALSE(pf.input.KeyWaiting());
  EXPECT_TRUE(ed.maplist.read);
  EXPECT_EQ(ed.maplist.entries.size(), 40u);
  EXPECT_EQ(basic::RTrim(Row(43)), "LIST COMPLETE. CONTINUE WITH NEXT GRIDLY COMMAND...");
  EXPECT_EQ(basic::RTrim(Row(1)), "MAPS in MAPLIST.map  (*MAPS are not used)");
  // The heading again, then entries 36 to 40.
  EXPECT_EQ(Row(5).substr(0, 8), "M36.MAP ");
  EXPECT_EQ(Row(5).substr(13, 5), " 37  ");
}

TEST_F(MapListTest, BordersInTheColoursOfTheirRanges) {
  WriteList(3);
  NewMap();
  ed.view.Zoom = 128;
  gridly::RedrawMap(ed);
  pf.input.PushText("\r");
  gridly::ShowMapBorders(ed);
  EXPECT_EQ(ed.loop.Mode, "SHOW");
  // Half of the zoom set above: 128 / 2 = 64.
  EXPECT_FLOAT_EQ(ed.maplist.BorderThreshold, 64);
  EXPECT_EQ(basic::RTrim(Row(43)), " Displaying map borders > 64mi.  ZOOM and re-do to see smaller.");
  // The inactive 100-mile box is drawn, the 20-mile one is not; 300 miles is drawn in 13.
  double x, y;
  gridly::LatLongToPixel(ed, 37, 92, x, y);
  // A range is the distance from the centre to the edge of the box, at 60 miles to the degree, so
  // the top edge lies this many pixels above the centre.
  const int h300 = static_cast<int>(300 * ed.view.PixelsPerDegree / 60);
  const int h100 = static_cast<int>(100 * ed.view.PixelsPerDegree / 60);
  auto anyOnRow = [&](int row, int colour) {
    for (int px = 0; px < 640; ++px)
      if (pf.screen.Point(px, row) == colour) return true;
    return false;
  };
  // (The range rule gives 12 for a range of 100: above 64, not above 128.)
  EXPECT_TRUE(anyOnRow(static_cast<int>(y) - h100, 12) || anyOnRow(static_cast<int>(y) - h100 + 1, 12));
  ed.view.Zoom = 1024;
  gridly::RedrawMap(ed);
  // No answer is queued this time, because the list is already in memory.
  gridly::ShowMapBorders(ed);
  gridly::LatLongToPixel(ed, 37, 92, x, y);
  const int h = static_cast<int>(300 * ed.view.PixelsPerDegree / 60);
  EXPECT_TRUE(anyOnRow(static_cast<int>(y) - h, 13) || anyOnRow(static_cast<int>(y) - h + 1, 13));
  (void)h300;
  EXPECT_EQ(gridly::BorderColour(20), 15);
  EXPECT_EQ(gridly::BorderColour(33), 14);
  EXPECT_EQ(gridly::BorderColour(65), 12);
  // After a read F3 and F4 change the threshold instead of starting features.
  const int points = ed.map.PointCount();
  // 61 and 62 are the scan codes of F3 and F4. Without a list read, F4 would add a road and the
  // point count would change.
  Key(pc::key::Extended(61));
  EXPECT_FLOAT_EQ(ed.maplist.BorderThreshold, 32);
  Key(pc::key::Extended(62));
  EXPECT_FLOAT_EQ(ed.maplist.BorderThreshold, 64);
  EXPECT_EQ(ed.map.PointCount(), points);
}

TEST_F(MapListTest, MissingListLeavesItUnread) {
  Prepare();
  pf.input.PushText("\r");
  EXPECT_FALSE(gridly::ReadMapList(ed));
  EXPECT_FALSE(ed.maplist.read);
  EXPECT_NE(Row(40).find("file-MAPLISTS\\MAPLIST.USA-not-found"), std::string::npos);
  // A relative answer is looked for in the maps directory.
  pf.input.PushText("ROADS.LST\r");
  // The result is not checked, since this file does not exist either; only the path built from the
  // answer matters.
  gridly::ReadMapList(ed);
  EXPECT_EQ(ed.maplist.MaplistSpec, "MAPS\\ROADS.LST");
}

TEST_F(EditorTest, RightButtonHeldAddsAPointEveryFewTenths) {
  NewMap();
  Mouse(300, 150);
  Keys("EN" "a\r" "4\r");
  const int before = ed.map.PointCount();
  // Button value 2 is the right button, held through all the passes below.
  pf.input.SetMouseState({300, 160, 2});
  for (int i = 0; i < 100; ++i) {  // one second of passes on the virtual clock
    gridly::EditLoopPass(ed);
    pf.Idle();
  }
  const int added = ed.map.PointCount() - before;
  EXPECT_GE(added, 2);
  EXPECT_LE(added, 3);
}

TEST_F(EditorTest, EnterAfterLabelMoveMovesItAndSelectsAPoint) {
  NewMap();
  Mouse(300, 150);
  Keys("EN" "a\r" "4\r");
  Mouse(330, 160);
  Keys("LA" "Here\r" "\r");
  ASSERT_EQ(ed.map.LabelCount(), 1);
  Keys("LM");
  EXPECT_TRUE(ed.labels.moveArmed);
  Mouse(301, 151);
  // Read before ENTER, so the check does not depend on where the cursor is left afterwards.
  const double lat = ed.view.CursorLat;
  Keys("\r");
  EXPECT_FALSE(ed.labels.moveArmed);
  EXPECT_FLOAT_EQ(ed.map.data.labels[1].lat, static_cast<float>(lat));
  EXPECT_EQ(ed.map.CurrentPoint, 2);
}

TEST_F(EditorTest, HotkeyF4StartsARedRoad) {
  NewMap();
  Mouse(250, 200);
  Key(pc::key::Extended(62));
  // The header carries x 0 and colour 4. With the first point and the closing record it makes the
  // three records counted below.
  EXPECT_EQ(ed.map.P(1), (mapfile::MapPoint{0, 4}));
  EXPECT_EQ(ed.map.data.featureNames[1], "Red Rd");
  EXPECT_EQ(ed.map.PointCount(), 3);
}

}  // namespace

namespace {

using gridly_test::EditorTest;

// The records are header 1 and points 2 and 3 for the first feature, header 4 and points 5 and 6
// for the second, then the closing record.
TEST_F(EditorTest, EnterAfterLabelMoveSelectsThePointNearestTheCursor) {
  NewMap();
  Mouse(300, 150);
  Keys("EN" "a\r" "4\r");
  Mouse(340, 150);
  Keys("EA");
  Mouse(200, 250);
  Keys("EN" "b\r" "7\r");
  Mouse(240, 250);
  Keys("EA");
  Mouse(330, 160);
  Keys("LA" "Here\r" "\r");
  Keys("LM");
  ASSERT_TRUE(ed.labels.moveArmed);
  // Next to the second feature's last point, record 6.
  Mouse(241, 251);
  // Selects record 2 first, so the later 6 can only come from the search that ENTER makes around
  // the cursor.
  Keys("1");
  ASSERT_EQ(ed.map.CurrentPoint, 2);
  Keys("\r");
  EXPECT_FALSE(ed.labels.moveArmed);
  EXPECT_NEAR(ed.map.data.labels[1].lat, ed.view.CursorLat, 0.01);
  EXPECT_EQ(ed.map.CurrentPoint, 6);
  EXPECT_EQ(ed.map.CurrentFeature, 2);
}

struct ShippedListTest : EditorTest {
  void SetUp() override {
    const auto data = std::filesystem::path(QXTO_SOURCE_DIR) / "data";
    std::filesystem::copy(data / "MAPLISTS", dir / "MAPLISTS",
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  }
};

TEST_F(ShippedListTest, TheDefaultListIsShippedAndBothSpellingsWork) {
  const std::string answers[] = {"", "MAPLISTS\\MAPLIST.QXT", "\\MAPLISTS\\MAPLIST.QXT", "maplists\\maplist.usa"};
  for (const auto& a : answers) {
    Prepare();
    // Forgets the list of the previous round, so that each spelling has to fill the entries
    // itself.
    ed.maplist = gridly::MapListState{};
    pf.input.PushText(a + "\r");
    ASSERT_TRUE(gridly::ReadMapList(ed)) << a << ": " << Row(40);
    EXPECT_EQ(ed.maplist.entries.size(), 9u) << a;
  }
}

// The drive root is the directory above the program's own, and it has no MAPLISTS of its own. The
// spelling with a leading backslash therefore works only if the program directory is tried as
// well.
TEST(MapListSpelling, AProgramDirectoryListIsFoundWhereverTheDriveRootLies) {
  testsupport::TempDir root;
  const auto prog = root.Path() / "QXTO";
  std::filesystem::create_directories(prog / "MAPS");
  // Without options, copy creates the target directory and copies the files directly in it, but no
  // subdirectories.
  std::filesystem::copy(std::filesystem::path(QXTO_SOURCE_DIR) / "data" / "MAPLISTS", prog / "MAPLISTS");
  pc::Platform pf(testsupport::HeadlessSettings(root.Path(), prog));
  gridly::Editor ed(pf, gridly::EditorSettings{40});
  gridly::SetUpScreen(ed);
  gridly::ArmEditorTrap(ed);
  for (const std::string a : {"\\MAPLISTS\\MAPLIST.QXT", "MAPLISTS\\MAPLIST.QXT"}) {
    ed.maplist = gridly::MapListState{};
    pf.input.PushText(a + "\r");
    EXPECT_TRUE(gridly::ReadMapList(ed)) << a;
  }
}

}  // namespace
