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

// Solid lines along pixel rows and columns over waiting text, as the prompt
// and status boxes are drawn for every packet: the cells wait with the lines
// kept over them, and still come out as if drawn at once.
TEST(TextCells, BoxesOverWaitingRowsDrawAsAtOnce) {
  struct Row {
    const char* what;
    void (*op)(pc::Screen&);
  };
  // On 43 rows of 8-pixel cells; rows 42 and 43 are the status and prompt rows.
  const Row rows[] = {
      {"prompt box of colour 0", [](pc::Screen& s) { s.Box(0, 336, 639, 343, 0); }},
      {"status box in colour", [](pc::Screen& s) { s.Box(0, 328, 639, 335, 10); }},
      {"boxes over both rows, then text over part", [](pc::Screen& s) {
         s.Box(0, 328, 639, 335, 10);
         s.Box(0, 336, 639, 343, 0);
         s.Locate(43, 6);
         s.Print("K0ABC>QXT874:!3900.00N/09430.00W-");
         s.Box(2, 330, 600, 340, 12);
       }},
      {"a box over several rows, its sides through the middle ones", [](pc::Screen& s) {
         s.Box(5, 309, 630, 342, 12);
         s.Box(630, 342, 5, 309, 0);
       }},
      {"a box partly off the screen", [](pc::Screen& s) { s.Box(-5, 330, 700, 360, 7); }},
      {"a line across the middle of a cell row", [](pc::Screen& s) { s.Line(3, 339, 630, 339, 14); }},
      {"a rule down through several rows", [](pc::Screen& s) { s.Line(44, 300, 44, 349, 13); }},
      {"more rules on a row than it keeps", [](pc::Screen& s) {
         for (int i = 0; i < 20; ++i) s.Line(i * 7, 336 + i % 8, 639 - i * 5, 336 + i % 8, i % 16);
       }},
      {"rules inside a view", [](pc::Screen& s) {
         s.ViewScreen(20, 330, 300, 345);
         s.Box(0, 328, 639, 343, 9);
         s.ViewOff();
       }},
      {"rules, then reads and a fill over part", [](pc::Screen& s) {
         s.Box(0, 336, 639, 343, 11);
         s.PSet(s.Point(100, 336) + 1, 101, 342);
         s.FillBox(60, 338, 90, 349, 6);
         s.FillBox(160, 336, 175, 343, 4);
       }},
      {"rules, then a scroll", [](pc::Screen& s) {
         s.Box(0, 336, 639, 343, 14);
         s.Locate(43, 75);
         s.Print("scrolled off the bottom");
       }},
      {"rules on the other page", [](pc::Screen& s) {
         s.SetPages(1, 0);
         s.Locate(43, 1);
         s.Print("the second page");
         s.Box(0, 336, 639, 343, 5);
         s.SetPages(0, 0);
         s.Box(0, 336, 639, 343, 3);
       }},
  };
  for (const auto& row : rows) {
    Pair p;
    p.Do([](pc::Screen& s) { s.SetTextRows(43); });
    // Three packets' worth: each clears the rows, boxes them, then prints.
    for (int packet = 0; packet < 3; ++packet) {
      p.Do([&](pc::Screen& s) {
        s.Color(15);
        s.Locate(42, 1);
        s.Print(" Bcn:N0VTQ    251200 >Working nets tonight" + std::string(39, ' '));
        s.Box(0, 328, 639, 335, 10);
        s.Locate(43, 1);
        s.Print(std::string(80, ' '));
        s.Box(0, 336, 639, 343, 0);
        s.Color(14);
        s.Locate(43, 6);
        s.Print("N0VTQ>QXT860,WIDE1-1:>Working nets tonight " + std::to_string(packet));
        s.Locate(43, 2);
        s.Print("New:");
      });
      p.Do(row.op);
      p.Same([](pc::Screen& s) { return s.TextRow(43) + s.TextRow(42); }, row.what);
    }
    p.ExpectSamePixels(row.what);
  }
}

// Many packets' worth of the same rows: more rules than a row keeps and
// than its rule numbers count (a row renumbers after 255), with cells
// printed before the oldest kept rule still waiting under it, the same text
// printed twice with a box between, and reads between the rules.
TEST(TextCells, ManyRulesOverTheSameRowsDrawAsAtOnce) {
  Pair p;
  p.Do([](pc::Screen& s) { s.SetTextRows(43); });
  // A cell printed once, long before every rule: it waits under them all.
  p.Do([](pc::Screen& s) {
    s.Color(13);
    s.Locate(43, 80);
    s.Print("#");
  });
  for (int packet = 0; packet < 600; ++packet) {
    const std::string text = "N0VTQ>QXT860:>rule " + std::to_string(packet % 7);
    // One statement at a time, so the eager screen draws after each.
    p.Do([&](pc::Screen& s) {
      s.Color(packet % 16);
      s.Locate(43, 1);
      s.Print(std::string(79, ' '));
    });
    p.Do([&](pc::Screen& s) { s.Box(0, 336, 639, 343, packet % 3 == 0 ? 0 : 10); });
    p.Do([&](pc::Screen& s) {
      s.Locate(43, 6);
      s.Print(text);
    });
    p.Do([&](pc::Screen& s) { s.Box(0, 336, 639, 343, 12); });
    p.Do([&](pc::Screen& s) {
      s.Locate(43, 6);
      s.Print(text);  // the same text again over the box
    });
    if (packet % 5 == 0) p.Do([](pc::Screen& s) { s.Line(8, 340, 100, 340, 9); });
    if (packet % 11 == 0) p.Do([](pc::Screen& s) { s.Box(16, 330, 47, 343, 14); });  // across two rows
    if (packet % 37 == 36) p.Same([](pc::Screen& s) { return s.Point(639, 339) * 100 + s.Point(3, 336); }, "point");
    if (packet % 53 == 52) p.Same([](pc::Screen& s) { return Text(s.Get(0, 328, 80, 343)); }, "get");
    if (packet % 97 == 96) p.ExpectSamePixels("packet " + std::to_string(packet));
  }
  p.ExpectSamePixels("the end");
}

// The status and prompt fields as packets draw them, for many packets
// without a look at the pixels: their frames come again over rows printed
// whole, in other colours, with now and then a line across them, a field
// printed only in part before its frame, or the prompt text alone.
TEST(TextCells, FieldFramesComingAgainDrawAsAtOnce) {
  struct Layout {
    int rows, statusTop, promptTop, bottom;
  };
  // On 43 rows each frame lies in one cell row; on 25 rows the frames
  // share the row between them.
  for (const Layout l : {Layout{43, 328, 336, 343}, Layout{25, 321, 335, 349}}) {
    Pair p;
    p.Do([&](pc::Screen& s) { s.SetTextRows(l.rows); });
    p.Do([&](pc::Screen& s) {
      s.Color(13);
      s.Locate(l.rows, 80);
      s.Print("#");  // printed once, before every frame
    });
    for (int packet = 0; packet < 700; ++packet) {
      const std::string what = std::to_string(l.rows) + " rows, packet " + std::to_string(packet);
      p.Do([&](pc::Screen& s) {
        s.Color(15);
        s.Locate(l.rows - 1, 1);
        if (packet % 17 == 5) s.Print(" Pos:part");
        else s.PrintPlain(" Pos:N0VTQ    251200 " + std::string(59, static_cast<char>('a' + packet % 26)));
      });
      if (packet % 13 == 7) p.Do([&](pc::Screen& s) { s.Line(0, l.statusTop + 3, 639, l.statusTop + 3, 9); });
      // Now and then the frames are drawn through a view that cuts them.
      const bool viewed = packet % 47 == 20;
      if (viewed) p.Do([](pc::Screen& s) { s.ViewScreen(20, 300, 600, 345); });
      p.Do([&](pc::Screen& s) { s.Box(0, l.statusTop, 639, l.promptTop - 1, packet % 3 == 0 ? 10 : 11); });
      if (packet % 29 != 11) {
        p.Do([&](pc::Screen& s) {
          s.Locate(l.rows, 1);
          s.PrintBlanks(80);
        });
        p.Do([&](pc::Screen& s) { s.Box(0, l.promptTop, 639, l.bottom, packet % 41 == 3 ? 12 : 0); });
      }
      if (viewed) p.Do([](pc::Screen& s) { s.ViewOff(); });
      p.Do([&](pc::Screen& s) {
        s.Color(14);
        s.Locate(l.rows, 6);
        s.PrintPlain("N0VTQ>QXT860,WIDE1-1:>Working nets " + std::to_string(packet));
        s.Locate(l.rows, 2);
        s.PrintPlain("Hrd:");
      });
      if (packet % 101 == 100) p.Same([](pc::Screen& s) { return Text(s.Get(0, 300, 639, 349)); }, what);
    }
    p.ExpectSamePixels(std::to_string(l.rows) + " rows, the end");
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

// Text free of control characters printed by PrintPlain lands as Print puts
// it: at every column, running past the row's end, and at the last row.
TEST(TextCells, PlainPrintIsPrint) {
  const std::string longer(100, 'x');
  const std::string texts[] = {"", "K0ABC>QXT874:!3900.00N/09430.00W-", std::string(80, 'A'), longer,
                               "\x01\x7f\xb0 high and low codes drawn as glyphs"};
  for (const int mode : {9, 0}) {
    for (const std::string& text : texts) {
      for (const int column : {1, 6, 47, 80}) {
        for (const int row : {1, 25}) {
          pc::Screen print, plain;
          for (pc::Screen* s : {&print, &plain}) {
            s->SetMode(mode);
            s->Locate(row, column);
          }
          print.Print(text);
          plain.PrintPlain(text);
          const std::string what = "mode " + std::to_string(mode) + ", row " + std::to_string(row) + ", column " +
                                   std::to_string(column) + ", " + std::to_string(text.size()) + " characters";
          EXPECT_EQ(print.CursorRow(), plain.CursorRow()) << what;
          EXPECT_EQ(print.CursorColumn(), plain.CursorColumn()) << what;
          EXPECT_EQ(print.TextDump(), plain.TextDump()) << what;
          EXPECT_TRUE(print.PagePixels(0) == plain.PagePixels(0)) << what;
        }
      }
    }
  }
}

// Asking again for the pages in use keeps the cursor and the picture; pages
// the mode lacks are still refused.
TEST(TextCells, ThePagesInUseAskedForAgainChangeNothing) {
  pc::Screen s;
  ASSERT_EQ(s.SetPages(1, 0), 0);
  s.Locate(3, 7);
  s.Print("x");
  const uint64_t generation = s.Generation();
  EXPECT_EQ(s.SetPages(1, 0), 0);
  EXPECT_EQ(s.CursorRow(), 3);
  EXPECT_EQ(s.CursorColumn(), 8);
  EXPECT_EQ(s.Generation(), generation);
  EXPECT_NE(s.SetPages(2, 0), 0);
  EXPECT_NE(s.SetPages(1, -1), 0);
  s.SetMode(2);
  EXPECT_NE(s.SetPages(1, 0), 0);
  EXPECT_EQ(s.SetPages(0, 0), 0);
}

}  // namespace
