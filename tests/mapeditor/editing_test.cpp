#include "editor_fixture.h"

namespace {

using gridly_test::EditorTest;
using mapfile::MapPoint;
using P = std::vector<MapPoint>;

TEST_F(EditorTest, NewMapHoldsOnlyTheTerminator) {
  NewMap();
  EXPECT_EQ(Points(), (P{{}, {0, 0}}));
  EXPECT_EQ(ed.map.data.featureNames, (std::vector<std::string>{"", "Labels follow"}));
  EXPECT_FLOAT_EQ(ed.map.H().MapRange(), 125);
  EXPECT_FLOAT_EQ(ed.view.Zoom, 64);
  EXPECT_NEAR(ed.map.H().MapCentreLat(), 39 - 2.0833, 1e-3);
  EXPECT_NEAR(ed.map.H().MapCentreLong(), 95 - 3.15, 1e-4);
  EXPECT_EQ(ed.map.H().comment[2], "Pixels per degree");
  EXPECT_EQ(ed.map.H().formatLine, "NEW Map made by GRIDLY...");
  EXPECT_TRUE(ed.map.MapName.empty());
  EXPECT_EQ(ed.loop.Mode, "MAP");
}

TEST_F(EditorTest, AddInsertDeleteMoveKillAndRecolour) {
  NewMap();
  // EDIT-New at the cursor: name, colour, first point.
  Mouse(300, 150);
  Keys("EN" "road\r" "4\r");
  const MapPoint a = UnitsAt(300, 150);
  EXPECT_EQ(Points(), (P{{}, {0, 4}, a, {0, 0}}));
  EXPECT_EQ(ed.map.data.featureNames, (std::vector<std::string>{"", "ROAD", "Labels follow"}));
  EXPECT_EQ(ed.map.CurrentPoint, 2);
  // EDIT-Add, then the right mouse button adds one more.
  Mouse(340, 150);
  Keys("EA");
  const MapPoint b = UnitsAt(340, 150);
  Mouse(360, 170, 2);
  const MapPoint c = UnitsAt(360, 170);
  EXPECT_EQ(Points(), (P{{}, {0, 4}, a, b, c, {0, 0}}));
  EXPECT_EQ(ed.map.CurrentPoint, 4);
  // ENTER selects the nearest point; EDIT-Add then inserts behind it.
  Mouse(301, 151);
  Keys("\r");
  EXPECT_EQ(ed.map.CurrentPoint, 2);
  EXPECT_EQ(ed.map.CurrentFeature, 1);
  Mouse(320, 140);
  Keys("EA");
  const MapPoint d = UnitsAt(320, 140);
  EXPECT_EQ(Points(), (P{{}, {0, 4}, a, d, b, c, {0, 0}}));
  // EDIT-Delete removes the current point.
  ASSERT_EQ(ed.map.CurrentPoint, 3);
  Keys("ED");
  EXPECT_EQ(Points(), (P{{}, {0, 4}, a, b, c, {0, 0}}));
  // EDIT-Move puts the current point under the cursor.
  Mouse(341, 151);
  Keys("\r");
  ASSERT_EQ(ed.map.CurrentPoint, 3);
  Mouse(345, 120);
  Keys("EM");
  const MapPoint e = UnitsAt(345, 120);
  EXPECT_EQ(Points(), (P{{}, {0, 4}, a, e, c, {0, 0}}));
  // EDIT-Color and F11 recolour the feature; each counts.
  int changes = ed.map.ChangeCount;
  Keys("EC" "12\r");
  EXPECT_EQ(Points()[1], (MapPoint{0, 12}));
  EXPECT_EQ(ed.map.ChangeCount, changes + 1);
  Key(pc::key::Extended(133));
  EXPECT_EQ(Points()[1], (MapPoint{0, 11}));
  EXPECT_EQ(ed.map.ChangeCount, changes + 2);
  // A refused colour changes nothing.
  Keys("EC" "16\r");
  EXPECT_EQ(Points()[1], (MapPoint{0, 11}));
  // A second feature by hotkey F4, then EDIT-Kill of the first one.
  Mouse(200, 250);
  Key(pc::key::Extended(62));
  const MapPoint f = UnitsAt(200, 250);
  EXPECT_EQ(Points(), (P{{}, {0, 11}, a, e, c, {0, 4}, f, {0, 0}}));
  EXPECT_EQ(ed.map.data.featureNames,
            (std::vector<std::string>{"", "ROAD", "Red Rd", "Labels follow"}));
  Mouse(300, 150);
  Keys("\r");
  ASSERT_EQ(ed.map.CurrentFeature, 1);
  changes = ed.map.ChangeCount;
  Keys("EK");
  EXPECT_EQ(Points(), (P{{}, {0, 4}, f, {0, 0}}));
  EXPECT_EQ(ed.map.data.featureNames, (std::vector<std::string>{"", "Red Rd", "Labels follow"}));
  EXPECT_EQ(ed.map.ChangeCount, changes + 1);
}

TEST_F(EditorTest, DeletingDownToOnePointRemovesTheFeature) {
  NewMap();
  Mouse(300, 150);
  Keys("EN" "a\r" "4\r");
  Mouse(340, 150);
  Keys("EA");
  Mouse(200, 200);
  Keys("EN" "b\r" "7\r");
  const MapPoint b1 = UnitsAt(200, 200);
  Mouse(301, 150);
  Keys("\r");
  ASSERT_EQ(ed.map.CurrentPoint, 2);
  Keys("ED");
  EXPECT_EQ(Points(), (P{{}, {0, 7}, b1, {0, 0}}));
  EXPECT_EQ(ed.map.data.featureNames, (std::vector<std::string>{"", "B", "Labels follow"}));
  // The only point of a one-point feature leaves an empty header.
  Keys("ED");
  EXPECT_EQ(Points(), (P{{}, {0, 7}, {0, 0}}));
}

TEST_F(EditorTest, SplitClearsTheOnePointFeatureItLeaves) {
  NewMap();
  Mouse(300, 150);
  Keys("EN" "a\r" "4\r");
  const MapPoint a = UnitsAt(300, 150);
  Mouse(340, 150);
  Keys("EA");
  const MapPoint b = UnitsAt(340, 150);
  Mouse(380, 150);
  Keys("EA");
  const MapPoint c = UnitsAt(380, 150);
  Mouse(341, 150);
  Keys("\r");
  Keys("ES");
  EXPECT_EQ(Points(), (P{{}, {0, 4}, a, b, {0, 14}, b, c, {0, 0}}));
  EXPECT_EQ(ed.map.data.featureNames,
            (std::vector<std::string>{"", "A", "A", "Labels follow"}));
  Mouse(301, 150);
  Keys("\r");
  Keys("ES");
  EXPECT_EQ(Points(), (P{{}, {0, 14}, a, b, {0, 14}, b, c, {0, 0}}));
  EXPECT_EQ(ed.map.data.featureNames.size(), 4u);
}

TEST_F(EditorTest, PointAtTheOriginLineIsRefused) {
  NewMap();
  // Put the cursor where map X is 0: over the origin's meridian.
  ed.view.CursorLong = 95;
  ed.view.CursorLat = 37;
  gridly::ShowCursor(ed);
  Keys("EN" "x\r" "4\r");
  EXPECT_EQ(Points(), (P{{}, {0, 0}}));
  EXPECT_NE(Row(41).find("X=0!!!"), std::string::npos);
}

TEST_F(EditorTest, WalkingFeaturesAndTheEditLock) {
  NewMap();
  Mouse(300, 150);
  Keys("EN" "a\r" "4\r");
  Mouse(340, 150);
  Keys("EA");
  Mouse(200, 200);
  Keys("EN" "b\r" "7\r");
  Mouse(220, 200);
  Keys("EA");
  Keys("1");
  EXPECT_EQ(ed.map.CurrentPoint, 2);
  Keys("N");
  EXPECT_EQ(ed.map.CurrentPoint, 5);
  EXPECT_EQ(ed.map.CurrentFeature, 2);
  Keys("N");  // on the last feature: the last point, with a beep
  EXPECT_EQ(ed.map.CurrentPoint, 6);
  Keys("P");
  EXPECT_EQ(ed.map.CurrentPoint, 3);
  Keys("P");  // first feature: back to record 2
  EXPECT_EQ(ed.map.CurrentPoint, 2);
  Keys("++");
  EXPECT_EQ(ed.map.CurrentPoint, 5);  // the header is stepped over
  Keys("-");
  EXPECT_EQ(ed.map.CurrentPoint, 3);
  // Under the lock, L unlocks instead of opening the LABEL menu, and A adds.
  Keys("EL");
  EXPECT_TRUE(ed.opt.EditLock);
  Mouse(360, 150);
  Keys("A");
  EXPECT_EQ(ed.map.PointCount(), 8);
  EXPECT_NE(Row(43).find("*** EDIT IS LOCKED ON ***"), std::string::npos);
  Keys("L");
  EXPECT_FALSE(ed.opt.EditLock);
}

TEST_F(EditorTest, EveryMapChangeCountsForTheSaveQuestion) {
  NewMap();
  Mouse(300, 150);
  Keys("EN" "a\r" "4\r");
  Mouse(340, 150);
  Keys("EA");
  int c = ed.map.ChangeCount;
  Keys("CA" "4\r" "12\r");  // CHANGE-All-colors
  EXPECT_EQ(Points()[1].y, 12);
  EXPECT_EQ(ed.map.ChangeCount, ++c);
  Mouse(330, 160);
  Keys("LA" "Kansas City\r" "16\r");  // a label keeps its case
  ASSERT_EQ(ed.map.LabelCount(), 1);
  EXPECT_EQ(ed.map.data.labels[1].text, "Kansas City");
  EXPECT_FLOAT_EQ(ed.map.data.labels[1].range, 16);
  EXPECT_EQ(ed.map.ChangeCount, ++c);
  Keys("LU");  // the label under the cursor upper-cased
  EXPECT_EQ(ed.map.data.labels[1].text, "KANSAS CITY");
  EXPECT_EQ(ed.map.ChangeCount, ++c);
  Keys("L*");
  EXPECT_FLOAT_EQ(ed.map.data.labels[1].range, 32);
  EXPECT_EQ(ed.map.ChangeCount, ++c);
  Keys("LK");
  EXPECT_EQ(ed.map.LabelCount(), 0);
  EXPECT_EQ(ed.map.ChangeCount, ++c);
  // The save question names the count with no blank before TIMES.
  pf.input.PushText("QY");
  try {
    Drain();
  } catch (const pc::EndProgram&) {
  }
  EXPECT_NE(Row(43).find("**** MAP HAS BEEN MODIFIED " + std::to_string(c) +
                         "TIMES BUT NOT SAVED!!!  SAVE NOW? (Y) ? _"),
            std::string::npos)
      << Row(43);
}

TEST_F(EditorTest, QuitWithNoChangesEnds) {
  NewMap();
  EXPECT_THROW(Keys("QY"), pc::EndProgram);
}

TEST_F(EditorTest, QuitAnsweredNStays) {
  NewMap();
  Keys("QN");
  EXPECT_EQ(ed.loop.Mode, "MAP");
}

}  // namespace
