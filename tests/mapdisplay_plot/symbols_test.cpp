#include "mapdisplay/symbols.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/presenter.h"
#include "rig.h"

namespace {

using basic::Single;
using plotrig::Rig;

// Draws one symbol at (x, y) in a colour on a cleared screen.
void Draw(Rig& rig, std::string sym, Single colour, int x = 320, int y = 175, Single course = 0) {
  Single c = colour;
  qxto::DrawSymbol(*rig.prog, sym, course, 0, static_cast<Single>(x), static_cast<Single>(y), c, 0, "obj");
}

// The pixels of a box around the point, as a text picture for comparing
// figures.
std::string Picture(Rig& rig, int x = 320, int y = 175) {
  std::string p;
  for (int yy = y - 20; yy <= y + 20; ++yy)
    for (int xx = x - 28; xx <= x + 28; ++xx) p += static_cast<char>('a' + rig.s().Point(xx, yy));
  return p;
}

TEST(Symbols, ChartOfBothTablesAsPicture) {
  // A page of every code: primary left, alternate (or overlay 3) right, as
  // the symbol chart lays them out, saved for a look.
  Rig rig;
  int cell = 0;
  for (int k = 32; k <= 125; ++k, ++cell) {
    const int cx = 21 + (cell % 9) * 72, cy = 22 + (cell / 9) * 30;
    const std::string code(1, static_cast<char>(k));
    Single colour = k == 'l' ? 14 : (code == "_" || code == "W" ? 9 : 15);
    Draw(rig, "/" + code, colour, cx + (k == 'l' ? 8 : 0), cy + (k == 'l' ? 8 : 0));
    const bool overlay = basic::Instr("/#&>0Aacnsuvz^_W)", code) > 0;
    // The area object needs a corner; it has its own test.
    if (k != 'l') Draw(rig, std::string(overlay ? "3" : "\\") + code, code == "_" ? 10 : colour, cx + 20, cy);
    rig.s().Locate(2 + (cell / 9) * 30 / 14, 1 + (cell % 9) * 9);
  }
  const auto dir = std::filesystem::path(QXTO_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(pc::SavePng(rig.s(), (dir / "symbol_chart.png").string()));
  // Every code of the primary table but the blank has a figure.
  EXPECT_GT(rig.Ink(0, 0, 639, 349), 5000);
}

TEST(Symbols, OverlayValues) {
  const struct {
    char c;
    int v;
  } rows[] = {{'A', 11}, {'Z', 36}, {'1', 1}, {'9', 9}, {'0', 10}, {'\\', 0}, {'/', -1}, {'a', -1}, {' ', -1}};
  for (const auto& r : rows) EXPECT_EQ(qxto::OverlayValue(r.c), r.v) << r.c;
}

TEST(Symbols, TwinsAndTableVariants) {
  // "/T" is drawn as "/V"; "h" differs between the tables.
  Rig a, b;
  Draw(a, "/T", 12);
  Draw(b, "/V", 12);
  EXPECT_EQ(Picture(a), Picture(b));
  Rig p, q;
  Draw(p, "/h", 12);
  Draw(q, "\\h", 12);
  EXPECT_NE(Picture(p), Picture(q));
  // The primary square is blue with a white letter.
  EXPECT_GT(p.Count(313, 170, 327, 180, 1), 60);
  EXPECT_GT(p.Count(313, 170, 327, 180, 15), 5);
  EXPECT_EQ(q.Count(313, 170, 327, 180, 1), 0);
}

TEST(Symbols, RemappedPrimaryCodesAreOverlaidFigures) {
  // Primary 3 is the overlay circle with glyph 3 in black; primary x the
  // box with glyph X.
  Rig a, b;
  Draw(a, "/3", 12);
  Draw(b, "30", 12);
  EXPECT_EQ(Picture(a), Picture(b));
  EXPECT_GT(a.Count(314, 170, 326, 180, 12), 40);
  EXPECT_GT(a.Count(314, 170, 326, 180, 0), 3);  // the black glyph inside
  Rig c, d;
  Draw(c, "/x", 12);
  Draw(d, "XA", 12);
  EXPECT_EQ(Picture(c), Picture(d));
}

TEST(Symbols, OverlayOnCodesWithAndWithoutBase) {
  // A on "#" is the painted star with the glyph A; A on "+" ignores the
  // overlay and draws the general "+".
  Rig a, plain;
  Draw(a, "A#", 13);
  Draw(plain, "/#", 13);
  EXPECT_NE(Picture(a), Picture(plain));
  EXPECT_GT(a.Count(312, 168, 328, 182, 13), 50);
  Rig b, c;
  Draw(b, "A+", 13);
  Draw(c, "\\+", 13);
  EXPECT_EQ(Picture(b), Picture(c));
  // "/&" is the diamond with the glyph G, the same as an overlay G on "&".
  Rig d, g;
  Draw(d, "/&", 12);
  Draw(g, "G&", 12);
  EXPECT_EQ(Picture(d), Picture(g));
}

TEST(Symbols, FadedSymbolIsGreyButFixedColoursStay) {
  Rig a;
  Draw(a, "/A", 8);  // the blue square's colour is its own; the cross fades
  EXPECT_EQ(a.Count(300, 160, 340, 190, 15), 0);
  EXPECT_GT(a.Count(300, 160, 340, 190, 8), 5);
  Rig b;
  Draw(b, "/!", 8);  // "c12" of the police figure stays red
  EXPECT_GT(b.Count(300, 160, 340, 190, 12), 10);
  EXPECT_EQ(b.Count(300, 160, 340, 190, 15), 0);
}

TEST(Symbols, TurnedFigureFollowsTheCourse) {
  Rig up, east, plain;
  Draw(up, "3>", 12, 320, 175, 0);
  Draw(east, "3>", 12, 320, 175, 90);
  Draw(plain, "/>", 12);
  EXPECT_NE(Picture(up), Picture(east));
  EXPECT_NE(Picture(up), Picture(plain));
  // Upright the car is taller than wide; a quarter turn lays it flat.
  auto extent = [](Rig& r, bool wide) {
    int lo = 1000, hi = -1;
    for (int y = 150; y <= 200; ++y)
      for (int x = 290; x <= 350; ++x)
        if (r.s().Point(x, y) > 0) {
          const int v = wide ? x : y;
          lo = std::min(lo, v);
          hi = std::max(hi, v);
        }
    return hi - lo;
  };
  EXPECT_GT(extent(up, false), extent(up, true));
  EXPECT_GT(extent(east, true), extent(east, false));
}

TEST(Symbols, AreaObjects) {
  // Shape 8, tint 1 (colour 18): a triangle painted blue.
  Rig a;
  Single c = 18;
  std::string sym = "\\l";
  qxto::DrawSymbol(*a.prog, sym, 150, 340, 300, 200, c, 0, "");
  EXPECT_GT(a.Count(290, 150, 350, 200, 1), 500);
  // Shape 4 outlines the box in the tint; shape 2 draws nothing.
  Rig b;
  c = 34;
  qxto::DrawSymbol(*b.prog, sym, 150, 340, 300, 200, c, 0, "");
  EXPECT_GT(b.Count(300, 150, 340, 200, 3), 100);
  EXPECT_EQ(b.Count(301, 151, 339, 199, 3), 0);
  Rig d;
  c = 32;
  qxto::DrawSymbol(*d.prog, sym, 150, 340, 300, 200, c, 0, "");
  EXPECT_LE(d.Ink(0, 0, 639, 349), 1);
  // A corridor: dashed sides around a line.
  Rig w;
  c = 41;
  qxto::DrawSymbol(*w.prog, sym, 200, 400, 300, 200, c, 10, "");
  EXPECT_GT(w.Count(300, 185, 400, 215, 4), 100);
}

TEST(Symbols, NoFigureAndOpenPaints) {
  // A code above "}" draws only the station point.
  Rig a;
  Draw(a, "/~", 12);
  EXPECT_EQ(a.Ink(0, 0, 639, 349), 1);
  // The primary "N" figure as given.
  Rig b, c;
  Draw(b, "/N", 12);
  c.s().SetPen(320, 175);
  c.s().PSet(320, 175, 12);
  c.s().Draw("u3r2l4bu2u3rf3u3bd10l3gfr2fgl2bd3bl2m-5,-10m+5,-10er4fm+5,10m-5,9gl4");
  EXPECT_EQ(Picture(b), Picture(c));
  // A figure painted near the screen edge never floods the map.
  Rig e;
  Draw(e, "/#", 12, 2, 2);
  EXPECT_LT(e.Ink(0, 0, 639, 349), 200);
}

}  // namespace

namespace {

// Figures that follow their drawing commands, each read back from its
// pixels (x, y is the station point), and saved side by side for a look.
struct Figure {
  Rig rig;
  int x = 320, y = 175;
  explicit Figure(const std::string& sym, Single colour = 15) { Draw(rig, sym, colour, x, y); }
  int At(int dx, int dy) { return rig.s().Point(x + dx, y + dy); }
  // Pixels of a colour in a box relative to the point.
  int Count(int dx0, int dy0, int dx1, int dy1, int colour) const {
    return rig.Count(x + dx0, y + dy0, x + dx1, y + dy1, colour);
  }
};

TEST(SymbolFigures, EachFollowsItsDrawingCommandsAsAPicture) {
  Rig sheet;
  int cx = 60;
  for (const char* sym : {"/!", "\\\\", "\\<", "\\g", "/:"}) {
    Single c = 15;
    std::string s = sym;
    qxto::DrawSymbol(*sheet.prog, s, 0, 0, static_cast<Single>(cx), 175, c, 0, "obj");
    cx += 60;
  }
  const auto dir = std::filesystem::path(QXTO_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(pc::SavePng(sheet.s(), (dir / "symbol_figures.png").string()));
}

TEST(SymbolFigures, PrimaryExclamationStandsInsideItsDiamond) {
  Figure f("/!");
  // The diamond: apex 12 above the point, foot 8 below, 10 to each side.
  int mark = 0, outside = 0;
  for (int dy = -20; dy <= 12; ++dy)
    for (int dx = -14; dx <= 14; ++dx) {
      if (f.At(dx, dy) != 15) continue;
      ++mark;
      if (std::abs(dx) + std::abs(dy + 2) >= 10) ++outside;
    }
  EXPECT_GT(mark, 15) << "the mark is drawn";
  EXPECT_EQ(outside, 0) << "the mark pokes out of its diamond";
  EXPECT_EQ(f.At(0, -12), 12);  // the diamond's apex
}

TEST(SymbolFigures, AlternateDfTriangleIsPaintedWithItsBaseWhole) {
  Figure f("\\\\", 14);
  // The base runs 8 left to 10 right of the point, 3 below it.
  for (int dx = -8; dx <= 10; ++dx) EXPECT_EQ(f.At(dx, 3), 14) << "base at " << dx;
  // Painted inside: most of the triangle is the station colour, the black
  // letters standing in it.
  EXPECT_GT(f.Count(-5, -3, 6, 2, 14), 30);
  EXPECT_GT(f.Count(-5, -4, 6, 2, 0), 3) << "the letters";
  EXPECT_EQ(f.Count(-20, -20, 20, -8, 14), 0) << "nothing above the apex";
}

TEST(SymbolFigures, AlternateFlagsArePaintedInsideTheirFigure) {
  for (const char* sym : {"\\<", "\\g"}) {
    Figure f(sym);
    // The flag at the top of the pole.
    EXPECT_EQ(f.At(-1, -7), 12) << sym;
    EXPECT_EQ(f.At(2, -8), 12) << sym;
    // The fill stays inside the figure's box.
    EXPECT_EQ(f.Count(-20, -20, -6, 20, 12), 0) << sym;
    EXPECT_EQ(f.Count(7, -20, 20, 20, 12), 0) << sym;
  }
  Figure g("\\g");
  // The second flag, below the first.
  EXPECT_EQ(g.At(1, -1), 12);
  EXPECT_EQ(g.At(2, -2), 12);
  Figure lt("\\<");
  EXPECT_EQ(lt.At(2, -2), 0) << "one flag only";
}

TEST(SymbolFigures, PrimaryColonBoxIsPaintedInside) {
  Figure f("/:");
  // The box: 3 to each side, 4 above to 1 below the point; painted 4
  // inside, the detail strokes crossing it.
  EXPECT_GT(f.Count(-2, -3, 2, 0, 4), 8);
  int outside = 0;
  for (int dy = -20; dy <= 20; ++dy)
    for (int dx = -28; dx <= 28; ++dx)
      if (f.At(dx, dy) == 4 && (dx < -3 || dx > 3 || dy < -4 || dy > 1)) ++outside;
  EXPECT_EQ(outside, 0);
}

}  // namespace
