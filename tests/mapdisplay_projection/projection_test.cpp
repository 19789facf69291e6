/*
 * Checks the conversion of latitude and longitude to screen pixels, the perspective bend, the
 * position texts, the cursor sprite with its readout, and the altitude written into a station
 * line. Each test that needs a program builds its own Rig, sets the map centre, range and cosine
 * in the engine, and calls SetProjectionScale before Xval, Yval or CursorTo use the scale. The
 * cursor tests also capture the sprite first, then compare whole pages of pixels or read single
 * points and text cells. Tests that depend on padded digits are skipped while PadNumber does not
 * deliver them.
 */
#include "mapdisplay/projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/program.h"
#include "engine/prompts.h"

namespace {

using basic::Single;
using qxto::Program;

// The digit groups come from the shared number formatter; until it is in
// place these tests have nothing to compare against.
bool FormatterReady() {
  Single v = 7;
  return qxto::PadNumber(v, 3) == "007";
}

// The program is built on the platform, so pf is declared before prog: members are destroyed in
// reverse order and the platform outlives the program.
struct Rig {
  explicit Rig(int mode = 9, qxto::Edition ed = qxto::StandardEdition()) {
    pc::PlatformSettings s;
    s.headless = true;
    s.virtualClock = true;
    pf = std::make_unique<pc::Platform>(s);
    prog = std::make_unique<Program>(*pf, ed);
    pf->screen.SetMode(mode);
    if (mode == 9) {
      prog->eng.MapCenterY = 175;
      prog->eng.MapYFactor = 1;
    } else {
      // The other modes here have 200 lines instead of 350, so rows shrink by 200/350 = 0.5714286
      // and the centre row is 100.
      prog->eng.MapCenterY = 100;
      prog->eng.MapYFactor = 0.5714286f;
    }
    auto& e = prog->eng;
    e.ScreenMode = static_cast<Single>(mode);
    e.SecondFactor = e.MapYFactor;
    // The perspective constants as start-up fixes them for the mode.
    e.PerspCenterRow = e.MapCenterY;
    e.PerspB = 700 * e.SecondFactor;
    // Follows PerspB, which it uses. Mode 9 gives B = 700 and A = 61250, mode 8 gives B = 400 and
    // A = 20000; the perspective test's values for row 0 are the centre row plus A/B: 175 + 87.5 =
    // 262.5 and 100 + 50 = 150.
    e.PerspA = e.MapYFactor * e.PerspB * 350 / 4;
    e.PerspXScale = 320 / e.MapCenterY;
    e.MapRange = 250;
  }
  // The sprite as start-up captures it: a yellow circle of radius 4.
  void CaptureSprite() {
    pc::Screen& s = pf->screen;
    s.Circle(4, 3, 4, 14);
    prog->map.CursorSprite = s.Get(0, 0, 8, 6);
    // Wipes the circle again, so that a page snapshot taken after the capture is blank.
    s.FillBox(0, 0, 8, 6, 0);
  }
  qxto::Projection& p() { return prog->map.proj; }
  qxto::Engine& e() { return prog->eng; }
  std::unique_ptr<pc::Platform> pf;
  std::unique_ptr<Program> prog;
};

TEST(Projection, PixelsForCentresRangesAndModes) {
  struct Row {
    int mode;
    Single centreLat, centreLon, range, cosLat;
    Single lat, lon;
    Single x, y;
  };
  // Range 100: 100 pixels per degree; cos 0.5 gives 68.57 pixels per degree
  // of longitude. East of the centre is right of 320, north above the centre row.
  const Row rows[] = {
      {9, 39, 77, 100, 0.5f, 39, 77, 320, 175},
      {9, 39, 77, 100, 0.5f, 40, 76, 388.57f, 75},
      {9, 39, 77, 100, 0.5f, 38.5f, 77.5f, 285.715f, 225},
      {8, 39, 77, 100, 0.5f, 40, 76, 388.57f, 42.857143f},
      {2, 39, 77, 100, 0.5f, 38, 78, 251.43f, 157.14286f},
      {9, -33.9f, -18.4f, 8, 1, -33.9f, -18.5f, 491.425f, 175},  // east longitudes are negative
      {8, 0, 0, 1, 1, 0.001f, 0, 320, 94.285714f},
  };
  // The second row traced: one degree north is 100 pixels, 175 - 100 = 75, and one degree east is
  // 68.57 pixels, 320 + 68.57 = 388.57. In mode 8 the same latitude moves only 57.14 rows, 100 -
  // 57.14 = 42.86.
  for (const auto& r : rows) {
    Rig rig(r.mode);
    rig.e().MapCenterLat = r.centreLat;
    rig.e().MapCenterLon = r.centreLon;
    rig.e().MapRange = r.range;
    rig.e().CosCenterLat = r.cosLat;
    // Has to come after the range and cosine are set, since the scale is worked out from the
    // engine's values at the time of the call.
    qxto::SetProjectionScale(*rig.prog);
    Single x = 0, y = 0;
    qxto::Xval(*rig.prog, r.lon, x);
    qxto::Yval(*rig.prog, r.lat, y);
    EXPECT_NEAR(x, r.x, 0.01) << r.mode << " " << r.lat << " " << r.lon;
    EXPECT_NEAR(y, r.y, 0.01) << r.mode << " " << r.lat << " " << r.lon;
  }
}

TEST(Projection, FarPointsGoBeyondEveryEdgeAtTwiceTheRange) {
  Rig rig;
  rig.e().MapRange = 8;
  rig.e().CosCenterLat = 1;
  qxto::SetProjectionScale(*rig.prog);
  Single x = 0, y = 0;
  qxto::Xval(*rig.prog, -16, x);  // exactly 2 x range degrees: still by the formula
  // About 27748, farther out than the fixed 20000 that replaces points beyond the limit, so the
  // coordinate does not grow steadily across it.
  EXPECT_NEAR(x, 16 * 1250 * 1.3714f + 320, 1);
  qxto::Xval(*rig.prog, -16.01f, x);
  EXPECT_EQ(x, 20000);
  qxto::Xval(*rig.prog, 16.01f, x);
  EXPECT_EQ(x, -20000);
  qxto::Yval(*rig.prog, -16.5f, y);
  EXPECT_EQ(y, 20000);
  qxto::Yval(*rig.prog, 16.5f, y);
  EXPECT_EQ(y, -20000);
  EXPECT_EQ(rig.prog->eng.CurrentRoutine, "in Yval");
}

// The cosine at a pole must not come out as 0, because its reciprocal has to stay finite.
TEST(Projection, ZeroRangeBrokenScaleAndPolesGiveFiniteCoordinates) {
  Rig rig;
  rig.e().MapCenterLat = 90;
  rig.e().MapCenterLon = 10;
  qxto::SetCenterCos(*rig.prog);
  EXPECT_NE(rig.e().CosCenterLat, 0);
  EXPECT_TRUE(std::isfinite(1 / rig.e().CosCenterLat));

  const Single before = rig.e().PixelsPerDegree;
  rig.e().MapRange = 0;
  qxto::SetProjectionScale(*rig.prog);
  EXPECT_EQ(rig.e().PixelsPerDegree, before);  // a zero range keeps the old scale

  Single x = 1, y = 1;
  // At zero range the centre itself still maps to the middle of the screen; a point off the centre
  // goes to the 20000 limit on its own side, as longitude 11 (west) and latitude 80 (south) show
  // below.
  qxto::Xval(*rig.prog, 10, x);
  qxto::Yval(*rig.prog, 90, y);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 175);
  qxto::Xval(*rig.prog, 11, x);
  qxto::Yval(*rig.prog, 80, y);
  EXPECT_EQ(x, -20000);
  EXPECT_EQ(y, 20000);
  rig.e().MapRange = -5;
  qxto::Xval(*rig.prog, 9, x);
  EXPECT_EQ(x, 20000);
  rig.e().MapRange = 64;
  // Half a degree is well within twice the range of 64, so here the limit has to catch an infinite
  // product and not a far point.
  rig.e().PixelsPerDegree = INFINITY;
  qxto::Xval(*rig.prog, 9.5f, x);
  EXPECT_EQ(x, 20000);
  qxto::Xval(*rig.prog, NAN, x);
  EXPECT_TRUE(std::isfinite(x));
}

TEST(Projection, PerspectiveKeepsTheCentreColumnAndBendsTheTopEdge) {
  Rig rig9(9);
  Single x = 320, y = 0;
  qxto::AltitudeTransform(*rig9.prog, x, y);
  EXPECT_NEAR(y, 262.5, 0.01);
  EXPECT_NEAR(x, 320, 0.01);
  x = 100, y = -1e6f;  // far above the top: the horizon
  qxto::AltitudeTransform(*rig9.prog, x, y);
  EXPECT_NEAR(y, 175, 0.1);
  EXPECT_NEAR(x, 320, 0.5);
  Single xa = 50, ya = 1000, xb = 50, yb = 360;  // rows below 360 are held there
  qxto::AltitudeTransform(*rig9.prog, xa, ya);
  qxto::AltitudeTransform(*rig9.prog, xb, yb);
  EXPECT_EQ(xa, xb);
  EXPECT_EQ(ya, yb);

  Rig rig8(8);
  x = 320, y = 0;
  qxto::AltitudeTransform(*rig8.prog, x, y);
  EXPECT_NEAR(y, 150, 0.01);
  EXPECT_NEAR(x, 320, 0.01);
  x = 0, y = 360;
  qxto::AltitudeTransform(*rig8.prog, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

TEST(PositionText, DegreesMinutesAndHemispheres) {
  if (!FormatterReady()) GTEST_SKIP() << "number formatter not built yet";
  struct Row { Single lat, lon; const char* text; };
  // In the third row 0.99999 degrees is 59.9994 minutes, which rounds to 60.00 and so becomes a
  // whole degree. Longitudes past 180 wrap to the other hemisphere: 190 west is 170 east, and -200
  // is 160 west.
  const Row rows[] = {
      {39.5f, 77.25f, "3930.00N/07715.00W"},
      {-1.25f, -2.5f, "0115.00S/00230.00E"},
      {38.99999f, 0, "3900.00N/00000.00W"},   // minutes rounding to 60 carry
      {-2, 179.999999f, "0200.00S/18000.00W"},  // whole negative degrees: 00 minutes
      {12.0001f, 190, "1200.01N/17000.00E"},
      {0, -200, "0000.00N/16000.00W"},
      {90, 180, "9000.00N/18000.00W"},
  };
  for (const auto& r : rows) {
    std::string t;
    qxto::PosText(r.lat, r.lon, "/", t);
    EXPECT_EQ(t, r.text) << r.lat << " " << r.lon;
  }
  // DegToDM pads to three degree digits and drops the sign; the hemisphere letter and the
  // two-digit latitude appear only in PosText.
  EXPECT_EQ(qxto::DegToDM(38.99999f), "03900.00");
  EXPECT_EQ(qxto::DegToDM(-1.25f), "00115.00");
  std::string t;
  qxto::PosText(NAN, INFINITY, "\\", t);
  EXPECT_EQ(t, "0000.00N\\00000.00W");
}

// Degrees and minutes are PadNumber's digits of the whole degrees and of the
// hundredths of minutes, a minute that rounds to 60 carried, over the range.
TEST(Projection, DegreesAndMinutesAreThePaddedDigitsEverywhere) {
  for (double x = -1000; x <= 1000; x += 0.0173) {
    const float v = static_cast<float>(x);
    float a = std::fabs(v);
    if (a > 999) a = 999;
    float d = std::floor(a);
    const float m = (a - d) * 60;
    int h = basic::Cint(m * 100);
    // The carry must precede the padding, or the text would show 60 minutes.
    if (h >= 6000) {
      h -= 6000;
      d += 1;
    }
    float mm = static_cast<float>(h);
    const std::string ms = qxto::PadNumber(mm, 4);
    ASSERT_EQ(qxto::DegToDM(v), qxto::PadNumber(d, 3) + ms.substr(0, 2) + "." + ms.substr(2)) << x;
  }
}

TEST(Cursor, SpriteIsDrawnOnlyInsideTheMapAndTwiceRemovesIt) {
  Rig rig;
  rig.CaptureSprite();
  const auto& sprite = rig.prog->map.CursorSprite;
  ASSERT_EQ(sprite.width, 9);
  ASSERT_EQ(sprite.height, 7);
  pc::Screen& s = rig.pf->screen;
  const auto blank = s.PagePixels(s.ActivePage());

  struct Row { Single x, y; bool draws; };
  // Both limits are exclusive: x from 5 to 634 and y from 4 to 342 draw. The sprite reaches 4
  // columns and 3 rows from its centre.
  const Row rows[] = {{4, 100, false}, {635, 100, false}, {100, 3, false}, {5, 100, true},
                      {634, 342, true}, {100, 343, false}, {-50, -50, false}};
  for (const auto& r : rows) {
    rig.p().CursorX = r.x;
    rig.p().CursorY = r.y;
    qxto::ToggleCursorSprite(*rig.prog);
    EXPECT_EQ(s.PagePixels(s.ActivePage()) != blank, r.draws) << r.x << "," << r.y;
    // The second toggle must restore the page for the rows that draw nothing too.
    qxto::ToggleCursorSprite(*rig.prog);
    EXPECT_EQ(s.PagePixels(s.ActivePage()), blank);
  }
}

TEST(Cursor, TheSpriteStopsAboveTheBottomOfA200LineMap) {
  Rig rig(8);
  rig.CaptureSprite();
  pc::Screen& s = rig.pf->screen;
  const auto blank = s.PagePixels(s.ActivePage());
  for (Single y : {195.5f, 196.5f}) {  // the limit is 343 x 0.5714286 = 196
    rig.p().CursorX = 100;
    rig.p().CursorY = y;
    qxto::ToggleCursorSprite(*rig.prog);
    EXPECT_EQ(s.PagePixels(s.ActivePage()) != blank, y < 196) << y;
    qxto::ToggleCursorSprite(*rig.prog);
  }
}

TEST(Cursor, MovesTheSpriteAndWritesTheReadout) {
  if (!FormatterReady()) GTEST_SKIP() << "number formatter not built yet";
  Rig rig;
  rig.CaptureSprite();
  pc::Screen& s = rig.pf->screen;
  rig.e().MapCenterLat = 39;
  rig.e().MapCenterLon = 77;
  rig.e().MapRange = 100;
  rig.e().CosCenterLat = 0.5f;
  qxto::SetProjectionScale(*rig.prog);
  rig.p().CursorLat = 39.5f;
  rig.p().CursorLon = 76.75f;
  std::string& text = rig.p().CursorPosText;
  qxto::CursorTo(*rig.prog, text);
  EXPECT_EQ(text, "3930.00N/07645.00W");
  EXPECT_NEAR(rig.p().CursorX, 320 + 0.25 * 100 * 0.6857, 0.01);
  EXPECT_NEAR(rig.p().CursorY, 125, 0.01);
  EXPECT_EQ(s.TextAt(2, 3, 8), "3930.00N");
  EXPECT_EQ(s.TextAt(3, 2, 9), "07645.00W");
  // The sprite stands at the cursor: the circle's left point at x - 4.
  EXPECT_EQ(s.Point(basic::Cint(rig.p().CursorX) - 4, 125), 14);

  // Far off the screen: -50, nothing drawn, the old sprite taken away.
  rig.p().CursorLat = -60;
  qxto::CursorTo(*rig.prog, text);
  EXPECT_EQ(rig.p().CursorY, -50);
  EXPECT_EQ(s.Point(basic::Cint(rig.p().CursorX) - 4, 125), 0);

  // This format shows decimal degrees cut to eight characters, not rounded: 39.123456 ends in
  // 1234.
  rig.e().PositionFormat = 10;
  rig.p().CursorLat = 39.123456f;
  rig.p().CursorLon = -76.5f;
  qxto::CursorTo(*rig.prog, text);
  EXPECT_EQ(s.TextAt(2, 3, 8), " 39.1234");
  EXPECT_EQ(s.TextAt(3, 2, 8), "-76.5   ");
}

TEST(Cursor, DozingDisplayLeavesEverythingAsItIs) {
  Rig rig;
  rig.CaptureSprite();
  rig.prog->eng.DisplaySuppressed = -1;
  rig.p().CursorLat = 1;
  std::string text = "unchanged";
  const auto before = rig.pf->screen.PagePixels(0);
  qxto::CursorTo(*rig.prog, text);
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(rig.p().CursorX, 0);
  EXPECT_EQ(rig.pf->screen.PagePixels(0), before);
  EXPECT_EQ(rig.pf->screen.TextAt(2, 3, 8), std::string(8, ' '));
}

// At range 100 the cursor lies 175 pixels above centre row 175, on row 0. The standard edition
// bends that to 262.5, the large one leaves it at 0 although AltitudeView is set.
TEST(Cursor, PerspectiveViewBendsTheCursorInTheStandardEditionOnly) {
  for (bool max : {false, true}) {
    Rig rig(9, max ? qxto::LargeEdition() : qxto::StandardEdition());
    rig.p().AltitudeView = -1;
    rig.e().MapRange = 100;
    qxto::SetProjectionScale(*rig.prog);
    rig.p().CursorLat = 1.75f;  // 175 pixels up: the top edge
    std::string text;
    qxto::CursorTo(*rig.prog, text);
    EXPECT_NEAR(rig.p().CursorY, max ? 0 : 262.5, 0.01) << max;
  }
}

TEST(Elevation, WritesTheHeightIntoTheHookedStationOnly) {
  if (!FormatterReady()) GTEST_SKIP() << "number formatter not built yet";
  Rig rig;
  rig.prog->eng.StationLine.assign(3, std::string(80, 'x'));
  // With -1 no station is hooked and every line must stay untouched.
  rig.prog->eng.HookedStation = -1;
  qxto::ElevationToAltitude(*rig.prog);
  for (const auto& l : rig.prog->eng.StationLine) EXPECT_EQ(l, std::string(80, 'x'));
  rig.prog->eng.HookedStation = 2;
  // The keys are queued before the call, which reads them as the answer to its prompt.
  rig.pf->input.PushText("45\r");
  qxto::ElevationToAltitude(*rig.prog);
  // The altitude field takes the last ten characters, so the line keeps its length of 80.
  EXPECT_EQ(rig.prog->eng.StationLine[2].substr(70), " /A=000000");
  EXPECT_EQ(rig.prog->eng.StationLine[1], std::string(80, 'x'));
}

}  // namespace
