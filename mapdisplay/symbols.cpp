#include "mapdisplay/symbols.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/program.h"

namespace qxto {

using basic::Instr;
using basic::Single;

namespace {

// The colour texts and the pen point of one call.
struct Pen {
  pc::Screen& s;
  int x, y, colour;
  std::string colourCmd, hi, mid, lo, turn;
  void At(int px, int py) { s.SetPen(px, py); }
  void Home() { s.SetPen(x, y); }
  void Draw(const std::string& cmd) { s.Draw(cmd); }
  void Circle(int cx, int cy, double r, int c, double aspect = -1) { s.Circle(cx, cy, r, c, 0, 0, aspect); }
};

// PAINT confined to a box around the figure: a figure whose outline has a
// gap would otherwise flood the whole map, so an open region is left as
// it is. Off-screen pixels count as border. As a paint inside a drawing
// string, it leaves the pen where the drawing left it.
void PaintInBox(pc::Screen& s, int px, int py, int fill, int border, int x0, int y0, int x1, int y1) {
  struct KeepPen {
    pc::Screen& s;
    int x = s.PenX(), y = s.PenY();
    ~KeepPen() { s.SetPen(x, y); }
  } keep{s};
  border &= 15;
  const int here = s.Point(px, py);
  if (here < 0 || here == border) return;
  if (px < x0 || px > x1 || py < y0 || py > y1) return;
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  std::vector<uint8_t> seen(static_cast<size_t>(w * h), 0);
  std::vector<std::pair<int, int>> todo{{px, py}}, region;
  seen[static_cast<size_t>((py - y0) * w + (px - x0))] = 1;
  while (!todo.empty()) {
    const auto [cx, cy] = todo.back();
    todo.pop_back();
    region.emplace_back(cx, cy);
    const int nx[4] = {cx + 1, cx - 1, cx, cx}, ny[4] = {cy, cy, cy + 1, cy - 1};
    for (int k = 0; k < 4; ++k) {
      const bool inside = nx[k] >= x0 && nx[k] <= x1 && ny[k] >= y0 && ny[k] <= y1;
      // A point already taken is neither border nor off the screen: the
      // pixels do not change while the region is sought, so it is not
      // read again.
      uint8_t* m = inside ? &seen[static_cast<size_t>((ny[k] - y0) * w + (nx[k] - x0))] : nullptr;
      if (m && *m) continue;
      const int v = s.Point(nx[k], ny[k]);
      if (v < 0 || v == border) continue;
      if (!inside) return;  // open: leave it
      *m = 1;
      todo.emplace_back(nx[k], ny[k]);
    }
  }
  for (const auto& [cx, cy] : region) s.PSet(cx, cy, fill);
}

// A symbol's own paint: the box a figure of about 30 x 20 pixels fits in.
void PaintSym(Pen& p, int px, int py, int fill, int border) {
  PaintInBox(p.s, px, py, fill, border, p.x - 24, p.y - 20, p.x + 24, p.y + 20);
}

// INSTR of one character in a set of them: its place from 1, 0 when absent.
int PlaceIn(const char* set, char c) {
  const char* hit = c != 0 ? std::strchr(set, c) : nullptr;
  return hit ? static_cast<int>(hit - set) + 1 : 0;
}

bool In(const char* set, char c) { return PlaceIn(set, c) > 0; }

// Whether a two-character symbol is one of a list of them written one
// after the other: INSTR finding it at an odd place.
bool OneOfPairs(std::string_view pairs, std::string_view sym) {
  for (size_t i = 0; i + 2 <= pairs.size(); i += 2)
    if (pairs.substr(i, 2) == sym) return true;
  return false;
}

// Step 6: the base figure of an overlaid symbol. Returns false when the
// code has none (the overlay is then ignored).
bool OverlayBase(Pen& p, char code, Single yFactor, Single& colour, std::string& glyph) {
  const int c = p.colour;
  switch (code) {
    case '/':
      p.Circle(p.x, p.y, 6, 4);
      PaintSym(p, p.x, p.y, 15, 4);
      colour = 4;
      glyph = "c15b";
      break;
    case ')': p.Draw(p.colourCmd + "bd4l6u9r12d9l6bd2c12l8u13r16d13l8"); break;
    case '0': p.Circle(p.x, p.y, 5, c, 0.75 / (yFactor > 0 ? yFactor : 1)); break;
    case 'A':
    case 'i': p.Draw("d3l4u7r9d7l4"); break;
    case '>': p.Draw(p.turn + "bd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4"); break;
    case 's': p.Draw(p.turn + "bd7l3uhu2hu3eu2eue3f3dfd2fd3gd2gdl2"); break;
    case '^': p.Draw(p.turn + "bd7l5e2uh2l4e6u2e3f3d2f6l4g2df2l6"); break;
    case '#': p.Draw("d2rg4lu4h4r4e4rf4r4g4d4lh5"); break;
    case 'v': p.Draw("d3l2g2lh2l1u7r12f4d3l1g2lh2l4"); break;
    case 'u': p.Draw("d3rg2lh2lg2lh2lu7r16d5r2u4r2f3d3l1g2lh2l5"); break;
    case 'n': p.Draw(p.turn + "bd3l9e9f9l9"); break;
    case 'W':
    case '_':
      p.Circle(p.x, p.y, 6, c);
      if (c == 9) glyph = "c15b";
      break;
    case 'a':
      p.Circle(p.x, p.y, 10, 4);
      PaintSym(p, p.x, p.y, c, 4);
      p.Home();
      p.Draw("c1bgbbl6E7F7G7H7br8");
      colour = 1;
      glyph = "c15b";
      break;
    case 'c':
      p.Circle(p.x, p.y, 11, 1);
      PaintSym(p, p.x, p.y, 1, 1);
      p.Home();
      p.Draw(p.colourCmd + "bd4l9e9f9l9");
      glyph = "c4b";
      break;
    case 'z':
      p.Draw("c4be2r4d5l10u6g2e7f7h2d2");
      colour = 4;
      glyph = "c15b";
      break;
    case '&': p.Draw(p.colourCmd + "bl6E7F7G7H7br8"); break;
    default: return false;
  }
  return true;
}

// Step 7: the alternate table's weather and special figures.
void AltFigure(Program& prog, Pen& p, char code, Single course, Single speed, Single width,
               const std::string& filter) {
  const int c = p.colour, x = p.x, y = p.y;
  auto dots = [&] {
    p.Circle(x - 6, y, 2, c);
    PaintSym(p, x - 6, y, c, c);
    p.Circle(x + 6, y, 2, c);
    PaintSym(p, x + 6, y, c, c);
    p.Home();
  };
  switch (code) {
    case '"': dots(); break;
    case 'D':
      dots();
      p.Draw("r5d4g2l2bl12r2e2u4");
      break;
    case 'F':
      dots();
      p.Circle(x - 5, y + 6, 4, c, 0.3);
      p.Circle(x + 5, y + 6, 4, c, 0.3);
      break;
    case '*': p.Draw("bl2l8r4u3d6u3e2g4e2h2f4h2br4r8l4u3d6u3e2g4e2h2f4h2"); break;
    case 'M':
      p.Circle(x, y, 9, c);
      p.Home();
      p.Draw("u3f3e3d3bf2bdl3bl4l3br5c4d3");
      break;
    case 'I':
      p.Circle(x, y, 3, c);
      PaintSym(p, x, y, c, c);
      p.Home();
      p.Draw("bd14m-6,-10r12m-6,10");
      break;
    case 'G': p.Draw("bu6nu3ne2nr4nf2nd3ng2nl4nh2bd14m-6,-10r12m-6,10"); break;
    case 'J': p.Draw("ne6f7u3g3r3"); break;
    case 'H': p.Draw("br6bu3m-12,+6l4h2u2e2r4m+12,+6r4e2u2h2l4"); break;
    case 'L':
      p.Draw("bl3m+2,-7u2r2d2l2r2m+2,7c10l7r8lbu8");
      p.Draw(p.lo + "f2bu6g2bl6h2bd6e2");
      break;
    case 'E': p.Draw("bd6bl6u10erf2re2rf2re2rf"); break;
    case 'b': p.Draw("d8u16f3l6e3d7br3h2l3g2df2r3f2dg2l3h2"); break;
    case 'B': p.Draw("d6u12f3l6e3d6l9r17h3d6e3"); break;
    case 'C':
      p.Circle(x - 3, y, 6, c);
      p.Circle(x + 4, y - 1, 6, c);
      p.Home();
      p.Draw("bg2c15l4h2u2euhu2e2r3fr3er3f2d2gdfd2g2l2hl3");
      break;
    case 'O': p.Draw(p.turn + "c12bl2g4r13h4l" + p.colourCmd + "d4u12h2g2d12" + "TA0"); break;
    case ':': p.Draw("r4l8m+4,7m+4,-7bu3l8e4f4"); break;
    case ';': p.Draw("e2l2r5l2f2bl8u11m-4,7r8m-4,-7"); break;
    case '[': p.Draw("bl6u4d4e3f3u6d6br2r4l4u5m+4,-2be2d11l16u7m+16,-5"); break;
    case '<':
    case 'g':
      // A pole with a flag (two flags for "g"), each painted from inside it.
      p.Draw("c12bm+3,+7m-7,-16r8g5");
      PaintSym(p, x - 1, y - 7, 12, 12);
      if (code == 'g') {
        p.Draw("c12d2r6g5");
        PaintSym(p, x + 1, y - 1, 12, 12);
      }
      break;
    case 'm':
      if (prog.eng.MapRange < 32 || filter == "obj") {
        const auto snap = [](int v) { return static_cast<int>(basic::Int(v / 8.0 + 0.501) * 8); };
        p.At(snap(x), snap(y));
        p.Draw("l2u16r28d16l14d8r3u8l14");
      }
      break;
    case 't':  // a funnel of shrinking circles
      p.Circle(x, y - 7, 7, c, 0.3);
      p.Circle(x, y - 3, 5, c, 0.3);
      p.Circle(x, y + 1, 3, c, 0.4);
      p.Circle(x, y + 5, 1, c);
      break;
    case 'f':
      p.Draw("bl6u3r3l3u3r4br2r4l4d6r4");
      p.Circle(x + 8, y - 6, 2, c);
      p.Circle(x + 8, y - 1, 2, c);
      p.Circle(x + 8, y + 4, 2, c);
      break;
    case 'w':  // a circle over waves
      p.Circle(x, y - 4, 4, c);
      p.Home();
      p.Draw("bd3bl8e2f2e2f2e2f2e2f2bd3bl16e2f2e2f2e2f2e2f2");
      break;
    case 'd':  // dust: a scatter of small circles
      p.Circle(x - 5, y - 3, 1, c);
      p.Circle(x + 4, y - 4, 1, c);
      p.Circle(x, y + 1, 2, c);
      p.Circle(x - 6, y + 4, 1, c);
      p.Circle(x + 6, y + 3, 1, c);
      p.Home();
      p.Draw("bl9r18");
      break;
    case 'l': {
      // Area object: the corner is (speed, course) as the plotter made it.
      pc::Screen& s = p.s;
      const int shape = c % 10, tint = c / 10;
      const int cx = basic::Cint(std::clamp<double>(speed, -32000, 32000));
      const int cy = basic::Cint(std::clamp<double>(course, -32000, 32000));
      const auto box = [&](int px, int py, int x0, int y0, int x1, int y1) {
        PaintInBox(s, px, py, tint, tint, std::max(-1, std::min(x0, x1) - 1), std::max(-1, std::min(y0, y1) - 1),
                   std::min(640, std::max(x0, x1) + 1), std::min(s.Height(), std::max(y0, y1) + 1));
      };
      switch (shape) {
        case 0:
        case 5: {
          const int r = std::abs(cx - x);
          s.Circle(x, y, r, tint);
          if (shape == 5) box(x, y, x - r, y - r, x + r, y + r);
          break;
        }
        case 1:
        case 6: s.Line(cx, cy, x, y, tint); break;
        case 3:
        case 8: {
          const int ox = 2 * cx - x;
          s.Line(cx, cy, x, y, tint);
          s.Line(cx, cy, ox, y, tint);
          s.Line(ox, y, x, y, tint);
          if (shape == 8) box(cx, y - (y - cy) / 2, x, y, ox, cy);
          break;
        }
        case 4: s.Box(cx, cy, x, y, tint); break;
        case 9: s.FillBox(cx, cy, x, y, tint); break;
        default: break;  // 2 and 7 have no outline
      }
      if (width != 0) {
        // A corridor: dashed sides parallel to the line, width pixels out.
        constexpr double kShape = 1.2190475;
        const double dx = x - cx, dy = (y - cy) * kShape, len = std::hypot(dx, dy);
        if (len > 0) {
          const double ox = -dy / len * width, oy = dx / len * width / kShape;
          const auto L = [&](double a, double b, double e, double f) {
            s.Line(basic::Cint(a), basic::Cint(b), basic::Cint(e), basic::Cint(f), tint, 0x00FF);
          };
          L(cx + ox, cy + oy, x + ox, y + oy);
          L(cx - ox, cy - oy, x - ox, y - oy);
          L(cx + ox, cy + oy, cx - ox, cy - oy);
          L(x + ox, y + oy, x - ox, y - oy);
        }
      }
      break;
    }
    default: break;
  }
}

// Step 8: the general path, one figure per code.
void GeneralFigure(Program& prog, Pen& p, const std::string& sym, char table, char code) {
  const int c = p.colour, x = p.x, y = p.y;
  const bool primary = table == '/', alt = table == '\\';
  const std::string car = kCarBody;
  switch (code) {
    case 'L':
    case 'l': p.Draw("bd3l6u8r11d8l9bu2u4r3d2l3d2br7l2u4r2"); break;
    case 'A': p.Draw(p.mid + "bdl5u3r4u3r3d3r4d3l4d3l3u3"); break;
    case 'H': p.Draw(p.mid + "bl3bu3d6bu3r6bu3d6"); break;  // the letter H
    case '9': p.Draw(p.mid + "bl4bu3r5d7l5u7bd3r5br1e2d5"); break;  // a fuel pump
    case '?':
    case '.': p.Draw(p.mid + "bl2bu3er2fdgldbd2d"); break;  // a question mark
    case 'w': p.Draw(p.mid + "bl5bd1e2f2e2f2e1bd3bl9e2f2e2f2e1"); break;  // waves
    case 't': p.Draw(p.mid + "bl4bu3r8bl4d7"); break;  // the letter T
    case ')':  // a wheelchair
      p.Draw(p.mid + "bu4d4r3d3bu3bl6");
      p.Circle(x - 1, y + 2, 3, p.mid == "c8" ? 8 : (c == 14 ? 14 : 15));
      break;
    case 'h':
      p.Draw(primary ? p.mid + "bl2d3lu6rd3r4u3rd6lu3l4" : "u5r10d3l6bl4l6u3r6d5l6u7r16d7l6u5");
      break;
    case 'r':
      p.Draw(primary ? "lu12rd12u6f6h6lg6"
                     : p.mid + "bd4bl2u6l2d6u6ld3r4u3l3bu2r2lbd2d3br4bdrd2u2r2d2u2rm-2,-4m-2,4r2bu6lr2");
      break;
    case '$':
      if (alt) {
        p.Draw("c2bd5l7u10r14d10l7bu5");
        PaintSym(p, x, y, 2, 2);
        p.Home();
        p.Draw(p.mid + "d5u10br3bd2hl4g2f2r4f2g2l4h");
      } else {
        p.Draw(p.mid + "g2hg2fr4e5u2h2g2fg2");
      }
      break;
    case '-':
    case 'y':
    case '+':
      if (code == '+') {
        p.Draw(p.hi + "bu5d10bu5bl5r10");  // a red cross
      } else {
        p.Draw("bd4l6u7e6f6d7l6");  // a house
        if (code == 'y') p.Draw("bu13u5nl3nr3bu2nl2nr2");
      }
      break;
    case '*': p.Draw("nu6nd6nl6nr6ne4nf4ng4nh4"); break;
    case 'C': p.Draw("bl9r18g3l12h3"); break;  // a canoe
    case '_':
    case 'W':
      p.Circle(x, y, 6, c);
      p.Home();
      p.Draw("nu9bl3r6");
      break;
    case '#':
      p.Draw("c10dg3lu3h3r3e3rf3r3g3d3lh4");
      PaintSym(p, x, y - 1, c, 10);
      break;
    case 'b':
    case '<':  // two wheels and a frame
      p.Circle(x - 6, y + 3, 3, c);
      p.Circle(x + 6, y + 3, 3, c);
      p.At(x - 6, y + 3);
      p.Draw(code == 'b' ? "e5r3f4bh4h2r2" : "e4r6f4bh4u2r4");
      break;
    case '>':
    case 'P':
      p.Draw(car + "m-12,-3e2r3d3u3r3f3");
      if (sym == "\\P") p.Draw(p.mid + "bg4bl4u8r5fdg2l4");
      if (sym == "/P") p.Draw("c9l12dr12dl12");
      break;
    case 'k':
    case '(':
      p.Draw(car + "m-8,-3u2r3f3");
      p.Draw(code == 'k' ? "h3l9d3" : "l9bh2l3r3e3u3bg3l1");
      break;
    case 'v':
    case 'a':
      p.Draw(car + "m-14,-2u3rd3u3r4d3u3r4d3u3r2f3");
      if (code == 'a') p.Draw("c12bll11dr11");
      break;
    case '=': p.Draw(car + "m-14,-3u3l2r6d3r6u3r2d3"); break;
    case 'j':
      p.Draw(car + "m-14,-2u3r6f3");
      p.Draw(p.lo + "e9dg8e5f6e2g2f2e2hg2dh10m-10,+5");
      break;
    case 'u':
    case 'f':
      p.Draw(car + "r2u4r2f2d2l4u4bl2l14");
      p.Circle(x - 4, y + 3, 2, c);
      if (code == 'f') {
        p.Home();
        p.Draw("c12bm-4,-6l3dr3dl3dr3l14dr14dl14");
      }
      break;
    case '[':  // a runner
      p.Circle(x, y - 7, 2, c);
      p.At(x, y - 5);
      p.Draw("d6ng4nf4bu5nl4nr4");
      break;
    case ']': p.Draw("bl6bu4r12d8l12u8f6e6"); break;  // an envelope
    case '}':
    case 'x': p.Draw("bl5bu5f10bl10e10"); break;
    case ';': p.Draw("bd4bl7r14h7g7"); break;  // a tent
    case '/':
      p.Circle(x, y, 2, c);
      PaintSym(p, x, y, c, c);
      break;
    case 'G':
    case 'q': p.Draw("bl5bu4r10d8l10u8bd4r10bu4bl5d8"); break;  // a grid
    case '\'':
    case '^':
      p.Draw(p.turn + "bg2d5g2m+4,-2m+4,2h2u5f4u3h5u2h1g1d2g5d3e4");
      PaintSym(p, x, y - 1, c, c);
      p.Draw("TA0");
      break;
    case 'O':  // a balloon and its basket
      p.Circle(x, y - 4, 5, c);
      p.At(x, y + 1);
      p.Draw("g1d3r2u3h1bd4bl1r2");
      break;
    case 'X': p.Draw("bl8bu3r16bl8d3nl3r3d2l6u2bl4r4"); break;  // a helicopter
    case 'Y':
    case 's':
      p.Draw("l6d2r13e2l8");
      if (code == 'Y') {
        p.Draw("r2u11g8r8u6f8");
      } else {
        p.Draw("l4u4r8f3h6");
        PaintSym(p, x + 1, y - 1, c, c);
      }
      break;
    case 'o': p.Draw("bl6bu4r12d8l12u8bd4r12bu4bl6d8"); break;  // a box in quarters
    case 'c': p.Draw("bd4l6e6f6l6"); break;                     // a triangle
    case 'm': p.Draw("nu9bu9nl3nr3bd12bl3r6"); break;           // a mast
    case 'e':
    case 'p': p.Draw("bl6r10e2u1bd3bl2d4bl8u4bl1h1"); break;  // four legs
    case 'i': p.Draw("bd2l6e3r6f3l6"); break;                // a hill
    case '!':
      // The mark goes on from the diamond's foot, so it stands inside it.
      p.Draw("c12bd8h10e10f10g10");
      p.Draw(p.colourCmd + "bu4lher2fglbu4m-2,-6e2f2m-2,6u6fd2");
      break;
    case ',': p.Draw("bu6d12bu6bl4r8"); break;
    case ':':
      p.Draw("c12l9u3r7u8r4d8r7d3l9");
      PaintSym(p, x, y - 1, 12, 12);
      p.Home();
      // The box, painted from inside it.
      p.Draw("c4dl3u5r6d5l6");
      PaintSym(p, x, y - 2, 4, 4);
      p.Home();
      p.Draw(p.lo + "g2l5h3u3e3uf3d4gh2u2e5u3e2f2d6f2d2g2lh2u3e6f2d2fd4g3u6");
      break;
    case 'S':  // a shuttle, pointing along the course
      p.Draw(p.turn + "bu8g3d10r6u10h3bd10bl5g2r10h2" + "TA0");
      break;
    case '%': p.Draw("bl6bu4r12d8l12u8bf2f4e4"); break;
    case 'Z': p.Draw("bl4bu4r8g8r8"); break;
    case '{': p.Draw("bu2l15r30bu6l30bd12r30"); break;
    case 'Q': p.Draw("bl9r3e3f6e6f3r3"); break;  // a seismograph trace
    case 'U':
    case 'R':
    case 'E':
      if (code == 'E') {
        p.Draw("bl7e3r8f3g3l8h3br7");  // an eye
        p.Circle(x, y, 2, c);
      } else {
        p.Draw(car + "m-14,-3u6r14d6");
        if (code == 'R') p.Draw("bl4u3");
      }
      break;
    case 'M': p.Draw("bl5bd4u8f5e5d8"); break;
    case '\\':
      // The station point itself is already in the border colour: the
      // triangle is painted from a point above it, and the black letters
      // start there, so they stand inside and leave the base whole.
      p.Draw("bd3l8e9f9l11");
      PaintSym(p, x + 1, y - 2, c, c);
      p.At(x + 1, y - 2);
      p.Draw("c0bll2gdfr3u6br5bd3l3d4u2r3");
      break;
    case 'd':
    case 'K': p.Draw("bd4l6u6e6f6d6l6bu3nu3"); break;
    case 'V': p.Draw("bl6bu4r12d8l12u8bu1e3bf3e3"); break;  // a screen with its aerial
    case 'g': p.Draw(p.turn + "bu5g9r4e5f5r4h9c10d9h3e3f3g3uh2e2f2g2" + "TA0"); break;
    case '@':  // a storm: an eye with two arms
      p.Circle(x, y, 3, c);
      p.Home();
      p.Draw("bu3e3r3bl6bd6bd0bg3g3l3");
      break;
    case 'N':
      if (alt) {
        p.Draw("l3m+2,-7m+4,+1m-2,7br11");
        p.Draw("c11g2h2g2h4g2h2g2h2g2h2bd6br4e2f2e2f2e2f2");
      } else {
        p.Draw("u3r2l4bu2u3rf3u3bd10l3gfr2fgl2bd3bl2m-5,-10m+5,-10er4fm+5,10m-5,9gl4");
      }
      break;
    default: break;  // no figure of its own
  }
  (void)prog;
}

// Step 10: the alternate-table weather decorations and the backquote.
void Decorations(Pen& p, const std::string& sym, char code) {
  const bool alt = sym[0] == '\\';
  const int x = p.x, y = p.y, c = p.colour;
  pc::Screen& s = p.s;
  constexpr double kPi = 3.14159265358979;
  if (alt && In("`pT(", code)) {
    s.Circle(x - 2, y + 2, 5, c, 0, kPi);
    s.Circle(x, y + 10, 6, c, 0, kPi);
    s.Circle(x, y - 7, 4, c, 0, kPi);
    p.Home();
    p.Draw("br8l4r19bd2bl28r19");
  }
  if (sym == "/`") {
    p.Home();
    p.Draw("bf2l5e3r4f3l4bu4eh2u4d3f5r4l4u4l5f3g2");
    PaintSym(p, x, y + 1, c, c);
  }
  if (sym == "\\U" || sym == "\\p") {
    p.Home();
    p.Draw(p.lo + "bl23r8bd4bf4g5bd4br16u6br10bu3f5bu13r7");
    s.Circle(x, y, 11, c, 0, kPi);
  }
  if (alt && In("`eT", code)) {
    p.Home();
    if (code == 'e') p.Draw("bd2l3e4f4l4bl12l3e4f4l4br20e4f4l8");
    p.Home();
    p.Draw("bg7bl15e4br8g4br8e4br8g4");
  }
  if (sym == "\\T") {
    s.Circle(x - 4, y - 3, 5, c, 0, kPi);
    s.Circle(x + 4, y - 3, 5, c, 0, kPi);
    p.Home();
    p.Draw("c15bl3u2g6m+5,-11f2m+6,-11m+4,3m-11,13");
    PaintSym(p, x - 1, y - 4, 15, 15);
  }
}

}  // namespace

std::string TurnTo(double t) {
  const Single a = static_cast<Single>(t);
  // A course is nearly always whole degrees, whose digits need not go
  // through the general number form.
  if (a == std::trunc(a) && std::fabs(a) <= 360) return "TA" + std::to_string(static_cast<int>(a));
  return "TA" + basic::LTrim(basic::Str(a));
}

int OverlayValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 54;
  if (c >= '1' && c <= '9') return c - '0';
  if (c == '0') return 10;
  if (c == '\\') return 0;
  return -1;
}

void DrawSymbol(Program& prog, std::string& symbol, Single course, Single speed, Single x, Single y,
                Single& colour, Single width, const std::string& filter) {
  if (symbol == "/T") symbol = "/V";
  const std::string sym = basic::Fixed(symbol, 2);
  pc::Screen& s = prog.pf.screen;
  const auto clampPx = [](Single v) { return basic::Cint(std::clamp<double>(std::isnan(v) ? 0 : v, -9000, 9000)); };
  const int c = basic::Cint(std::clamp<double>(colour, 0, 255));
  Pen p{s, clampPx(x), clampPx(y), c, "c" + std::to_string(c), "c12", c == 14 ? "c14" : "c15", "c14", "TA0"};
  if (c == 8) p.hi = p.mid = p.lo = "c8";

  char table = sym[0], code = sym[1];
  const bool altTable = table == '\\';
  if (table == '/') {
    const int at = PlaceIn("0123456789BDFIJx", code);
    if (at > 0) {
      table = static_cast<char>(std::toupper(static_cast<unsigned char>(code)));
      code = at <= 9 ? '0' : 'A';
    }
  }
  const double t = -static_cast<double>(course);
  if (t >= -360 && t < 0) p.turn = TurnTo(t);
  int ov = OverlayValue(table);
  if (sym == "/&") ov = 17;

  p.Home();
  s.PSet(p.x, p.y, c);

  if (ov != -1) {
    std::string glyph = "c0b";
    if (OverlayBase(p, code, prog.eng.MapYFactor, colour, glyph)) {
      p.Draw("TA0");
      const int pc = basic::Cint(std::clamp<double>(colour, 0, 255));
      PaintSym(p, p.x, p.y - 1, pc, pc);
      if (prog.eng.ScreenMode == 2) glyph = "c0b";
      p.At(p.x + 1, p.y);
      const auto& font = prog.eng.VectorFont;
      p.Draw(glyph + (static_cast<size_t>(ov) < font.size() ? font[static_cast<size_t>(ov)] : std::string()));
      if (code == 'W') p.Circle(p.x, p.y, 9, c);
      return;
    }
  }

  if (altTable && (code == '"' || In("*<gBCDbEFGHIJLMO:;[tfwlmd", code))) {
    AltFigure(prog, p, code, course, speed, width, filter);
  } else if (sym == "/.") {
    const auto& font = prog.eng.VectorFont;
    if (font.size() > 34) p.Draw(font[34]);
    return;  // no decorations, and "." is never "W"
  } else {
    if (OneOfPairs("/)/A/H/h/?/w/t/$\\9\\P\\R\\r\\?\\X", sym) ||
        (prog.edition.IsMax && sym == "/]")) {
      p.Draw("c1bd5l7u10r14d10l7bu5");
      PaintSym(p, p.x, p.y, 1, 1);
      p.Home();
    }
    if (sym == "/z") {
      p.Draw(p.mid + "bl5u5r10d10l10u5br5");
      p.Home();
      code = '+';
    }
    p.Draw(p.colourCmd);  // the blue square left colour 1 as the pen colour
    GeneralFigure(prog, p, sym, sym[0], code);
  }
  Decorations(p, sym, code);
  if (code == 'W') p.Circle(p.x, p.y, 9, c);
}

}  // namespace qxto
