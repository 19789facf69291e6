#include <gtest/gtest.h>

#include <cmath>

#include "engine/prompts.h"
#include "mapdisplay/circles.h"
#include "mapdisplay/texts.h"
#include "rig.h"

namespace {

using basic::Single;
using plotrig::Rig;

TEST(Circles, DecodePhgTable) {
  const struct {
    const char* text;
    Single mode, direction, radius, radius2;
  } rows[] = {
      {"PHG5130", 0, 0, 7.9f, 0},   {"PHG3020", 0, 0, 4.1f, 0},   {"PHG0000", 0, 0, 2.0f, 0},
      {"PHG5190", 0, 0, 11.2f, 0}, {"PHG5139", 0, 360, 7.9f, 0}, {"PHG5132", 0, 90, 7.9f, 0},  {"DFS2360", 0, 0, 15.0f, 0},
      {"DFS2360", 2, 0, 10.6f, 0},  {"Rng0050", 0, 0, 50, 0},     {"WAR1005", 0, 0, 10, 5},
      {"XYZ1234", 0, 0, 10, 0},     {"", 0, 0, 10, 0},            {"PHGxyz?", 0, 0, 2.0f, 0},
      {"PHG5130", 99, 0, 3.95f, 0},
  };
  for (const auto& r : rows) {
    Rig rig;
    rig.prog->map.plot.PlotMode = r.mode;
    Single d = -1, rad = -1, rad2 = -1;
    qxto::DecodePHG(*rig.prog, r.text, d, rad, rad2);
    EXPECT_EQ(d, r.direction) << r.text;
    EXPECT_NEAR(rad, r.radius, 0.06) << r.text << " mode " << r.mode;
    EXPECT_EQ(rad2, r.radius2) << r.text;
  }
}

TEST(Circles, MobilesNoticeWhileTheirPlotLasts) {
  Rig rig;
  rig.prog->map.plot.PlotMode = 99;
  Single d, r, r2;
  qxto::DecodePHG(*rig.prog, "PHG3020", d, r, r2);
  EXPECT_NE(rig.s().TextRow(1).find("PHG Circles shown for MOBILES"), std::string::npos);
}

TEST(Circles, CommentRadiusByTheMilesRule) {
  const std::string rec = "STORM    " + std::string(31, ' ') + ">999 &010";
  // 999 miles at range 4 is about 49000 pixels: not drawn.
  Rig near;
  near.View(39, 94.5f, 4);
  qxto::RadiusCircle(*near.prog, rec, 41, 320, 175, 12);
  EXPECT_EQ(near.Ink(0, 0, 639, 349), 0);
  // At range 2048 it is about 96 pixels.
  Rig far;
  far.View(39, 94.5f, 2048);
  qxto::RadiusCircle(*far.prog, rec, 41, 320, 175, 12);
  EXPECT_EQ(far.s().Point(320 + 96, 175), 12);
  EXPECT_EQ(far.Count(0, 0, 639, 349, 12), far.Ink(0, 0, 639, 349));
  // No position, or a zero radius: nothing.
  Rig none;
  none.View(39, 94.5f, 2048);
  qxto::RadiusCircle(*none.prog, rec, 0, 320, 175, 12);
  qxto::RadiusCircle(*none.prog, "x>000", 2, 320, 175, 12);
  EXPECT_EQ(none.Ink(0, 0, 639, 349), 0);
}

// The text row a label landed on, and its column (0 when nowhere).
std::pair<int, int> Find(Rig& rig, const std::string& text) {
  for (int r = 1; r <= 25; ++r) {
    const auto at = rig.s().TextRow(r).find(text);
    if (at != std::string::npos) return {r, static_cast<int>(at) + 1};
  }
  return {0, 0};
}

TEST(Texts, StationLabelPlacementAndCuts) {
  struct Case {
    Single x, y;
    std::string symbol, flag, lastKey, expect;
    int row, column;
  };
  const Case cases[] = {
      {200, 100, "/>", "I", "", "N0CALL-9", 7, 28},
      {200, 100, "\\>", " ", "", "N0CALL-9", 8, 28},  // overlaid: a row lower
      {200, 100, "\\m", " ", "", "N0CALL-9", 7, 28},  // signposts keep the row
      {600, 100, "/>", " ", "", "N0C", 7, 78},         // 3 characters fit
      {620, 100, "/>", " ", "", "", 0, 0},             // beyond 616
      {200, 310, "/>", " ", "", "", 0, 0},             // over the prompt rows
      {200, 301, "/>", " ", "", "N0CALL-9", 22, 28},   // the last map row
      {200, 301, "\\>", " ", "", "", 0, 0},            // a row lower is a status row
      {200, 100, "/>", " ", "*", "", 0, 0},            // only flagged stations with "*"
      {200, 100, "/>", "A", "*", "N0CALL-9", 7, 28},
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.prog->con.LastKey = c.lastKey;
    qxto::docalls(*rig.prog, c.x, c.y, c.symbol, 0, c.flag, "N0CALL-9 ");
    if (c.expect.empty()) {
      EXPECT_EQ(Find(rig, "N0C").first, 0) << c.x << "," << c.y << " " << c.symbol;
    } else {
      const auto [row, col] = Find(rig, c.expect);
      EXPECT_EQ(row, c.row) << c.symbol << " at " << c.x;
      EXPECT_EQ(col, c.column) << c.symbol << " at " << c.x;
    }
    EXPECT_EQ(rig.e().CurrentRoutine, "indocalls");
  }
}

TEST(Texts, LargeEditionSecondTextBelowTheLabel) {
  Rig rig(qxto::LargeEdition());
  rig.e().MapForeColor = 15;
  qxto::docalls(*rig.prog, 200, 100, "/>", 0, " ", "N0CALL-9", "ALIAS");
  EXPECT_EQ(Find(rig, "N0CALL-9").first, 7);
  EXPECT_EQ(Find(rig, "ALIAS").first, 8);  // CINT((100 + 9) / 14)
  EXPECT_EQ(rig.s().Foreground(), 15);
  Rig dos;
  qxto::docalls(*dos.prog, 200, 100, "/>", 0, " ", "N0CALL-9", "ALIAS");
  EXPECT_EQ(Find(dos, "ALIAS").first, 0);
}

TEST(Texts, MapTextLeavesTextAloneWhenItDoesNotFit) {
  Rig rig;
  std::string t = "TWELVE CHARS";
  Single ok = 5;
  qxto::MapText(*rig.prog, 100, 0, 40, -12, t, ok);  // 40 < 8 x (1 + 12)
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(t, "TWELVE CHARS");
  qxto::MapText(*rig.prog, 100, 0, 104, -12, t, ok);
  EXPECT_EQ(ok, -1);
  EXPECT_EQ(rig.s().CursorColumn(), 1);
}

TEST(Texts, MapLabelsWithSymbols) {
  // "#", the alternate table, "#" and colour A: the alternate digipeater
  // in colour 10, the text ending at the point.
  Rig a;
  std::string t = "#\\#AHILL";
  Single colour = 3;
  a.e().MapForeColor = 15;
  qxto::dolabels(*a.prog, 320, 175, t, 0, colour);
  EXPECT_EQ(colour, 10);
  EXPECT_EQ(t, "HILL");
  EXPECT_GT(a.Count(310, 165, 330, 185, 10), 30);
  const auto [row, col] = Find(a, "HILL");
  EXPECT_EQ(row, 12);
  EXPECT_EQ(col, 36);  // columns 36-39 end at x = 320
  EXPECT_EQ(a.e().CurrentRoutine, "in dolabels");
  // "$", "/" and colour 0: the primary "//" dot in colour 7.
  Rig b;
  t = "$/0TOWN";
  qxto::dolabels(*b.prog, 320, 175, t, 0, colour);
  EXPECT_EQ(colour, 7);
  EXPECT_GT(b.Count(316, 171, 324, 179, 7), 8);
  // Plain text keeps the caller's colour and draws no symbol.
  Rig c;
  t = "RIVER";
  colour = 3;
  qxto::dolabels(*c.prog, 320, 180, t, 1, colour);
  EXPECT_EQ(colour, 3);
  EXPECT_EQ(Find(c, "RIVER").first, 12);  // one row above the point's row 13
}

}  // namespace
