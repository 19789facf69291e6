#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "helpers.h"
#include "platform/screen.h"

using screentest::CountSet;
using screentest::Row;

namespace {
constexpr double kPi = std::numbers::pi;
}

TEST(Line, StylePatternStartsWithBit15AndStaysAnchoredWhenClipped) {
  struct Case {
    int x1, x2;
    uint16_t style;
    const char* row;  // pixels 0..19 of row 5
  } cases[] = {
      {0, 19, 0xFFFF, "####################"},
      {0, 19, 0xCCCC, "##..##..##..##..##.."},
      {0, 19, 0xF0F0, "####....####....####"},
      {0, 19, 0x00FF, "........########...."},
      {0, 19, 0x8000, "#...............#..."},
      {-2, 19, 0xCCCC, "..##..##..##..##..##"},  // the dashes begin off the screen
      {19, 0, 0xF000, "####............####"},   // drawn from its first point
  };
  for (const auto& c : cases) {
    pc::Screen s;
    s.Line(c.x1, 5, c.x2, 5, 15, c.style);
    EXPECT_EQ(Row(s, 5, 0, 20), c.row) << c.x1 << " " << std::hex << c.style;
  }
}

TEST(Line, BresenhamPixelsAreTheSameInBothDirectionsAndTheEndBecomesThePen) {
  pc::Screen a, b;
  a.Line(0, 0, 5, 2, 15);
  b.Line(5, 2, 0, 0, 15);
  EXPECT_EQ(Row(a, 0, 0, 6), "##....");
  EXPECT_EQ(Row(a, 1, 0, 6), "..##..");
  EXPECT_EQ(Row(a, 2, 0, 6), "....##");
  for (int y = 0; y < 3; ++y) EXPECT_EQ(Row(a, y, 0, 6), Row(b, y, 0, 6));
  EXPECT_EQ(a.PenX(), 5);
  EXPECT_EQ(a.PenY(), 2);
  EXPECT_EQ(b.PenX(), 0);
}

TEST(Line, FarEndsAreClippedQuicklyAndExactly) {
  pc::Screen s;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i) s.Line(-20000, 100, 20000, 100, 4);
  s.Line(-20000, -20000, 20000, 20000, 2);
  s.Line(20000, 5, 20001, 6, 1);  // wholly off the screen
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  EXPECT_EQ(s.Point(0, 100), 4);
  EXPECT_EQ(s.Point(639, 100), 4);
  EXPECT_EQ(s.Point(200, 200), 2);
  EXPECT_EQ(s.Point(349, 349), 2);
  EXPECT_EQ(s.PenX(), 20001);  // the pen may stand off the screen
}

TEST(Box, OutlineAndFillAreClippedAndLeaveThePenAtTheSecondCorner) {
  pc::Screen s;
  s.Box(2, 1, 6, 3, 12);
  EXPECT_EQ(Row(s, 1, 0, 9), "..#####..");
  EXPECT_EQ(Row(s, 2, 0, 9), "..#...#..");
  EXPECT_EQ(Row(s, 3, 0, 9), "..#####..");
  EXPECT_EQ(s.PenX(), 6);
  EXPECT_EQ(s.PenY(), 3);
  s.FillBox(630, 340, 700, 400, 9);
  EXPECT_EQ(s.Point(639, 349), 9);
  EXPECT_EQ(s.Point(629, 349), 0);
  s.FillBox(-5, -5, -1, -1, 9);  // nothing to draw, nothing fails
  EXPECT_EQ(s.Point(0, 0), 0);
}

TEST(Circle, DefaultAspectFollowsTheMode) {
  pc::Screen s;
  EXPECT_NEAR(s.DefaultAspect(), 0.7292, 1e-4);
  s.Circle(100, 100, 10, 14);
  // 10 pixels across, 7 up and down: round on the 4:3 picture.
  EXPECT_EQ(s.Point(110, 100), 14);
  EXPECT_EQ(s.Point(90, 100), 14);
  EXPECT_EQ(s.Point(100, 93), 14);
  EXPECT_EQ(s.Point(100, 107), 14);
  EXPECT_EQ(s.Point(100, 92), 0);
  EXPECT_EQ(s.Point(111, 100), 0);
  EXPECT_EQ(s.Point(100, 100), 0);
  EXPECT_EQ(s.PenX(), 100);
  EXPECT_EQ(s.PenY(), 100);

  ASSERT_EQ(s.SetMode(8), 0);
  EXPECT_NEAR(s.DefaultAspect(), 0.41667, 1e-4);
  s.Circle(100, 100, 12, 14);
  EXPECT_EQ(s.Point(112, 100), 14);
  EXPECT_EQ(s.Point(100, 95), 14);  // 12 x 0.4167 = 5
  EXPECT_EQ(s.Point(100, 94), 0);
}

TEST(Circle, AspectAboveOneGivesTheRadiusInY) {
  pc::Screen s;
  s.Circle(100, 100, 10, 15, 0, 0, 2.0);
  EXPECT_EQ(s.Point(100, 90), 15);
  EXPECT_EQ(s.Point(105, 100), 15);
  EXPECT_EQ(s.Point(106, 100), 0);
  s.Circle(200, 100, 6, 15, 0, 0, 1.0);
  EXPECT_EQ(s.Point(206, 100), 15);
  EXPECT_EQ(s.Point(200, 94), 15);
}

TEST(Circle, ArcsRunAnticlockwiseAndNegativeAnglesDrawTheRadius) {
  {
    pc::Screen s;  // first quadrant only
    s.Circle(100, 100, 10, 15, 0, kPi / 2, 1.0);
    EXPECT_EQ(s.Point(110, 100), 15);
    EXPECT_EQ(s.Point(100, 90), 15);
    EXPECT_EQ(s.Point(90, 100), 0);
    EXPECT_EQ(s.Point(100, 110), 0);
    EXPECT_EQ(s.Point(107, 93), 15);
    EXPECT_EQ(s.Point(93, 107), 0);
  }
  {
    pc::Screen s;  // through angle 0: from the bottom round to the top
    s.Circle(100, 100, 10, 15, 3 * kPi / 2, kPi / 2, 1.0);
    EXPECT_EQ(s.Point(110, 100), 15);
    EXPECT_EQ(s.Point(90, 100), 0);
  }
  {
    pc::Screen s;  // a pie slice: radii to the top and to the left
    s.Circle(100, 100, 10, 15, -kPi / 2, -kPi, 1.0);
    EXPECT_EQ(s.Point(100, 95), 15);
    EXPECT_EQ(s.Point(95, 100), 15);
    EXPECT_EQ(s.Point(93, 93), 15);
    EXPECT_EQ(s.Point(105, 100), 0);
    EXPECT_EQ(s.Point(110, 100), 0);
  }
}

TEST(Paint, FillsToTheBorderThroughOtherColoursAndNeverLeaks) {
  pc::Screen s;
  s.Box(10, 10, 30, 20, 4);
  s.Line(15, 11, 15, 19, 2);   // other colours inside are painted over
  s.Line(20, 11, 20, 19, 14);  // and the fill colour itself does not stop it
  s.Paint(12, 15, 14, 4);
  EXPECT_EQ(s.Point(12, 15), 14);
  EXPECT_EQ(s.Point(25, 15), 14);
  EXPECT_EQ(s.Point(15, 15), 14);
  EXPECT_EQ(s.Point(9, 15), 0);
  EXPECT_EQ(s.Point(31, 15), 0);
  EXPECT_EQ(s.Point(10, 10), 4);
  EXPECT_EQ(s.PenX(), 12);
}

TEST(Paint, DiagonalJointsOfABorderHold) {
  pc::Screen s;
  s.SetPen(100, 100);
  s.Draw("C4 BL10 E10 F10 G10 H10");  // a diamond of diagonal strokes only
  s.Paint(100, 100, 12, 4);
  EXPECT_EQ(s.Point(100, 100), 12);
  EXPECT_EQ(s.Point(100, 91), 12);
  EXPECT_EQ(s.Point(95, 95), 4);
  EXPECT_EQ(s.Point(94, 94), 0);   // just outside a diagonal edge
  EXPECT_EQ(s.Point(100, 89), 0);  // just outside the top corner
  EXPECT_EQ(s.Point(0, 0), 0);
}

TEST(Paint, OnTheBorderOrOffTheScreenPaintsNothing) {
  pc::Screen s;
  s.Box(10, 10, 20, 20, 4);
  s.Paint(10, 15, 14, 4);
  s.Paint(-1, 15, 14, 4);
  s.Paint(15, 400, 14, 4);
  EXPECT_EQ(CountSet(s), 40);
}

TEST(Image, ExclusiveOrPutTwiceRestoresEvenAtTheEdge) {
  pc::Screen s;
  // The cursor sprite as start-up captures it.
  s.Circle(4, 3, 4, 14);
  const auto sprite = s.Get(0, 0, 8, 6);
  EXPECT_EQ(sprite.width, 9);
  EXPECT_EQ(sprite.height, 7);
  s.Cls();
  for (int x = 0; x < 640; x += 3) s.Line(x, 0, x, 349, x % 16);
  const auto before = s.PagePixels(0);
  for (auto [x, y] : {std::pair{100, 100}, {636, 347}, {-4, -3}}) {
    s.PutXor(x, y, sprite);
    EXPECT_NE(s.PagePixels(0), before) << x;
    s.PutXor(x, y, sprite);
    EXPECT_EQ(s.PagePixels(0), before) << x;
  }
}

TEST(Image, PsetPutCopiesTheBlock) {
  pc::Screen s;
  s.FillBox(0, 0, 3, 3, 5);
  const auto block = s.Get(3, 3, 0, 0);
  s.PutPset(50, 50, block);
  EXPECT_EQ(s.Point(50, 50), 5);
  EXPECT_EQ(s.Point(53, 53), 5);
  EXPECT_EQ(s.Point(54, 54), 0);
}

TEST(TwoColourMode, EveryColourButZeroDraws) {
  pc::Screen s(pc::Adapter::Mono);
  ASSERT_EQ(s.Mode(), 2);
  s.Line(0, 0, 9, 0, 14);
  EXPECT_EQ(s.Point(0, 0), 1);
  s.Box(10, 10, 20, 20, 12);
  s.Paint(15, 15, 8, 4);  // border 4 is colour 1 here too
  EXPECT_EQ(s.Point(15, 15), 1);
  EXPECT_EQ(s.Point(25, 15), 0);
  EXPECT_EQ(s.Rgb(1), 0xFFFFFFu);
}

// Every line, on the screen, through it or far off it, styled or not, along
// a pixel row or column or slanted, in a view or not, sets
// exactly the pixels of the rule: pixel i of n along the major axis lies
// floor((2 i d + n) / 2n) along the minor one, where style bit 15 - i mod 16
// is set.
TEST(Line, PixelsFollowTheRuleWhereverTheLineRuns) {
  uint32_t r = 77;
  auto next = [&](int n) {
    r = r * 1103515245u + 12345u;
    return static_cast<int>((r >> 8) % static_cast<uint32_t>(n));
  };
  for (int k = 0; k < 400; ++k) {
    const int span = k % 4 == 0 ? 4000 : 800;
    const int x1 = next(span) - span / 2 + 320, y1 = next(span) - span / 2 + 175;
    // Rows and columns now and then, the boxes' lines.
    const int x2 = k % 7 == 1 ? x1 : next(span) - span / 2 + 320;
    const int y2 = k % 5 == 1 ? y1 : next(span) - span / 2 + 175;
    const uint16_t style = k % 3 == 0 ? 0xFFFF : static_cast<uint16_t>(next(65536));
    pc::Screen s;
    // Now and then inside a view, which nothing outside it may pass.
    const bool view = k % 6 == 5 || k % 10 == 1 || k % 14 == 1;
    const int vx0 = 100, vy0 = 50, vx1 = 500, vy1 = 300;
    if (view) s.ViewScreen(vx1, vy1, vx0, vy0);
    s.Line(x1, y1, x2, y2, 9, style);
    std::vector<uint8_t> want(640 * 350, 0);
    const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
    const long m1 = xMajor ? x1 : y1, n1 = xMajor ? y1 : x1;
    const long n = std::abs(xMajor ? x2 - x1 : y2 - y1), d = std::abs(xMajor ? y2 - y1 : x2 - x1);
    const long sm = (xMajor ? x2 >= x1 : y2 >= y1) ? 1 : -1, sn = (xMajor ? y2 >= y1 : x2 >= x1) ? 1 : -1;
    for (long i = 0; i <= n; ++i) {
      if (!((style >> (15 - i % 16)) & 1)) continue;
      const long mj = m1 + sm * i, mn = n1 + sn * (n == 0 ? 0 : (2 * i * d + n) / (2 * n));
      const long x = xMajor ? mj : mn, y = xMajor ? mn : mj;
      const bool inView = !view || (x >= vx0 && x <= vx1 && y >= vy0 && y <= vy1);
      if (x >= 0 && y >= 0 && x < 640 && y < 350 && inView) want[static_cast<size_t>(y * 640 + x)] = 9;
    }
    ASSERT_TRUE(s.PagePixels(0) == want) << k << ": (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
  }
}
