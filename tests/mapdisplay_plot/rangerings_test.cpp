// The range rings and the distance and bearing from the map centre to the
// cursor.
#include <gtest/gtest.h>

#include <cmath>

#include "mapdisplay/projection.h"
#include "mapdisplay/rangerings.h"
#include "rig.h"

namespace {

using basic::Single;
using plotrig::Rig;

const std::string kDegree = basic::Chr(248);

TEST(RangeRings, DistanceBearingAndReadout) {
  const struct {
    float lat, lon;  // cursor
    bool metric;
    double nautical, bearing;
    const char* readout;
  } rows[] = {
      {38.8f, 94.5f, false, 12, 180, "180~13.80mi"},   // due south
      {39.2f, 94.5f, false, 12, 0, "000~13.80mi"},     // due north
      {39.0f, 94.5f, false, 0, 0, "000~0ft"},          // at the centre
      {39.0f, 94.0f, false, 23.3, 90, "090~26.82mi"},  // east: longitudes are positive west
      {39.0f, 95.0f, false, 23.3, 270, "270~26.82mi"},
      // Half a mile, in metres; the formula's own constant makes it 7 m short.
      {39.0f, 94.5f + 0.5f / 60 / 0.777f, true, 0.5, 270, "270~919.0m "},
      {39.0f, 94.5f + 0.1f / 60 / 0.777f, false, 0.1, 270, "270~584.2ft"},
  };
  for (const auto& r : rows) {
    Rig rig;
    rig.e().MetricOn = r.metric ? -1 : 0;
    auto& p = rig.prog->map.proj;
    p.CursorLat = r.lat;
    p.CursorLon = r.lon;
    Single d = -1;
    qxto::RR(*rig.prog, 0, d);
    EXPECT_NEAR(d, r.nautical, 0.1) << r.readout;
    double dist = 0, bearing = 0;
    qxto::CentreToCursor(39, 94.5, r.lat, r.lon, dist, bearing);
    EXPECT_NEAR(bearing, r.bearing, 0.5) << r.readout;
    std::string want = r.readout;
    want.replace(want.find('~'), 1, kDegree);
    EXPECT_EQ(rig.s().TextAt(4, 2, static_cast<int>(want.size())), want);
  }
}

TEST(RangeRings, RingsWithTheirDistancesAndTheCursorLines) {
  Rig rig;  // range 64, centre row 175
  auto& p = rig.prog->map.proj;
  p.CursorLat = 38.8f;
  p.CursorLon = 94.5f;
  Xval(*rig.prog, p.CursorLon, p.CursorX);
  Yval(*rig.prog, p.CursorLat, p.CursorY);
  Single d = 0;
  qxto::RR(*rig.prog, 1, d);
  // Ring n at n quarters of the range, its distance printed below the centre.
  const double k = rig.e().PixelsPerDegree;
  for (int n = 1; n <= 4; ++n) {
    const int r = static_cast<int>(std::lround(n * k * 64 / 204));
    EXPECT_EQ(rig.s().Point(320 - r, 175), n == 4 ? 7 : 8) << n;
    EXPECT_EQ(basic::Trim(rig.s().TextAt(basic::Cint((n * 36 + 175) / 14.0), 39, 4)), std::to_string(16 * n)) << n;
  }
  // The dotted line goes to the cursor below the centre; the bearing line
  // (a quarter of the range due south) is yellow.
  EXPECT_EQ(p.RingLineY, p.CursorY);
  EXPECT_NEAR(p.BearingEndX, 320, 0.5);
  EXPECT_GT(p.BearingEndY, 175);
  EXPECT_EQ(rig.s().Point(320, 180), 14);

  // The next call erases both lines; a cursor parked off the screen gets
  // no dotted line, but the bearing line and the readout still come.
  p.CursorX = p.CursorY = -50;
  p.CursorLat = 39.2f;
  const Single oldRingY = p.RingLineY;
  qxto::RR(*rig.prog, 0, d);
  EXPECT_EQ(p.RingLineY, oldRingY);
  EXPECT_NE(rig.s().Point(320, 180), 14);
  EXPECT_EQ(rig.s().TextAt(4, 2, 3), "000");
}

}  // namespace
