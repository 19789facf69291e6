// The reference grids: the Maidenhead locator and grid lines, the range
// rings with distance and bearing from the centre to the cursor, and the
// CAP grid from the shipped SYSTEM\CAPGRID.dat; at several centres and
// ranges, near the poles and across the date line; judged by the
// readouts and by pictures saved under the tests' output folder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mapdisplay/grids.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/rangerings.h"
#include "tests/console_dispatch/rig.h"
#include "tests/mapdisplay_overlays/overlays.h"

namespace consoletest {
namespace {

using overlaytest::PixelsInColour;
using overlaytest::SavePicture;
using overlaytest::View;

constexpr int kMagenta = 5, kBlue = 1, kYellow = 14;


// The cursor moved to a position (the readout written as for a key).
void CursorAt(Rig& r, float lat, float lon) {
  r.map().proj.CursorLat = lat;
  r.map().proj.CursorLon = lon;
  qxto::CursorTo(*r.prog, r.map().proj.CursorPosText);
}

int ColumnCount(Rig& r, int x, int colour) {
  int n = 0;
  for (int y = 0; y < 350; ++y) n += r.screen().Point(x, y) == colour;
  return n;
}
int RowCount(Rig& r, int y, int colour) {
  int n = 0;
  for (int x = 0; x < 640; ++x) n += r.screen().Point(x, y) == colour;
  return n;
}
// The screen column of a longitude and row of a latitude on the map drawn.
int XOf(Rig& r, double lon) {
  float x = 0;
  qxto::Xval(*r.prog, static_cast<float>(lon), x);
  return static_cast<int>(std::lround(x));
}
int YOf(Rig& r, double lat) {
  float y = 0;
  qxto::Yval(*r.prog, static_cast<float>(lat), y);
  return static_cast<int>(std::lround(y));
}

TEST(GridSquare, Locators) {
  struct Row {
    float lat, lon;
    const char* locator;
  };
  const Row rows[] = {
      {38.98f, 76.48f, "FM18sx"},   // the published example
      {38.98f, 78.0f, "FM18ax"},    // exactly on a square's west edge
      {38.9f, 94.6f, "EM28qv"},     // the demo station
      {0, 180, "AJ00aa"},           // the date line, from the west
      {0, -180, "AJ00aa"},          // and from the east
      {0, -179.99f, "RJ90xa"},      // just east of it
      {90, 0, "JR09ax"},            // the north pole is in the last row
      {-90, 0, "JA00aa"},
      {-33.9f, -151.2f, "QF56oc"},  // south and east
  };
  Rig r;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.locator);
    std::string locator;
    qxto::GridSquare(*r.prog, row.lon, row.lat, locator, 0);
    EXPECT_EQ(locator, row.locator);
    EXPECT_EQ(r.Text(4, 2, 9), std::string("GS ") + row.locator);
  }
}

TEST(GridSquare, LinesOnTheEvenSquareAndFieldBoundaries) {
  Rig r;
  View(r, 38.9f, 94.6f, 64);
  std::string locator;
  qxto::GridSquare(*r.prog, 94.6f, 38.9f, locator, 1);
  for (double lon : {94.0, 96.0}) EXPECT_GT(ColumnCount(r, XOf(r, lon), kBlue), 300) << lon;
  EXPECT_LT(ColumnCount(r, XOf(r, 95.0), kBlue), 200) << "odd degrees are inside a square";
  for (double lat : {38.0, 39.0, 40.0}) EXPECT_GT(RowCount(r, YOf(r, lat), kBlue), 500) << lat;
  ASSERT_TRUE(SavePicture(r.screen(), "grid_squares_64"));

  // From range 600 the 20 by 10 degree fields.
  View(r, 38.9f, 94.6f, 1024);
  qxto::GridSquare(*r.prog, 94.6f, 38.9f, locator, 1);
  for (double lon : {80.0, 100.0}) EXPECT_GT(ColumnCount(r, XOf(r, lon), kBlue), 300) << lon;
  EXPECT_GT(RowCount(r, YOf(r, 40.0), kBlue), 500);
  ASSERT_TRUE(SavePicture(r.screen(), "grid_fields_1024"));
}

TEST(GridSquare, AcrossTheDateLineAndNearThePoles) {
  Rig r;
  View(r, 20, 179.5f, 64);
  std::string locator;
  qxto::GridSquare(*r.prog, 179.5f, 20, locator, 1);
  EXPECT_GT(ColumnCount(r, XOf(r, 180.0), kBlue), 300) << "the date line is a square boundary";
  EXPECT_GT(ColumnCount(r, XOf(r, 178.0), kBlue), 300);
  ASSERT_TRUE(SavePicture(r.screen(), "grid_squares_date_line"));
  // Near the pole a degree of longitude is a sliver of a pixel: the lines
  // end where the screen does, however close they fall.
  for (float range : {64.f, 8192.f}) {
    View(r, 89.9f, 94.6f, range);
    qxto::GridSquare(*r.prog, 94.6f, 89.9f, locator, 1);
    EXPECT_GT(PixelsInColour(r.screen(), kBlue), 0) << range;
  }
  View(r, -89.9f, -10, 8192);
  qxto::GridSquare(*r.prog, -10, -89.9f, locator, 1);
  EXPECT_EQ(locator.substr(0, 2), "JA");
}

TEST(RangeRings, DistanceAndBearing) {
  struct Row {
    const char* name;
    double lat1, lon1, lat2, lon2, distance, bearing;
  };
  const Row rows[] = {
      {"due north", 38.9, 94.6, 39.9, 94.6, 60, 0},
      {"due south", 38.9, 94.6, 37.9, 94.6, 60, 180},
      {"coinciding", 38.9, 94.6, 38.9, 94.6, 0, 0},
      {"east", 38.9, 94.6, 38.9, 93.6, 46.7, 89.7},
      {"west", 38.9, 94.6, 38.9, 95.6, 46.7, 270.3},
      {"west across the date line", 0, 179.9, 0, -179.9, 12, 270},
      {"east across the date line", 0, -179.9, 0, 179.9, 12, 90},
      {"over the pole", 89.9, 0, 89.9, 180, 12, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    double distance = -1, bearing = -1;
    qxto::CentreToCursor(row.lat1, row.lon1, row.lat2, row.lon2, distance, bearing);
    EXPECT_NEAR(distance, row.distance, 0.1);
    EXPECT_NEAR(std::fmod(bearing + 360, 360), row.bearing, 0.1);
  }
}

TEST(RangeRings, ReadoutsInEachUnit) {
  struct Row {
    const char* name;
    float dLat, dLon;
    bool metric;
    const char* readout;
  };
  const Row rows[] = {
      {"a degree north", 1, 0, false, "000\xF8" "69.04mi"},
      {"a degree south", -1, 0, false, "180\xF8" "69.04mi"},
      {"at the centre", 0, 0, false, "000\xF8" "0ft"},
      {"a degree north, metric", 1, 0, true, "000\xF8" "111.0km"},
      {"half a nautical mile north, metric", 0.5f / 60, 0, true, "000\xF8" "92"},
      {"about 100 feet north", 0.01645f / 60, 0, false, "000\xF8" "1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig r;
    r.eng().MetricOn = row.metric ? -1 : 0;
    CursorAt(r, 38.9f + row.dLat, 94.6f + row.dLon);
    float d = 0;
    qxto::RR(*r.prog, 0, d);
    EXPECT_EQ(r.Text(4, 2, static_cast<int>(std::string(row.readout).size())), row.readout);
  }
  Rig r;
  r.eng().MetricOn = -1;
  CursorAt(r, 38.9f + 0.5f / 60, 94.6f);
  float d = 0;
  qxto::RR(*r.prog, 0, d);
  EXPECT_EQ(r.Text(4, 6, 7), "925.9m ") << "metres below 1.6 km";
  EXPECT_NEAR(d, 0.5, 0.01) << "the distance returned in nautical miles";
  r.eng().MetricOn = 0;
  CursorAt(r, 38.9f + 0.01645f / 60, 94.6f);
  qxto::RR(*r.prog, 0, d);
  EXPECT_NE(r.Text(4, 2, 12).find("ft"), std::string::npos) << "feet below 0.2 miles";
}

TEST(RangeRings, RingsLinesAndTheirErasing) {
  Rig r;
  View(r, 38.9f, 94.6f, 64);
  auto& s = r.screen();
  const int cy = 175;
  CursorAt(r, 38.9f, 94.4f);  // east of the centre
  float d = 0;
  qxto::RR(*r.prog, 1, d);
  EXPECT_EQ(s.Point(320 + 98, cy), 8) << "ring 2";
  EXPECT_EQ(s.Point(320 - 196, cy), 7) << "ring 4 is lighter";
  EXPECT_EQ(r.Text(26, 39, 3), " 16");
  EXPECT_EQ(r.Text(40, 39, 3), " 64");
  EXPECT_EQ(s.Point(340, cy), kYellow) << "the bearing line, east";
  ASSERT_TRUE(SavePicture(s, "range_rings_64"));

  CursorAt(r, 38.9f, 94.8f);  // now west
  qxto::RR(*r.prog, 0, d);
  EXPECT_EQ(s.Point(340, cy), 0) << "the last bearing line erased";
  EXPECT_EQ(s.Point(300, cy), kYellow);
  EXPECT_EQ(r.Text(4, 2, 4), "270\xF8");

  // Parked off the screen: no line to it, but the bearing and readout.
  CursorAt(r, 38.7f, 94.6f);
  r.map().proj.CursorX = -50;
  const float lastEnd = r.map().proj.RingLineX;
  qxto::RR(*r.prog, 0, d);
  EXPECT_EQ(r.map().proj.RingLineX, lastEnd) << "no line drawn to remember";
  EXPECT_EQ(r.Text(4, 2, 4), "180\xF8");
  EXPECT_EQ(s.Point(320, cy + 20), kYellow) << "the bearing line south";
  EXPECT_NE(s.Point(320 - 25, cy + 5), 7) << "no dotted line towards x = -50";
}

TEST(CapGrid, AutomaticOnlyWhenTheMapListMapIsLargeEnough) {
  Rig r;
  View(r, 38.9f, 94.6f, 16);
  r.eng().CapGridMode = 0;
  const int before = PixelsInColour(r.screen(), kMagenta);
  float small = 64;
  qxto::DrawCapGrid(*r.prog, small);
  EXPECT_EQ(PixelsInColour(r.screen(), kMagenta), before) << "64 / 8 is below the range";
  float large = 128;
  qxto::DrawCapGrid(*r.prog, large);
  EXPECT_GT(PixelsInColour(r.screen(), kMagenta), before + 1000) << "128 / 8 = 16";
  EXPECT_FLOAT_EQ(large, 128) << "the range is not changed";
}

// The shipped table on the demo map: the Kansas City sectional's cells
// around the station, numbered from its north-west corner at 40 N 97 W.
TEST(CapGrid, TheShippedTableOnTheDemoMap) {
  Rig r;
  r.eng().CapGridMode = 1;
  CursorAt(r, 38.9f, 94.6f);
  View(r, 38.9f, 94.6f, 16);
  const std::string screen = r.screen().TextDump();
  // Row 5, column 10 of 28: cell 4 x 28 + 10 = 122; its neighbours east,
  // west and north.
  for (const char* cell : {"122", "123", "121", " 94"}) EXPECT_NE(screen.find(cell), std::string::npos) << cell;
  EXPECT_GT(PixelsInColour(r.screen(), kMagenta), 1000);
  EXPECT_GT(ColumnCount(r, XOf(r, 94.5), kMagenta), 250) << "a cell border, solid";
  ASSERT_TRUE(SavePicture(r.screen(), "cap_grid_16"));

  // Zoomed out past 64 the chart outlines and names instead.
  View(r, 38.9f, 94.6f, 128);
  EXPECT_GT(RowCount(r, YOf(r, 40.0), kYellow), 300) << "the chart's north edge";
  EXPECT_NE(r.screen().TextDump().find("OMA"), std::string::npos) << "the name of the chart north of it";
  ASSERT_TRUE(SavePicture(r.screen(), "cap_grid_charts_128"));

  // At range 2 and below the yellow fine grid.
  View(r, 38.9f, 94.6f, 2);
  EXPECT_GT(PixelsInColour(r.screen(), kYellow), 100);
  ASSERT_TRUE(SavePicture(r.screen(), "cap_grid_fine_2"));
}

TEST(CapGrid, OutsideEveryChartAndWithoutTheTable) {
  {
    Rig r;
    r.eng().CapGridMode = 1;
    CursorAt(r, 50, 94.6f);  // north of every chart
    View(r, 38.9f, 94.6f, 16);
    const std::string screen = r.screen().TextDump();
    EXPECT_EQ(screen.find("122"), std::string::npos) << "no cell numbers";
    EXPECT_GT(PixelsInColour(r.screen(), kMagenta), 1000) << "the lines still";
  }
  {
    Rig r(false, false);
    std::filesystem::remove(r.hp.ProgramPath("SYSTEM/CAPGRID.dat"));
    qxto::Startup(*r.prog, "/N");
    r.eng().CapGridMode = 1;
    r.map().CapGridLoaded = 0;  // read again on this redraw
    CursorAt(r, 38.9f, 94.6f);
    View(r, 38.9f, 94.6f, 16);
    EXPECT_NE(r.screen().TextDump().find("NotFnd"), std::string::npos) << "the file-not-found mark";
    EXPECT_EQ(r.map().CapGridLoaded, -1) << "not asked for again";
    EXPECT_EQ(r.screen().TextDump().find("122"), std::string::npos);
    EXPECT_GT(PixelsInColour(r.screen(), kMagenta), 1000);
  }
}

TEST(CapGrid, NearThePolesAndAcrossTheDateLine) {
  Rig r;
  r.eng().CapGridMode = 1;
  for (float lat : {89.9f, -89.9f}) {
    View(r, lat, 94.6f, 16);
    EXPECT_GT(PixelsInColour(r.screen(), kMagenta), 0) << lat;
  }
  View(r, 52, 179.9f, 16);
  EXPECT_GT(ColumnCount(r, XOf(r, 180.0), kMagenta), 250) << "a cell border on the date line";
  ASSERT_TRUE(SavePicture(r.screen(), "cap_grid_date_line"));
}

}  // namespace
}  // namespace consoletest
