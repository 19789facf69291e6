#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "helpers.h"
#include "platform/font.h"
#include "platform/screen.h"

namespace {

// The cell's pixels agree with the glyph: foreground where it is set,
// attribute 0 elsewhere.
void ExpectGlyph(const pc::Screen& s, int row, int col, unsigned char c, int fg) {
  const int h = s.CellHeight();
  const uint8_t* g = h == 14 ? pc::font::kGlyphs14[c] : pc::font::kGlyphs8[c];
  for (int r = 0; r < h; ++r)
    for (int b = 0; b < 8; ++b)
      ASSERT_EQ(s.Point((col - 1) * 8 + b, (row - 1) * h + r), (g[r] >> (7 - b)) & 1 ? fg : 0)
          << "row " << r << " bit " << b;
}

}  // namespace

TEST(Font, EveryPrintableCodeHasAGlyphAndBoxLinesJoin) {
  for (int c = 1; c < 256; ++c) {
    if (c == 32 || c == 255) continue;
    int bits8 = 0, bits14 = 0;
    for (int r = 0; r < 8; ++r) bits8 |= pc::font::kGlyphs8[c][r];
    for (int r = 0; r < 14; ++r) bits14 |= pc::font::kGlyphs14[c][r];
    EXPECT_NE(bits8, 0) << c;
    EXPECT_NE(bits14, 0) << c;
  }
  // Double and single horizontal lines differ, and reach both cell edges.
  EXPECT_NE(std::vector<uint8_t>(pc::font::kGlyphs8[205], pc::font::kGlyphs8[205] + 8),
            std::vector<uint8_t>(pc::font::kGlyphs8[196], pc::font::kGlyphs8[196] + 8));
  int row196 = 0;
  for (int r = 0; r < 14; ++r) row196 |= pc::font::kGlyphs14[196][r] == 0xFF;
  EXPECT_TRUE(row196);
  EXPECT_EQ(pc::font::Cp437ToUtf8("\xC9\xCD\xBB \xF8 \x01"), "╔═╗ ° ☺");
  EXPECT_EQ(pc::font::Utf8ToCp437("°C ╚é€"), "\xF8" "C \xC8\x82");
}

TEST(Text, CellsAre8x14In25RowsAnd8x8In43RowsAndIn200LineModes) {
  struct Case {
    pc::Adapter adapter;
    int mode, rows, cell;
  } cases[] = {{pc::Adapter::Ega, 9, 25, 14}, {pc::Adapter::Ega, 9, 43, 8},
               {pc::Adapter::Ega, 8, 25, 8},  {pc::Adapter::Cga16, 8, 25, 8},
               {pc::Adapter::Mono, 2, 25, 8}};
  for (const auto& c : cases) {
    pc::Screen s(c.adapter);
    ASSERT_EQ(s.SetMode(c.mode), 0);
    ASSERT_EQ(s.SetTextRows(c.rows), 0);
    EXPECT_EQ(s.CellHeight(), c.cell);
    s.Color(c.mode == 2 ? 1 : 14);
    s.Locate(c.rows, 80);
    s.Print("A");
    ExpectGlyph(s, c.rows, 80, 'A', c.mode == 2 ? 1 : 14);
    EXPECT_EQ(s.TextAt(c.rows, 79, 2), " A");
    s.Locate(2, 3);
    s.Print("\xC9\xCD\xBB");
    ExpectGlyph(s, 2, 4, 0xCD, c.mode == 2 ? 1 : 14);
    EXPECT_EQ(s.TextRow(2).substr(0, 6), "  \xC9\xCD\xBB ");
  }
  pc::Screen s(pc::Adapter::Cga16);
  EXPECT_EQ(s.SetTextRows(43), 5);  // 200 lines hold only 25 rows
}

TEST(Text, BackgroundIsTheColourOfAttributeZero) {
  pc::Screen s;
  s.FillBox(0, 0, 639, 349, 4);
  s.Color(15, 1);
  s.Print("X");
  ExpectGlyph(s, 1, 1, 'X', 15);    // the cell is drawn over whatever stood there
  EXPECT_EQ(s.Rgb(0), 0x0000AAu);   // and attribute 0 now shows blue
  EXPECT_EQ(s.Foreground(), 15);
  s.Color(-1, 0);
  EXPECT_EQ(s.Rgb(0), 0x000000u);
}

TEST(Text, WrapsAtColumn80OnlyWhenMoreFollowsAndScrollsAtTheBottom) {
  pc::Screen s;
  s.Locate(25, 1);
  s.Print(std::string(80, 'x'));
  EXPECT_EQ(s.CursorColumn(), 81);
  EXPECT_EQ(s.TextRow(25), std::string(80, 'x'));  // no scroll yet
  s.Print("y");
  EXPECT_EQ(s.TextRow(24), std::string(80, 'x'));  // the rows moved up
  EXPECT_EQ(s.TextRow(25).substr(0, 2), "y ");
  ExpectGlyph(s, 24, 1, 'x', 15);                  // and their pixels with them
  s.Print("\nz");
  EXPECT_EQ(s.TextRow(23), std::string(80, 'x'));
  EXPECT_EQ(s.TextRow(25).substr(0, 2), "z ");
  s.Locate(1, 1);
  s.Print("a\tb\r\nc");
  EXPECT_EQ(s.TextRow(1).substr(0, 10), "a       b ");
  EXPECT_EQ(s.TextRow(2).substr(0, 1), "c");
}

TEST(Text, ControlCodesShowTheirGlyphsExceptCursorMovesAndTheBell) {
  pc::Screen s;
  s.Print("ab");
  s.Print(std::string("\x0C\x0B\x07", 3));  // form feed and home only show; the bell rings
  EXPECT_EQ(s.TextRow(1).substr(0, 5), std::string("ab\x0C\x0B ", 5));
  EXPECT_EQ(s.CursorColumn(), 5);
  EXPECT_EQ(s.TakeBells(), 1);
  EXPECT_EQ(s.TakeBells(), 0);
  // The terminal's rub-out of a typed character: left, a mark, left.
  s.Print("c\x1D\x16\x1D");
  EXPECT_EQ(s.TextRow(1).substr(0, 6), std::string("ab\x0C\x0B\x16 ", 6));
  EXPECT_EQ(s.CursorColumn(), 5);
  s.Print("\x1E\x1F\x1F\x1C");  // up stops at the top
  EXPECT_EQ(s.CursorRow(), 3);
  EXPECT_EQ(s.CursorColumn(), 6);
  s.Locate(2, 1);
  s.Print("\x1D");  // left from column 1 goes to the end of the row above
  EXPECT_EQ(s.CursorRow(), 1);
  EXPECT_EQ(s.CursorColumn(), 80);
}

TEST(Text, ReadBackFollowsWhatDrawingDidToTheCells) {
  pc::Screen s;
  s.Locate(3, 1);
  s.Print("HELLO WORLD");
  s.FillBox(0, 28, 15, 41, 0);  // wipes "HE"
  s.Line(48, 28, 48, 41, 12);   // a line through "W" leaves it readable
  EXPECT_EQ(s.TextAt(3, 1, 11), "  LLO WORLD");
  s.Cls();
  EXPECT_EQ(s.TextRow(3), std::string(80, ' '));
  EXPECT_EQ(s.CursorRow(), 1);
  EXPECT_EQ(s.PenX(), 320);
  EXPECT_EQ(s.PenY(), 175);
}

TEST(Text, PagesKeepTheirOwnTextAndTheDumpShowsTheVisibleOne) {
  pc::Screen s;
  ASSERT_EQ(s.SetTextRows(43), 0);
  ASSERT_EQ(s.SetPages(1, 0), 0);
  s.Print("map page");
  ASSERT_EQ(s.SetPages(0, 0), 0);
  s.Print("text page");
  const std::string dump = s.TextDump();
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 43);
  EXPECT_EQ(dump.substr(0, 9), "text page");
  EXPECT_EQ(s.TextRowOf(1, 1).substr(0, 8), "map page");
  ASSERT_EQ(s.SetPages(1, 1), 0);
  EXPECT_EQ(s.TextDump().substr(0, 8), "map page");
}

// PrintBlanks stores n blanks as printing SPACE$(n) does: to the row's end
// in one move, past it on the next rows, scrolling at the foot.
TEST(Text, BlanksPrintAsSpacesDo) {
  const struct {
    int row, column, n;
  } rows[] = {{3, 1, 80}, {3, 6, 74}, {3, 6, 75}, {3, 80, 1}, {3, 80, 2}, {25, 70, 20}, {2, 1, 0}, {2, 1, -3}, {5, 10, 200}};
  for (const auto& r : rows) {
    pc::Screen a, b;
    for (pc::Screen* s : {&a, &b}) {
      s->Color(14);
      for (int row = 1; row <= 25; ++row) {
        s->Locate(row, 1);
        s->Print(std::string(80, static_cast<char>('A' + row)));
      }
      s->Color(3);
      s->Locate(r.row, r.column);
    }
    a.PrintBlanks(r.n);
    b.Print(std::string(static_cast<size_t>(std::max(r.n, 0)), ' '));
    const std::string what = std::to_string(r.row) + "," + std::to_string(r.column) + " n " + std::to_string(r.n);
    EXPECT_EQ(a.CursorRow(), b.CursorRow()) << what;
    EXPECT_EQ(a.CursorColumn(), b.CursorColumn()) << what;
    EXPECT_EQ(a.TextDump(), b.TextDump()) << what;
    EXPECT_TRUE(a.PagePixels(0) == b.PagePixels(0)) << what;
  }
}
