// Fade points and their bisectors, and the DFS reports drawn by strength.
#include <gtest/gtest.h>

#include <string>

#include "console/dfplots.h"
#include "engine/program.h"
#include "mapdisplay/projection.h"
#include "tests/support/console_rig.h"

namespace {

using basic::Left;
using basic::Single;
using testsupport::ConsoleRig;

std::string NewPoint(ConsoleRig& rig, const std::string& answer, const std::string& pos = "3854.00N/09436.00W") {
  rig.Keys(answer);
  std::string line;
  qxto::AddFadePoint(*rig, pos, line);
  return line;
}

TEST(FadePoints, NamesByConfigurationAndNumber) {
  ConsoleRig rig;
  const std::string first = NewPoint(rig, "\r");
  EXPECT_EQ(first, basic::Fixed("(ALL)A1   +251200z3854.00N/09436.00W/Fade point", 80));
  EXPECT_EQ(Left(NewPoint(rig, "N"), 9), "(ALL)A2  ");
  EXPECT_EQ(Left(NewPoint(rig, "Y"), 9), "(ALL)B1  ");
  // Past 9 the number runs on from 0.
  for (int i = 2; i <= 9; ++i) NewPoint(rig, "N");
  EXPECT_EQ(Left(NewPoint(rig, "N"), 9), "(ALL)B0  ");
  // After Z comes A again.
  rig.prog->con.fade.FadeConfig = 25;
  EXPECT_EQ(Left(NewPoint(rig, "Y"), 9), "(ALL)A1  ");
}

TEST(FadePoints, NamesInUseAreSkipped) {
  ConsoleRig rig;
  rig.AddRow("(ALL)A2   +251200z3854.00N/09436.00W/Fade point");
  EXPECT_EQ(Left(NewPoint(rig, "N"), 9), "(ALL)A1  ");
  EXPECT_EQ(Left(NewPoint(rig, "N"), 9), "(ALL)A3  ");
  // All ten of a configuration in use: the next configuration.
  ConsoleRig full;
  for (int i = 0; i <= 9; ++i) full.AddRow("(ALL)A" + std::to_string(i) + "   +251200z3854.00N/09436.00W/Fade point");
  EXPECT_EQ(Left(NewPoint(full, "N"), 9), "(ALL)B1  ");
}

struct Bisectors : ::testing::Test {
  Bisectors() { rig.s().Cls(); }
  // A fade point where a screen point lies.
  void PointAt(const std::string& name, double lat, double lon) {
    std::string pos;
    qxto::PosText(static_cast<Single>(lat), static_cast<Single>(lon), "/", pos);
    rig.AddRow(basic::Fixed(name, 10) + "+251200z" + pos + "/Fade point");
  }
  ConsoleRig rig;
};

TEST_F(Bisectors, APairGetsItsLineAndBisector) {
  // Two points on one latitude: the joining line is level, its bisector
  // runs north-south through the midpoint.
  PointAt("(ALL)A1", 38.9, 94.8);
  PointAt("(ALL)A2", 38.9, 94.4);
  qxto::PlotFadeBisectors(*rig);
  Single x1 = 0, x2 = 0, y = 0;
  qxto::Xval(*rig, 94.8f, x1);
  qxto::Xval(*rig, 94.4f, x2);
  qxto::Yval(*rig, 38.9f, y);
  const int mx = static_cast<int>((x1 + x2) / 2), my = static_cast<int>(y);
  EXPECT_GT(rig.Count(static_cast<int>(x1) + 10, my - 1, static_cast<int>(x2) - 10, my + 1, 1), 10);
  EXPECT_GT(rig.Count(mx - 2, my - 100, mx + 2, my - 20, 15), 20);  // dashed, north of it
  EXPECT_GT(rig.Count(mx - 2, my + 20, mx + 2, my + 100, 15), 20);
  EXPECT_EQ(rig.Count(mx + 20, my - 100, mx + 100, my - 20, 15), 0);
}

TEST_F(Bisectors, PointsInOneColumnGetALevelBisector) {
  PointAt("(ALL)A1", 39.1, 94.6);
  PointAt("(ALL)A2", 38.7, 94.6);
  qxto::PlotFadeBisectors(*rig);
  Single x = 0, y1 = 0, y2 = 0;
  qxto::Xval(*rig, 94.6f, x);
  qxto::Yval(*rig, 39.1f, y1);
  qxto::Yval(*rig, 38.7f, y2);
  const int mx = static_cast<int>(x), my = static_cast<int>((y1 + y2) / 2);
  EXPECT_GT(rig.Count(mx + 20, my - 1, mx + 150, my + 1, 15), 30);
  EXPECT_GT(rig.Count(mx - 150, my - 1, mx - 20, my + 1, 15), 30);
}

TEST_F(Bisectors, OnlyPointsOfOneConfigurationArePaired) {
  PointAt("(ALL)A1", 38.9, 94.8);
  PointAt("(ALL)B1", 38.9, 94.4);
  PointAt("(XYZ)A2", 38.9, 94.4);
  PointAt("W0ABC", 38.9, 94.8);
  qxto::PlotFadeBisectors(*rig);
  EXPECT_EQ(rig.Count(0, 0, 639, 349, 15) + rig.Count(0, 0, 639, 349, 1), 0);
}

TEST(DfsPlot, ByStrengthAndMode) {
  struct Case {
    Single mode;
    bool notHeard, heard;
  };
  for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{-1, true, true}}) {
    ConsoleRig rig;
    rig.AddRow("W0NOT     @251200z3900.00N/09440.00W\\DFS0130/       /");
    rig.AddRow("W0HRD     @251200z3848.00N/09448.00W\\DFS5130/       /");
    rig.AddRow("W0BAD     @251200z3830.00N/09406.00W\\DFSx130/       /");
    rig.s().Cls();
    qxto::PlotDfsReports(*rig, c.mode);
    EXPECT_EQ(rig.prog->map.plot.PlotMode, 3);
    // Pixels of a colour (-1: any but the background) around a place.
    auto at = [&](float lat, float lon, int colour) {
      Single x = 0, y = 0;
      qxto::Xval(*rig, lon, x);
      qxto::Yval(*rig, lat, y);
      const int cx = static_cast<int>(x), cy = static_cast<int>(y);
      if (colour >= 0) return rig.Count(cx - 25, cy - 25, cx + 25, cy + 25, colour);
      return (51 * 51) - rig.Count(cx - 25, cy - 25, cx + 25, cy + 25, 0);
    };
    // Strength 0 fills dark grey (8), strength 5 light cyan (11).
    EXPECT_EQ(at(39.0f, 94.667f, 8) > 20, c.notHeard) << c.mode;
    EXPECT_EQ(at(38.8f, 94.8f, 11) > 20, c.heard) << c.mode;
    EXPECT_EQ(at(38.5f, 94.1f, -1), 0) << c.mode;  // a strength that is no digit
  }
}

}  // namespace
