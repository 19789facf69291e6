// Drawing from outside input (the hand-edited glyph file, packet texts)
// and far coordinates never fails and never hangs.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/presenter.h"
#include "platform/screen.h"

TEST(Robustness, RandomDrawingCommandsAndExtremeArguments) {
  pc::Screen s;
  // A fixed seed gives the same 2000 strings on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  const std::string alphabet = "UDLREFGHMBNCSATPXudlrm0123456789+-,; =.\x01\xff";
  for (int i = 0; i < 2000; ++i) {
    std::string cmd;
    const int n = static_cast<int>(rng() % 40);
    for (int k = 0; k < n; ++k) cmd += alphabet[rng() % alphabet.size()];
    // No result is checked here: returning at all is the test, whatever the string held.
    s.Draw(cmd);
  }
  s.Draw("S255U999999999999TA45R999999999M-99999999,99999999");
  s.Circle(1e12, -1e12, 1e12, 15, -7, 99, 1e-9);
  s.Circle(320, 175, 5e4, 15, 0, 0, 1e9);
  s.Line(-2147483647, -2147483647, 2147483647, 2147483647, 15, 0x0F0F);
  s.Paint(639, 349, 15, 15);
  const auto all = s.Get(-100000, -100000, 100000, 100000);
  EXPECT_EQ(all.width, 640);
  EXPECT_EQ(all.height, 350);
  pc::Screen::Image bad;
  bad.width = 100;
  // The image claims 100 x 100 = 10000 pixels over an empty vector, so PutXor cannot go by width
  // and height alone.
  bad.height = 100;  // but no pixels
  s.PutXor(0, 0, bad);
  s.Locate(-5, 1000);
  EXPECT_EQ(s.CursorRow(), 1);
  EXPECT_EQ(s.CursorColumn(), 80);
  // 5000 characters at 80 a row fill over 62 rows, so the 25-row page scrolls again and again.
  s.Print(std::string(5000, '\xDB'));
  EXPECT_EQ(s.TextAt(0, -3, 500), std::string(80, ' '));
  // Columns 75 to 80 are all that is left of the row, so 500 is cut to 6.
  EXPECT_EQ(s.TextAt(25, 75, 500).size(), 6u);
}

TEST(Png, TheHeadlessPictureHasThePaletteColours) {
  pc::Screen s;
  s.Palette(6, 6);
  s.FillBox(0, 0, 9, 9, 6);
  s.PSet(639, 349, 14);
  const std::string path = std::string(QXTO_BINARY_DIR) + "/tests/screen/png_test.png";
  ASSERT_TRUE(pc::SavePng(s, path));
  std::vector<uint32_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(pc::LoadPng(path, rgb, w, h));
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 350);
  EXPECT_EQ(rgb[0], 0xAAAA00u);
  EXPECT_EQ(rgb[10], 0u);
  EXPECT_EQ(rgb[349 * 640 + 639], 0xFFFF55u);
  EXPECT_FALSE(pc::SavePng(s, "/nonexistent-dir/x.png"));
  EXPECT_FALSE(pc::LoadPng("/nonexistent-dir/x.png", rgb, w, h));
}
