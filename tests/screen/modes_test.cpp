/*
 * Checks how a pc::Screen answers requests for modes, text rows, palettes and pages, and what each
 * request leaves on the picture. Every test builds its own Screen, so nothing carries over between
 * tests or adapters, but inside a test the order matters: each expectation reads the state left by
 * the calls above it.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/screen.h"

// The start-up sequence: mode 9, else 8, else 2; 43 rows, else 25; a
// second page, else none.
TEST(Modes, FallBacksOfEachAdapter) {
  struct Case {
    pc::Adapter adapter;
    int mode9, mode8, mode2, rows43, page1;  // 0 or error 5
    int mode, height, rows, rowHeight, pages;
  } cases[] = {
      {pc::Adapter::Ega, 0, 0, 0, 0, 0, 9, 350, 43, 8, 2},
      {pc::Adapter::Cga16, 5, 0, 0, 5, 5, 8, 200, 25, 8, 1},
      {pc::Adapter::Mono, 5, 5, 0, 5, 5, 2, 200, 25, 8, 1},
  };
  for (const auto& c : cases) {
    pc::Screen s(c.adapter);
    s.SetMode(2);
    EXPECT_EQ(s.SetMode(2), c.mode2);
    EXPECT_EQ(s.SetMode(8), c.mode8);
    // A refused mode leaves the last accepted one standing: Cga16 takes 8, gets 5 for 9, and the
    // checks below still find mode 8 with 200 lines.
    EXPECT_EQ(s.SetMode(9), c.mode9);
    EXPECT_EQ(s.SetTextRows(43), c.rows43);
    EXPECT_EQ(s.SetPages(1, 1), c.page1);
    EXPECT_EQ(s.SetPages(0, 0), 0);
    EXPECT_EQ(s.Mode(), c.mode);
    EXPECT_EQ(s.Height(), c.height);
    EXPECT_EQ(s.TextRows(), c.rows);
    EXPECT_EQ(s.CellHeight(), c.rowHeight);
    EXPECT_EQ(s.PageCount(), c.pages);
  }
  pc::Screen s;
  EXPECT_EQ(s.SetMode(13), pc::err::kIllegalFunction);
  EXPECT_EQ(s.SetPages(2, 0), pc::err::kIllegalFunction);
}

TEST(Modes, PaletteOfTheEgaAndOfThe200LineModes) {
  pc::Screen s;
  EXPECT_EQ(s.Rgb(6), 0xAA5500u);  // brown by default
  s.Palette(6, 6);
  EXPECT_EQ(s.Rgb(6), 0xAAAA00u);  // the start-up's colour 6
  EXPECT_EQ(s.Rgb(14), 0xFFFF55u);
  EXPECT_EQ(s.Rgb(8), 0x555555u);
  // 63 sets all six EGA colour bits, full intensity on each gun, hence white.
  s.Palette(1, 63);
  EXPECT_EQ(s.Rgb(1), 0xFFFFFFu);
  s.ResetPalette();
  EXPECT_EQ(s.Rgb(1), 0x0000AAu);
  ASSERT_EQ(s.SetMode(8), 0);
  EXPECT_EQ(s.Rgb(6), 0xAA5500u);
  EXPECT_EQ(s.Rgb(9), 0x5555FFu);
}

TEST(Modes, GenerationChangesOnlyWithTheVisiblePage) {
  pc::Screen s;
  ASSERT_EQ(s.SetPages(1, 0), 0);
  const auto g = s.Generation();
  // Drawing goes to the active page 1 while page 0 is shown, so the counter must stand still.
  s.Line(0, 0, 100, 100, 15);
  s.Print("hidden");
  EXPECT_EQ(s.Generation(), g);
  EXPECT_EQ(s.PagePixels(0)[0], 0);
  EXPECT_EQ(s.PagePixels(1)[100 * 640 + 100], 15);
  ASSERT_EQ(s.SetPages(1, 1), 0);
  EXPECT_NE(s.Generation(), g);
  const auto g2 = s.Generation();
  s.PSet(5, 5, 1);
  EXPECT_NE(s.Generation(), g2);
}

TEST(Modes, TextModeDrawsNoGraphicsAndSelectingTheSameModeKeepsThePicture) {
  pc::Screen s;
  s.PSet(10, 10, 4);
  EXPECT_EQ(s.SetMode(9), 0);
  EXPECT_EQ(s.Point(10, 10), 4);
  EXPECT_EQ(s.SetMode(0), 0);
  s.Line(0, 0, 639, 349, 15);
  // Text mode has no pixels to read, so Point gives -1 even inside the old picture.
  EXPECT_EQ(s.Point(10, 10), -1);
  s.Print("ScrnSaved...");
  EXPECT_EQ(s.TextAt(1, 1, 12), "ScrnSaved...");
  EXPECT_EQ(s.SetMode(9), 0);
  EXPECT_EQ(s.Point(10, 10), 0);  // a new mode starts clear
}
