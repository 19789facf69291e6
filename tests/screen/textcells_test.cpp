// Printed text waits as cells until something needs its pixels. These tests
// run the same statements on two screens: one whose pixels are looked at
// after every statement (so every glyph is drawn at once, as it was drawn
// before text waited), and one left alone. Every read and the final pixels
// must agree.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace {

struct Pair {
  pc::Screen eager, lazy;

  template <class Op>
  void Do(Op op) {
    op(eager);
    op(lazy);
    for (int p = 0; p < eager.PageCount(); ++p) eager.PagePixels(p);
  }
  template <class Read>
  void Same(Read read, const std::string& what) {
    EXPECT_EQ(read(eager), read(lazy)) << what;
  }
  void ExpectSamePixels(const std::string& what) {
    ASSERT_EQ(eager.PageCount(), lazy.PageCount());
    for (int p = 0; p < eager.PageCount(); ++p)
      ASSERT_TRUE(eager.PagePixels(p) == lazy.PagePixels(p)) << what << ", page " << p;
    EXPECT_EQ(eager.TextDump(), lazy.TextDump()) << what;
  }
};

std::string Text(const pc::Screen::Image& img) { return std::string(img.pixels.begin(), img.pixels.end()); }

// Text in one cell row, then one statement over it, at cell-aligned and
// unaligned places: each reads or covers the waiting cells its own way.
TEST(TextCells, EveryStatementOverWaitingTextSeesTheGlyphs) {
  struct Row {
    const char* what;
    void (*op)(pc::Screen&);
  };
  const Row rows[] = {
      {"point", [](pc::Screen& s) { s.PSet(s.Point(17, 30) + 3, 31, 4); }},
      {"pset", [](pc::Screen& s) { s.PSet(19, 29, 12); }},
      {"line through", [](pc::Screen& s) { s.Line(0, 20, 639, 35, 2); }},
      {"styled line", [](pc::Screen& s) { s.Line(5, 33, 300, 33, 6, 0xF0F0); }},
      {"box round", [](pc::Screen& s) { s.Box(3, 27, 200, 41, 14); }},
      {"fill over whole cells", [](pc::Screen& s) { s.FillBox(16, 28, 63, 41, 3); }},
      {"fill over part of the rows", [](pc::Screen& s) { s.FillBox(13, 30, 66, 36, 5); }},
      {"fill over part of the columns", [](pc::Screen& s) { s.FillBox(13, 28, 66, 41, 5); }},
      {"fill past the edge", [](pc::Screen& s) { s.FillBox(-10, 0, 900, 400, 1); }},
      {"circle", [](pc::Screen& s) { s.Circle(40, 35, 9, 10); }},
      {"paint", [](pc::Screen& s) { s.Paint(5, 30, 9, 15); }},
      {"xor put", [](pc::Screen& s) { s.PutXor(10, 25, s.Get(0, 28, 40, 41)); }},
      {"pset put", [](pc::Screen& s) { s.PutPset(30, 29, s.Get(16, 28, 31, 41)); }},
      {"draw", [](pc::Screen& s) { s.SetPen(20, 35); s.Draw("c13r30d5l30bm+10,-2p11,13"); }},
      {"cls", [](pc::Screen& s) { s.Cls(); }},
      {"scroll", [](pc::Screen& s) { s.Locate(25, 70); s.Print("to the end of the screen"); }},
      {"more rows", [](pc::Screen& s) { s.SetTextRows(43); }},
      {"other mode", [](pc::Screen& s) { s.SetMode(8); }},
  };
  for (const auto& row : rows) {
    Pair p;
    p.Do([](pc::Screen& s) {
      s.Color(14);
      s.Locate(3, 2);
      s.Print("W0RLD >QXT874 hello\x01\xDB\xB0");
      s.Color(7);
      s.Locate(2, 1);
      s.Print("above");
    });
    p.Do(row.op);
    p.Same([](pc::Screen& s) { return Text(s.Get(0, 0, 639, 60)); }, row.what);
    p.ExpectSamePixels(row.what);
  }
}

// A long mixed sequence from a fixed seed: prints with control codes and
// scrolling, drawing of every kind, page and mode changes, and reads.
TEST(TextCells, AMixedSequenceDrawsExactlyAsAtOnce) {
  const struct { int mode, rows; } setups[] = {{9, 25}, {9, 43}, {8, 25}, {2, 25}, {0, 25}};
  for (const auto [mode, rows] : setups) {
    Pair p;
    p.Do([&](pc::Screen& s) {
      s.SetMode(mode);
      s.SetTextRows(rows);
    });
    uint32_t r = 2024u + static_cast<uint32_t>(mode * 100 + rows);
    auto next = [&](int n) {
      r = r * 1103515245u + 12345u;
      return static_cast<int>((r >> 8) % static_cast<uint32_t>(n));
    };
    for (int step = 0; step < 3000; ++step) {
      const int x = next(700) - 30, y = next(400) - 25, x2 = next(700) - 30, y2 = next(400) - 25;
      const int c = next(16), k = next(43), w = next(90), h = next(40);
      const std::string what =
          "mode " + std::to_string(mode) + ", rows " + std::to_string(rows) + ", step " + std::to_string(step);
      switch (next(14)) {
        case 0:
        case 1:
        case 2: {
          std::string t;
          const int n = next(120);
          for (int i = 0; i < n; ++i) {
            const int k = next(40);
            t += k == 0 ? '\r' : k == 1 ? '\n' : k == 2 ? '\t' : k == 3 ? static_cast<char>(28 + next(4))
                                                                       : static_cast<char>(32 + next(224));
          }
          const int row = next(rows) + 1, col = next(80) + 1;
          p.Do([&](pc::Screen& s) {
            s.Color(c);
            s.Locate(row, col);
            s.Print(t);
          });
          break;
        }
        case 3: p.Do([&](pc::Screen& s) { s.Line(x, y, x2, y2, c, k % 2 ? 0xFFFF : 0xCCCC); }); break;
        case 4: p.Do([&](pc::Screen& s) { s.Box(x, y, x2, y2, c); }); break;
        // Boxes on whole cells now and then, which hide the text under them.
        case 5: {
          const int bx = k % 2 ? x : x / 8 * 8, by = k % 2 ? y : y / 14 * 14;
          p.Do([&](pc::Screen& s) { s.FillBox(bx, by, bx + w, by + h, c); });
          break;
        }
        case 6: p.Do([&](pc::Screen& s) { s.Circle(x, y, h, c); }); break;
        case 7: p.Do([&](pc::Screen& s) { s.Paint(x, y, c, k % 16); }); break;
        case 8: p.Same([&](pc::Screen& s) { return s.Point(x, y); }, what); break;
        case 9: p.Do([&](pc::Screen& s) { s.PutXor(x2, y2, s.Get(x, y, x + w, y + h)); }); break;
        case 10:
          // A view now and then: it clips what is drawn, not the text.
          p.Do([&](pc::Screen& s) {
            s.PSet(x, y, c);
            if (k == 7) s.ViewScreen(x, y, x2, y2);
            if (k == 8) s.ViewOff();
          });
          break;
        case 11: p.Same([&](pc::Screen& s) { return s.TextRow(k % rows + 1); }, what); break;
        case 12: {
          const int active = next(2), visible = next(2);
          p.Do([&](pc::Screen& s) { s.SetPages(active, visible); });
          break;
        }
        default: {
          const std::string figure = "c" + std::to_string(c) + "r9d4l9u4bf2p" + std::to_string(c) + "," + std::to_string(c);
          p.Do([&](pc::Screen& s) {
            s.SetPen(x, y);
            s.Draw(figure);
          });
          break;
        }
      }
      if (step % 500 == 499) p.ExpectSamePixels(what);
    }
    p.ExpectSamePixels("the end");
  }
}

}  // namespace
