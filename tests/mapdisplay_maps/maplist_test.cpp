/*
 * Checks how a map list is read and how one of its entries is picked for a view. A test sets
 * centre and range through Rig, calls LoadMapList, then reads the results from the engine and map
 * tables that the program shares. The view has to be set before the load, because a load that
 * finds no list goes on or ends the program according to whether a home is known. The choice tests
 * then run ChooseMapIndex over the loaded entries, and the last test runs ChooseMap and projects
 * the chosen map's points onto the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "mapdisplay/maplist.h"
#include "mapdisplay/projection.h"
#include "tests/mapdisplay_maps/rig.h"

namespace {

using maptest::Rig;

// Lays out four value lines, a free text line, the BEGIN marker and then the entries. line1 starts
// straight after the first comma, so positions in it count from there.
std::string ListText(const std::string& line1, float range, const std::string& body) {
  return " 38.9 ," + line1 + "\r\n 94.6 ,lon\r\n " + basic::Trim(basic::Str(range)) +
         " ,range\r\n 0 ,reserved\r\nfree text\r\n* BEGIN *\r\n" + body;
}

TEST(MapList, ReadsTheShippedList) {
  Rig r;
  r.View(38.9f, 94.6f, 64);
  qxto::LoadMapList(*r.prog);
  const auto& m = r.map();
  EXPECT_EQ(m.MapListLast, 9);
  EXPECT_EQ(basic::RTrim(m.MapListName[5]), "KCMETRO.MAP");
  // Names are held padded with blanks, here 10 after the 11 letters, so comparisons trim them
  // first.
  EXPECT_EQ(m.MapListName[5].size(), 21u);
  EXPECT_FLOAT_EQ(m.MapListLat[5], 39.05f);
  EXPECT_FLOAT_EQ(m.MapListLon[5], 94.55f);
  EXPECT_FLOAT_EQ(m.MapListRange[5], 49);
  // The list's own view goes to saved view 1, apart from the current centre and range.
  EXPECT_FLOAT_EQ(r.eng().SavedViewLat[1], 38.9f);
  EXPECT_FLOAT_EQ(r.eng().SavedViewLon[1], 94.6f);
  EXPECT_FLOAT_EQ(r.eng().SavedViewRange[1], 16);
  EXPECT_FLOAT_EQ(m.MapListHomeRange, 16);
  EXPECT_EQ(m.MapListIsDefault, -1);  // "DEFAULT" well past column 14
  // A home position was known: the view stays and the prompt offers HOME.
  EXPECT_FLOAT_EQ(r.eng().MapCenterLat, 38.9f);
  EXPECT_NE(r.screen().TextDump().find("Hit HOME to redraw map at new MAPLIST default"), std::string::npos);
}

TEST(MapList, DefaultRangeWordAndSkippedNames) {
  struct Row {
    std::string line1;
    float range, view;
    float isDefault;
  };
  // The listed range drops to a power of two: 100 and 127.9 give 64, while 128 stays. The word
  // DEFAULT starting at position 14 still gives 0; one place further gives -1.
  const Row rows[] = {
      {"DEFAULT view", 100, 64, 0},             // "DEFAULT" at position 1
      {"12345678DEFAULT", 128, 128, 0},          // at position 9
      {"1234567890123DEFAULT", 127.9f, 64, 0},   // at 14
      {"12345678901234DEFAULT", 1, 1, -1},       // at 15
  };
  for (const Row& row : rows) {
    Rig r;
    r.hp.WriteProgramFile("MAPLISTS/MAPLIST.QXT",
                          ListText(row.line1, row.range,
                                   "A.MAP,39,94,80,first\r\n*B.MAP,39,94,80,unused\r\n"
                                   ",39,94,80,no name\r\n"
                                   "D.MAP,38,93,20,second\r\n"));
    r.View(1, 1, 64);
    qxto::LoadMapList(*r.prog);
    EXPECT_FLOAT_EQ(r.eng().SavedViewRange[1], row.view) << row.line1;
    EXPECT_EQ(r.map().MapListIsDefault, row.isDefault) << row.line1;
    // The starred and the nameless line take no entry number, so D.MAP, fourth in the file,
    // becomes entry 2.
    EXPECT_EQ(r.map().MapListLast, 2) << row.line1;
    EXPECT_EQ(basic::RTrim(r.map().MapListName[2]), "D.MAP");
  }
}

TEST(MapList, NoHomePositionTakesTheListView) {
  Rig r;
  // With this flag set, the load moves the view to the list's centre and range, then clears the
  // flag.
  r.eng().NoHomePosition = -1;
  qxto::LoadMapList(*r.prog);
  EXPECT_EQ(r.eng().NoHomePosition, 0);
  EXPECT_FLOAT_EQ(r.eng().MapCenterLat, 38.9f);
  EXPECT_FLOAT_EQ(r.eng().MapCenterLon, 94.6f);
  EXPECT_FLOAT_EQ(r.eng().MapRange, 16);
}

TEST(MapList, MissingListWithAHomeKeepsTheOldList) {
  Rig r;
  r.View(38.9f, 94.6f, 64);
  qxto::LoadMapList(*r.prog);
  // No list has this extension. The load falls back to USA as the extension and leaves the nine
  // entries read before.
  r.eng().MapListExt = "ABC";
  qxto::LoadMapList(*r.prog);
  EXPECT_EQ(r.eng().MapListExt, "USA");
  EXPECT_EQ(r.Text(1, 1, 14), "FILE NOT FOUND");
  EXPECT_EQ(r.map().MapListLast, 9);
  // A centre that rounds to 0,0 is no home.
  Rig z;
  z.View(0.4f, -0.4f, 64);
  z.eng().MapListExt = "ABC";
  EXPECT_THROW(qxto::LoadMapList(*z.prog), pc::EndProgram);
  EXPECT_NE(z.screen().TextDump().find("Can't run without MAPLIST.ABC!"), std::string::npos);
}

TEST(MapList, MissingDirectory) {
  // The last argument keeps the shipped data out, so the program directory has no map directory.
  // The extension then stays as it was, and the list is empty.
  Rig r(pc::Adapter::Ega, false, false);
  r.View(38.9f, 94.6f, 64);
  qxto::LoadMapList(*r.prog);
  EXPECT_NE(r.screen().TextDump().find("Can't find MAP or MAPS directory"), std::string::npos);
  EXPECT_EQ(r.eng().MapListExt, "QXT");
  EXPECT_EQ(r.map().MapListLast, 0);
}

TEST(MapList, CapacityAndWarning) {
  struct Row {
    int lines, kept;
    bool warned;
  };
  // The warning starts at 168 entries, before the limit of 170 is reached: 168 lines are all kept
  // but warned about, and 175 lines lose the last five.
  for (const Row row : {Row{167, 167, false}, Row{168, 168, true}, Row{175, 170, true}}) {
    Rig r;
    std::string body;
    for (int i = 1; i <= row.lines; ++i) body += "M" + std::to_string(i) + ".MAP,39,94,25,x\r\n";
    r.hp.WriteProgramFile("MAPLISTS/MAPLIST.QXT", ListText("list", 64, body));
    r.View(38.9f, 94.6f, 64);
    const double before = r.hp.Clock().Elapsed();
    qxto::LoadMapList(*r.prog);
    EXPECT_EQ(r.map().MapListLast, row.kept) << row.lines;
    EXPECT_EQ(r.Text(12, 25, 28) == "Too many MAPS in MAPLIST.map", row.warned) << row.lines;
    // The warning holds the program for at least 4 seconds on the platform clock; a list without
    // it must load faster.
    EXPECT_EQ(r.hp.Clock().Elapsed() - before >= 4, row.warned) << row.lines;
    EXPECT_EQ(basic::RTrim(r.map().MapListName[static_cast<size_t>(row.kept)]), "M" + std::to_string(row.kept) + ".MAP");
  }
}

TEST(MapChoice, LastCoveringEntryWins) {
  struct Row {
    float lat, lon, range;
    int locked;
    int chosen;
  };
  // 1 the world, 2 a region of 400 mi, 3 and 4 two overlapping 80 mi maps.
  const Row rows[] = {
      {38.9f, 94.6f, 64, -1, 4},   // both 80 mi maps cover; the later wins
      {38.9f, 94.6f, 300, -1, 2},  // too wide for the small maps
      {38.9f, 94.6f, 2000, -1, 1}, // only the world
      {38.9f, 94.6f, 20000, -1, 1},  // nothing covers: entry 1
      {10, 10, 8, -1, 1},
      {38.9f, 94.6f, 64, 2, 7},    // a locked slot keeps the index as it was
  };
  for (const Row& row : rows) {
    Rig r;
    r.hp.WriteProgramFile("MAPLISTS/MAPLIST.QXT",
                          ListText("x", 64,
                                   "W.MAP,0,0,20000,w\r\nR.MAP,38.5,92.5,400,r\r\n"
                                   "A.MAP,39.05,94.55,80,a\r\nB.MAP,39,94.6,80,b\r\n"));
    r.View(row.lat, row.lon, row.range);
    qxto::LoadMapList(*r.prog);
    r.map().LockedSlot = row.locked;
    // Index 7 lies outside the four entries, so finding it afterwards proves that the choice left
    // it alone.
    r.map().CurrentMapIndex = 7;
    qxto::SetCenterCos(*r.prog);
    qxto::ChooseMapIndex(*r.prog);
    EXPECT_EQ(r.map().CurrentMapIndex, row.chosen) << row.lat << " " << row.range;
  }
}

TEST(MapChoice, ListOfUnusedNamesUsesEntryOne) {
  Rig r;
  r.hp.WriteProgramFile("MAPLISTS/MAPLIST.QXT", ListText("x", 64, "*A.MAP,39,94,80,a\r\n*B.MAP,39,94,80,b\r\n"));
  r.View(39, 94, 10);
  qxto::LoadMapList(*r.prog);
  EXPECT_EQ(r.map().MapListLast, 0);
  // Even an empty list moves the index to 1, so an index of 1 does not prove that an entry was
  // loaded.
  r.map().CurrentMapIndex = 5;
  qxto::ChooseMapIndex(*r.prog);
  EXPECT_EQ(r.map().CurrentMapIndex, 1);
}

// Around the demo station the shipped list always picks a map whose lines
// reach every edge of the map area: no half of the screen is left blank,
// from the smallest range to where the world itself is smaller than it.
TEST(ShippedMaps, TheDemoAreaIsCoveredAtEveryRange) {
  Rig r;
  r.View(38.9f, 94.6f, 16);
  qxto::LoadMapList(*r.prog);
  const auto& m = r.map();
  const int bottom = static_cast<int>(r.eng().PromptBoxTop) - 2;
  // Doubling is exact in floating point, so the loop ends on 2048 itself after 15 ranges.
  for (float range = 0.125f; range <= 2048; range *= 2) {
    r.View(38.9f, 94.6f, range);
    qxto::ChooseMap(*r.prog);
    const auto slot = static_cast<size_t>(m.CurrentSlot);
    const std::string name = basic::RTrim(m.MapSlotName[slot]);
    // Without points the extent below would keep its starting values and mean nothing, so the test
    // stops here.
    ASSERT_GT(m.MapSlotPoints[slot], 0) << range;
    // The extent of the map's lines on the screen.
    const float dpd = m.MapSlotScale[slot];
    // The limits start inside out, so the first real point replaces all four.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int i = 1; i <= m.MapSlotPoints[slot]; ++i) {
      const auto k = static_cast<size_t>(i);
      // An x of 0 marks a feature header whose y is a colour, not a place; counting it would
      // stretch the extent falsely.
      if (m.MapPointX[slot][k] == 0) continue;
      basic::Single x = 0, y = 0;
      // West longitude is positive and points count right and down from the origin, so both
      // offsets are subtracted. With origin 39, 95 and 100 points per degree, point 10,7 lies at
      // 38.93, 94.9.
      qxto::Xval(*r.prog, m.MapSlotOriginLon[slot] - m.MapPointX[slot][k] / dpd, x);
      qxto::Yval(*r.prog, m.MapSlotOriginLat[slot] - m.MapPointY[slot][k] / dpd, y);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // Each edge may fall short by 8 pixels: on columns 0 to 639 the lines must reach 8 and 631.
    EXPECT_LE(x0, 8) << name << " at range " << range << " leaves the west blank";
    EXPECT_GE(x1, 631) << name << " at range " << range << " leaves the east blank";
    EXPECT_LE(y0, 8) << name << " at range " << range << " leaves the north blank";
    EXPECT_GE(y1, bottom - 8) << name << " at range " << range << " leaves the south blank";
  }
}

}  // namespace
