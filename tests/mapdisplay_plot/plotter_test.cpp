#include "mapdisplay/plotter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/presenter.h"

#include "rig.h"

namespace {

using basic::Single;
using plotrig::Line;
using plotrig::Rig;

// Draws row 1 holding `rec`; returns shown.
Single Plot(Rig& rig, const std::string& rec, int mode = 0, int dfsIndex = 0, const std::string& filter = "") {
  rig.e().StationLine[1] = rec;
  rig.e().StationCount = 1;
  Single shown = 7;
  qxto::DrwUnit(*rig.prog, 0, 1, filter, dfsIndex, mode, shown);
  return shown;
}

int LabelRow(Rig& rig, const std::string& text) {
  for (int r = 1; r <= 25; ++r)
    if (rig.s().TextRow(r).find(text) != std::string::npos) return r;
  return 0;
}

// Kansas City: 39N 94.5W is the map centre.
const std::string kCar = Line("K0CAR-9", ' ', '!', "251200z", "3900.00N", '/', "09430.00W", '>', "090/030");

TEST(Plotter, StationOnTheMapWithItsLabel) {
  Rig rig;
  EXPECT_EQ(Plot(rig, kCar), -1);
  EXPECT_NEAR(rig.prog->map.plot.PlotX, 320, 0.5);
  EXPECT_NEAR(rig.prog->map.plot.PlotY, 175, 0.5);
  // A moving "!" report turns from light grey to 11 under dead reckoning.
  EXPECT_GT(rig.Count(305, 165, 335, 185, 11), 20);
  EXPECT_EQ(LabelRow(rig, "K0CAR-9"), 13);
  EXPECT_EQ(rig.e().CurrentRoutine, "indocalls");
}

TEST(Plotter, OffTheMapReportsNotShown) {
  Rig rig;
  const std::string far = Line("K0FAR", ' ', '!', "251200z", "4500.00N", '/', "09430.00W", '>');
  EXPECT_EQ(Plot(rig, far), 0);
  EXPECT_EQ(rig.Ink(0, 0, 639, 349), 0);
  // No position: shown, but nothing drawn.
  Rig zero;
  const std::string none = Line("K0ZERO", ' ', '!', "251200z", "0000.00N", '/', "09430.00W", '>');
  zero.View(0.2f, 94.5f, 64);
  EXPECT_EQ(Plot(zero, none), -1);
  EXPECT_EQ(zero.Ink(0, 0, 639, 349), 0);
  // A row outside the table is off the map, never a crash.
  Single shown = 7;
  qxto::DrwUnit(*rig.prog, 0, 100000, "", 0, 0, shown);
  EXPECT_EQ(shown, 0);
}

// With no range nothing is near enough the centre, without the position
// read; an area is still drawn, and the next station read as before.
TEST(Plotter, NoRangeLeavesAllButAreasOffTheMap) {
  Rig rig;
  rig.View(39, 94.5f, 0);
  EXPECT_EQ(Plot(rig, kCar), 0);
  EXPECT_EQ(rig.Ink(0, 0, 639, 349), 0);
  const std::string area = Line("AREA1", ' ', '!', "251200z", "3900.00N", '\\', "09430.00W", 'l', "101/101");
  EXPECT_EQ(Plot(rig, area), -1);
  Rig near;
  near.View(39, 94.5f, 0);
  EXPECT_EQ(Plot(near, kCar), 0);
  near.View(39, 94.5f, 64);
  EXPECT_EQ(Plot(near, kCar), -1);
  EXPECT_NEAR(near.prog->map.plot.PlotX, 320, 0.5);
  EXPECT_NEAR(near.prog->map.plot.PlotY, 175, 0.5);
}

TEST(Plotter, AmbiguousPositionIsACircle) {
  const std::string amb = Line("K0AMB", ' ', '!', "251200z", "3900.00N", '/', "09430.00W", '-');
  Rig near;
  near.View(39, 94.5f, 4);
  EXPECT_EQ(Plot(near, amb), -1);
  // 1 mile at range 4 is 2500 / 51 = 49 pixels; the centre lies within it.
  const auto& pl = near.prog->map.plot;
  EXPECT_LT(std::fabs(pl.PlotX - 320), 25);
  EXPECT_LT(std::fabs(pl.PlotY - 175), 25);
  const int cx = basic::Cint(pl.PlotX), cy = basic::Cint(pl.PlotY);
  EXPECT_GT(near.Count(cx - 51, cy - 1, cx - 47, cy + 1, 7), 0);  // the label covers the right side
  EXPECT_EQ(near.Count(basic::Cint(pl.PlotX) - 8, basic::Cint(pl.PlotY) - 8, basic::Cint(pl.PlotX) + 8,
                       basic::Cint(pl.PlotY) + 8, 7),
            0);  // no house figure
  Rig wide;
  wide.View(39, 94.5f, 8);
  Plot(wide, amb);
  EXPECT_NEAR(wide.prog->map.plot.PlotX, 320, 0.5);
  EXPECT_GT(wide.Count(310, 165, 330, 185, 7), 10);
}

TEST(Plotter, AcrossTheDateLine) {
  Rig rig;
  rig.View(0.5f, -179, 256);  // centred at 179 E
  const std::string rec = Line("KH0DL", ' ', '!', "251200z", "0030.00N", '/', "17900.00W", '-');
  EXPECT_EQ(Plot(rig, rec), -1);
  // Two degrees east of the centre, not 358 west.
  const auto& e = rig.e();
  EXPECT_NEAR(rig.prog->map.plot.PlotX, 320 + 2 * e.PixelsPerDegree * e.LonScaleFactor, 1);
}

TEST(Plotter, OldReportFadesAndItsIgateMarkExpires) {
  Rig rig;
  rig.e().FadeTime = 80;
  rig.e().WarMode = 0;
  std::string rec = Line("K0OLD", 'I', '!', "251030z", "3900.00N", '/', "09430.00W", '>', "090/030");
  EXPECT_EQ(Plot(rig, rec), -1);
  EXPECT_GT(rig.Count(300, 160, 340, 190, 8), 10);
  EXPECT_EQ(rig.Count(300, 160, 340, 190, 7), 0);
  EXPECT_EQ(rig.Count(0, 0, 639, 349, 15), 0);  // no course vector
  EXPECT_EQ(LabelRow(rig, "K0OLD"), 0);
  EXPECT_EQ(rig.e().StationLine[1][9], ' ');
  // Objects and own objects never fade.
  for (char type : {'*', '+'}) {
    Rig obj;
    obj.e().FadeTime = 80;
    Plot(obj, Line("OBJ", ' ', type, "230000z", "3900.00N", '/', "09430.00W", '-'));
    EXPECT_EQ(obj.Count(300, 160, 340, 190, 8), 0) << type;
    EXPECT_NE(LabelRow(obj, "OBJ"), 0) << type;
  }
}

TEST(Plotter, MovingStationWithDeadReckoningAndVector) {
  Rig rig;
  rig.e().DrOn = -1;
  rig.e().FadeTime = 0;
  const std::string rec = Line("K0CAR-9", ' ', '@', "251000z", "3900.00N", '/', "09430.00W", '>', "090/030");
  Plot(rig, rec);
  const auto& e = rig.e();
  const auto& pl = rig.prog->map.plot;
  // 30 knots for 2 hours: 60 miles (one degree of latitude) east.
  const double dx = 1 / e.CosCenterLat * e.PixelsPerDegree * e.LonScaleFactor;
  EXPECT_NEAR(pl.PlotX, 320 + dx, 1);
  EXPECT_NEAR(pl.PlotY, 175, 1);
  EXPECT_GT(rig.Count(317, 172, 323, 178, 15), 3);    // the white ring at the report
  EXPECT_EQ(rig.s().Point(basic::Cint(320 + dx / 2), 175), 7);  // the grey trail
  // The vector runs east from the new point, LOG(32) x 9 pixels long.
  EXPECT_NEAR(pl.LeaderX - pl.PlotX, std::log(32.0) * 9 / e.CosCenterLat, 0.5);
  EXPECT_NEAR(pl.LeaderY, pl.PlotY, 0.5);
  // At range 16 (60 >= 2 x range) it stays at the report.
  Rig tight;
  tight.e().DrOn = -1;
  tight.e().FadeTime = 0;
  tight.View(39, 94.5f, 16);
  Plot(tight, rec);
  EXPECT_NEAR(tight.prog->map.plot.PlotX, 320, 0.5);
  // Dead reckoning off: no trail either.
  Rig off;
  off.e().DrOn = 0;
  off.e().FadeTime = 0;
  Plot(off, rec);
  EXPECT_NEAR(off.prog->map.plot.PlotX, 320, 0.5);
}

TEST(Plotter, ReplayStepErasesThePreviousVector) {
  Rig rig;
  Plot(rig, kCar);
  const auto lead = rig.prog->map.plot;
  ASSERT_GT(lead.LeaderX - lead.PlotX, 10);
  rig.e().StationLine[1] = Line("K0CAR-9", ' ', '!', "251200z", "3910.00N", '/', "09430.00W", '-');
  Single mark = 1, shown = 0;
  qxto::DrwUnit(*rig.prog, mark, 1, "", 0, 0, shown);
  EXPECT_EQ(rig.s().Point(basic::Cint(lead.LeaderX) - 1, 175), 0);
  EXPECT_GT(rig.Count(300, 130, 340, 160, 11), 10);  // the replay colour
}

TEST(Plotter, StormCirclesRightOfTrack) {
  Rig rig;
  const std::string rec =
      Line("STORM", ' ', '*', "251200z", "3900.00N", '/', "09430.00W", '@', "000/060/HC >020 &040");
  Plot(rig, rec);
  const auto& e = rig.e();
  // Course 0 and 60 knots: the centre 51.6 miles east of the track.
  const double cx = 320 + 0.86 * 60 / 60 / e.CosCenterLat * e.PixelsPerDegree * e.LonScaleFactor;
  const int r12 = basic::Cint(20 * e.PixelsPerDegree / 51), r14 = basic::Cint(40 * e.PixelsPerDegree / 51);
  EXPECT_EQ(rig.s().Point(basic::Cint(cx) + r12, 175), 12);
  EXPECT_EQ(rig.s().Point(basic::Cint(cx) + r14, 175), 14);
  EXPECT_GT(rig.Count(305, 165, 335, 185, 12), 5);  // the storm figure in 12
}

TEST(Plotter, DfBearingLines) {
  const auto df = [](const std::string& nrq) {
    return Line("K0DF", ' ', '!', "251200z", "3900.00N", '/', "09430.00W", '\\', "000/000/090/" + nrq);
  };
  // Quality 8: solid yellow, 2^8 = 256 miles capped at 8 x range.
  Rig solid;
  solid.View(39, 94.5f, 16);
  Plot(solid, df("988"));
  EXPECT_EQ(solid.s().Point(400, 175), 14);
  EXPECT_EQ(solid.s().Point(401, 175), 14);
  // Quality 1: the pattern 3, mostly gaps.
  Rig dotted;
  dotted.View(39, 94.5f, 16);
  Plot(dotted, df("981"));
  EXPECT_LT(dotted.Count(350, 175, 600, 175, 14), 40);
  EXPECT_GT(dotted.Count(350, 175, 600, 175, 14), 5);
  // Headings off: no line.
  Rig off;
  off.prog->map.plot.HeadingsOn = 0;
  Plot(off, df("988"));
  EXPECT_EQ(off.Count(350, 175, 600, 175, 14), 0);
}

TEST(Plotter, DfsPlotFillsCircleWithStrengthColour) {
  Rig rig;
  rig.prog->map.plot.PlotMode = 2;
  Plot(rig, Line("K0DFS", ' ', '!', "251200z", "3900.00N", '/', "09430.00W", '-', "DFS2360"), 0, 3);
  EXPECT_EQ(rig.s().Point(320, 175), 7);
  EXPECT_EQ(rig.s().Point(330, 170), 7);
  EXPECT_GT(rig.Count(0, 0, 639, 349, 7), 2000);  // 10.6 miles: 32 pixels
  EXPECT_EQ(rig.prog->map.plot.PlotMode, 2);
}

TEST(Plotter, StationsSouthOfTheMapAreClippedAtItsLowerEdge) {
  Rig rig;
  rig.e().PromptBoxTop = 14 * (25 - 3);  // the status line's box starts here
  const int edge = qxto::MapBottomPixel(rig.e());
  ASSERT_EQ(edge, 306);
  // Inside the on-map test, but just below the map's lower edge.
  std::string minutes;
  for (int m = 59; m >= 0 && minutes.empty(); --m) {
    Single y = 0;
    qxto::Yval(*rig.prog, 38 + m / 60.0f, y);
    if (y > edge + 1) minutes = (m < 10 ? "0" : "") + std::to_string(m);
  }
  ASSERT_FALSE(minutes.empty());
  const std::string south = Line("K0SOUTH", 'I', '!', "251200z", "38" + minutes + ".00N", '/', "09430.00W", '#');
  EXPECT_EQ(Plot(rig, south), -1);
  ASSERT_GT(rig.prog->map.plot.PlotY, edge);
  EXPECT_EQ(rig.Ink(0, edge + 1, 639, 349), 0) << "nothing over the status rows";
  EXPECT_GT(rig.Ink(0, 0, 639, edge), 0) << "its circle above the edge is drawn";
  // Everything drawn afterwards has the whole screen again.
  rig.s().Line(0, 340, 639, 340, 15);
  EXPECT_EQ(rig.s().Point(10, 340), 15);
}

TEST(Plotter, IgateCircleAndWarCircles) {
  Rig rig;
  Single shown = 0, mark = 0;
  rig.e().StationLine[1] = Line("K0GATE", 'I', '!', "251200z", "3900.00N", '/', "09430.00W", '#');
  qxto::DrwUnit(*rig.prog, mark, 1, "", 0, 0, shown);
  EXPECT_NEAR(mark, 7.9, 0.05);  // PHG5130 by default
  const int r = basic::Cint(mark * rig.e().PixelsPerDegree / 51);
  EXPECT_NE(rig.s().Point(320 + r, 175), 0);
  // The hooked station in war mode: its WAR radii, the second in 12.
  Rig war;
  war.e().WarMode = -1;
  war.e().HookedStation = 1;
  war.e().StationLine[1] = Line("K0WAR", ' ', '!', "251200z", "3900.00N", '/', "09430.00W", '-', "WAR1005");
  qxto::DrwUnit(*war.prog, mark, 1, "", 0, 0, shown);
  EXPECT_EQ(mark, 10);
  EXPECT_EQ(war.s().Point(320 + basic::Cint(5 * war.e().PixelsPerDegree / 51), 175), 12);
}

TEST(Plotter, FilterHidesAllButFlagged) {
  Rig rig;
  EXPECT_EQ(Plot(rig, kCar, 0, 0, "DoW"), -1);  // on the map, but filtered out
  EXPECT_EQ(rig.Ink(0, 0, 639, 349), 0);
  Rig flagged;
  std::string rec = kCar;
  rec[9] = 'T';
  Plot(flagged, rec, 0, 0, "DoW");
  EXPECT_GT(flagged.Ink(300, 160, 340, 190), 10);
}

TEST(Plotter, DimmedPreviousPlaceAndKilledStation) {
  Rig rig;
  Plot(rig, kCar, 2);
  EXPECT_GT(rig.Count(305, 165, 335, 185, 1), 20);
  // A killed report is dark grey; object symbols keep their label.
  Rig killed;
  Plot(killed, Line("K0DEAD", ' ', '-', "251200z", "3900.00N", '/', "09430.00W", '-'));
  EXPECT_GT(killed.Count(305, 165, 335, 185, 8), 10);
}

TEST(Plotter, StationColours) {
  const struct {
    char flag, type;
    const char* zor;
    Single colour;
  } rows[] = {{'A', '*', "    ", 12}, {' ', '@', "    ", 15}, {' ', '=', "    ", 15}, {' ', '*', "    ", 13},
              {' ', '[', "    ", 7},  {' ', '!', "    ", 7},  {' ', '_', "    ", 1},  {' ', '+', "    ", 14},
              {' ', '-', "    ", 8},  {' ', '?', "    ", 12}, {' ', '!', "/M7/", 12}, {' ', '!', "/M6/", 4},
              {' ', '!', "/M5/", 14}, {' ', '!', "/M4/", 6}};
  for (const auto& r : rows) {
    std::string rec = Line("K0C", r.flag, r.type, "251200z", "3900.00N", '/', "09430.00W", '>');
    rec.replace(50, 4, r.zor);
    Single c = 0;
    qxto::StationColour(rec, c);
    EXPECT_EQ(c, r.colour) << r.flag << r.type << r.zor;
  }
}

TEST(Plotter, AgeHours) {
  const struct {
    const char* utc;
    const char* stamp;  // columns 11-18
    Single tz, dst, hours;
  } rows[] = {
      {"010100z", "!312300z", 0, 0, 2},  // wraps across the month  {"251200z", "!251030z", 0, 0, 1.5f}, {"281200z", "!251200z", 0, 0, 48},
      {"251200z", "!251300z", 0, 0, 0},  {"251200z", "!251030x", 0, 0, 0},    {"251200z", "!113000h", 0, 0, 0.5f},
      {"251200z", "!250500/", -6, 0, 1}, {"251200z", "!250600/", -6, -1, 1},
  };
  for (const auto& r : rows) {
    Rig rig;
    rig.e().UtcStamp = r.utc;
    rig.e().TimeZone = r.tz;
    rig.e().DstOn = r.dst;
    Single h = -1;
    qxto::AgeHours(*rig.prog, r.stamp, h);
    EXPECT_NEAR(h, r.hours, 0.01) << r.utc << " " << r.stamp;
  }
}

TEST(Plotter, AllStationsAndLinks) {
  Rig rig;
  auto& e = rig.e();
  e.StationLine[0] = Line("N0ME", ' ', '!', "251200z", "3900.00N", '/', "09430.00W", '-');
  e.StationLine[1] = Line("K0TWO", ' ', '!', "251200z", "3910.00N", '/', "09420.00W", '-');
  e.StationLine[2] = Line("K0FAR", ' ', '!', "251200z", "4500.00N", '/', "09420.00W", '-');
  e.StationCount = 2;
  qxto::PlotAllStations(*rig.prog);
  EXPECT_NE(LabelRow(rig, "N0ME"), 0);
  EXPECT_NE(LabelRow(rig, "K0TWO"), 0);
  EXPECT_EQ(LabelRow(rig, "K0FAR"), 0);
  rig.s().Cls();
  e.LinkFrom = 0;
  e.LinkTo = 1;
  qxto::LinkStations(*rig.prog);
  EXPECT_EQ(rig.s().Point(320, 175), 15);
  // A waypoint without a position: a white ring at the first station.
  rig.s().Cls();
  e.StationLine[2] = Line("K0WPT", ' ', '!', "251200z", "0000.00N", '/', "09420.00W", '/');
  qxto::LinkStations(*rig.prog, 0, 2);
  EXPECT_EQ(rig.s().Point(335, 175), 15);
  EXPECT_EQ(rig.s().Point(320, 175), 0);
  rig.s().Cls();
  e.LinkTo = -1;
  qxto::LinkStations(*rig.prog);
  EXPECT_EQ(rig.Ink(0, 0, 639, 349), 0);
}

}  // namespace

namespace {

TEST(Plotter, SceneAsPicture) {
  // A map page of the plotter's cases, saved for a look.
  Rig rig;
  auto& e = rig.e();
  e.FadeTime = 80;
  e.DrOn = -1;
  const std::string rows[] = {
      Line("N0ME", ' ', '@', "251200z", "3900.00N", '/', "09430.00W", '-', "PHG5130"),
      Line("K0CAR-9", ' ', '@', "251130z", "3910.00N", '/', "09500.00W", '>', "045/040"),
      Line("K0OLD", 'I', '!', "250900z", "3840.00N", '/', "09400.00W", '>', "090/030"),
      Line("WX1", ' ', '_', "251200z", "3920.00N", '/', "09410.00W", '_'),
      Line("DIGI", 'I', '!', "251200z", "3850.00N", '\\', "09450.00W", '#', "PHG7460"),
      Line("OBJ1", ' ', '*', "241200z", "3835.00N", '/', "09520.00W", '!'),
      Line("GONE", ' ', '-', "251200z", "3925.00N", '/', "09530.00W", '-'),
      Line("STORM", ' ', '*', "251200z", "3830.00N", '/', "09340.00W", '@', "000/030/HC >020 &040"),
      Line("K0DF", ' ', '!', "251200z", "3905.00N", '/', "09350.00W", '\\', "000/000/250/986"),
      Line("PLANE", ' ', '@', "251200z", "3930.00N", '/', "09440.00W", '^', "135/250/A=012000"),
  };
  int n = 0;
  for (const auto& r : rows) e.StationLine[static_cast<size_t>(n++)] = r;
  e.StationCount = static_cast<Single>(n - 1);
  qxto::PlotAllStations(*rig.prog);
  const auto dir = std::filesystem::path(QXTO_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(pc::SavePng(rig.s(), (dir / "plotter_scene.png").string()));
  EXPECT_EQ(e.StationLine[2][9], ' ');  // the old IGate lost its mark
  EXPECT_EQ(e.StationLine[4][9], 'I');
}

}  // namespace

namespace {

TEST(Plotter, SignpostAreaAltitudeAndOwnHeading) {
  // A signpost at range 16: its text between braces, centred on the board.
  Rig sign;
  sign.View(39, 94.5f, 16);
  Plot(sign, Line("SIGN", ' ', '*', "251200z", "3900.00N", '\\', "09430.00W", 'm', "{55}"));
  EXPECT_NEAR(sign.prog->map.plot.PlotX, 320 - 12, 0.5);
  EXPECT_NE(sign.s().TextRow(13).find("55"), std::string::npos);
  EXPECT_EQ(sign.s().TextRow(13).find("SIGN"), std::string::npos);
  // Beyond range 32 no signpost text.
  Rig wide;
  Plot(wide, Line("SIGN", ' ', '*', "251200z", "3900.00N", '\\', "09430.00W", 'm', "{55}"));
  EXPECT_EQ(wide.s().TextRow(13).find("55"), std::string::npos);

  // An area object: shape 3 (a triangle), tint 1, its corner to the north-west.
  Rig area;
  EXPECT_EQ(Plot(area, Line("AREA", ' ', '*', "251200z", "3900.00N", '\\', "09430.00W", 'l', "310/120")), -1);
  EXPECT_GT(area.Count(250, 150, 370, 180, 1), 60);
  // Its centre may lie off the map and it is still shown.
  Rig offArea;
  EXPECT_EQ(Plot(offArea, Line("AREA", ' ', '*', "251200z", "4500.00N", '\\', "09430.00W", 'l', "310/120")), -1);

  // The perspective view stands a plane on a stalk 12000 ft tall.
  Rig alt;
  auto& e = alt.e();
  e.FadeTime = 0;
  e.DrOn = 0;
  e.PerspCenterRow = 175;
  e.PerspB = 700;
  e.PerspA = 700 * 350 / 4;
  e.PerspXScale = 320.0f / 175;
  alt.prog->map.proj.AltitudeView = -1;
  Plot(alt, Line("PLANE", ' ', '@', "251200z", "3900.00N", '/', "09430.00W", '\'', "135/250/A=012000"));
  const double stalk = 12000.0 / (10000 * 64) * 292 * 8;
  EXPECT_NEAR(alt.prog->map.plot.PlotY, 292 - stalk, 0.5);
  EXPECT_GT(alt.Count(0, 0, 639, 349, 7), 10);  // the grey stalk

  // The own station's vector follows the vehicle heading.
  Rig own;
  own.prog->map.plot.VehicleHeading = 180;
  own.e().StationLine[0] = Line("N0ME", ' ', '@', "251200z", "3900.00N", '/', "09430.00W", '>', "000/020");
  Single shown = 0;
  qxto::DrwUnit(*own.prog, 0, 0, "", 0, 0, shown);
  EXPECT_NEAR(own.prog->map.plot.LeaderY - own.prog->map.plot.PlotY, std::log(22.0) * 9, 0.5);
  EXPECT_NEAR(own.prog->map.plot.LeaderX, own.prog->map.plot.PlotX, 0.5);
}

}  // namespace

namespace {

TEST(Plotter, WeatherAndDigipeaterColours) {
  const struct {
    char table, code;
    int colour;
  } rows[] = {{'/', '_', 9}, {'\\', '_', 9}, {'W', '_', 10}, {'N', 'W', 10}, {'S', '#', 10}, {'/', '#', 7}};
  for (const auto& r : rows) {
    Rig rig;
    Plot(rig, Line("K0WX", ' ', '!', "251200z", "3900.00N", r.table, "09430.00W", r.code));
    EXPECT_GT(rig.Count(305, 165, 335, 185, r.colour), 8) << r.table << r.code;
  }
}

TEST(Plotter, CirclesByPlotMode) {
  const std::string dfs = Line("K0DFS", ' ', '!', "251200z", "3900.00N", '/', "09430.00W", '-', "DFS2360");
  const std::string phg = Line("K0PHG", ' ', '!', "251200z", "3900.00N", '/', "09430.00W", '-', "PHG5130");
  Rig after;
  after.prog->map.plot.PlotMode = 3;  // after the DF plots: no DFS circles
  Single mark = 0, shown = 0;
  after.e().StationLine[1] = dfs;
  qxto::DrwUnit(*after.prog, mark, 1, "", 0, 0, shown);
  EXPECT_EQ(after.Count(0, 0, 639, 349, 7), after.Count(290, 150, 350, 200, 7));
  Rig mobiles;
  mobiles.prog->map.plot.PlotMode = 99;
  mobiles.e().StationLine[1] = phg;
  mark = 0;  // a non-zero mark would draw in the replay colour
  qxto::DrwUnit(*mobiles.prog, mark, 1, "", 0, 0, shown);
  EXPECT_NEAR(mark, 3.95, 0.05);
  const int r = basic::Cint(mark * mobiles.e().PixelsPerDegree / 51);
  EXPECT_GT(mobiles.Count(320 - r - 1, 174, 320 - r + 1, 176, 7), 0);
}

}  // namespace
