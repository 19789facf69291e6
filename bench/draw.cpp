// One full map page: 3000 line segments, 100 station symbols and 43 rows
// of text drawn into the framebuffer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace {

struct Segment {
  int x1, y1, x2, y2, colour;
  uint16_t style;
};

std::vector<Segment> MapSegments() {
  std::vector<Segment> segs;
  uint32_t r = 12345;
  auto next = [&](int n) {
    r = r * 1103515245u + 12345u;
    return static_cast<int>((r >> 8) % static_cast<uint32_t>(n));
  };
  int x = 320, y = 175;
  for (int i = 0; i < 3000; ++i) {
    // Polylines of short steps, as map features are, some running off the page.
    const int nx = i % 50 == 0 ? next(800) - 80 : x + next(41) - 20;
    const int ny = i % 50 == 0 ? next(450) - 50 : y + next(31) - 15;
    const int c = 1 + (i / 50) % 15;
    segs.push_back({x, y, nx, ny, c, static_cast<uint16_t>(c == 8 ? 0xF0F0 : c == 15 ? 0xCCCC : 0xFFFF)});
    x = nx;
    y = ny;
  }
  return segs;
}

const char* kCarBody = "l7dr14dl14r14u2l7g4l2h2r9f2r2e2";

void DrawSymbol(pc::Screen& s, int i, int x, int y) {
  const int colour = 1 + i % 15;
  s.PSet(x, y, colour);
  switch (i % 4) {
    case 0:  // a car turned to its course
      s.Draw("TA" + std::to_string(-(i * 37 % 360)) + kCarBody + "m-12,-3e2r3d3u3r3f3TA0");
      break;
    case 1:  // an overlaid circle with a painted inside and a glyph
      s.Circle(x, y, 5, colour, 0, 0, 0.75);
      s.Paint(x, y - 1, colour, colour);
      s.SetPen(x + 1, y);
      s.Draw("c0bm-3,-4r4d4l4d4r4");
      break;
    case 2:  // the blue square road sign
      s.Draw("c1bd5l7u10r14d10l7bu5");
      s.Paint(x, y, 1, 1);
      s.Draw("c15bdl5u3r4u3r3d3r4d3l4d3l3u3");
      break;
    default:  // the diamond
      s.Draw("c" + std::to_string(colour) + "bl6E7F7G7H7br8");
      s.Paint(x, y - 1, colour, colour);
      break;
  }
}

void BM_MapPage(benchmark::State& state) {
  pc::Screen s;
  s.SetTextRows(43);
  const auto segs = MapSegments();
  const std::string row(80, 'W');
  for (auto _ : state) {
    s.Cls();
    for (const auto& g : segs) s.Line(g.x1, g.y1, g.x2, g.y2, g.colour, g.style);
    for (int i = 0; i < 100; ++i) DrawSymbol(s, i, 30 + (i % 10) * 60, 20 + (i / 10) * 32);
    for (int r = 1; r <= 43; ++r) {
      s.Locate(r, 1);
      s.Color(1 + r % 15);
      s.Print(row);
    }
    benchmark::DoNotOptimize(s.PagePixels(0).data());
  }
}
BENCHMARK(BM_MapPage)->Unit(benchmark::kMillisecond);

void BM_Lines3000(benchmark::State& state) {
  pc::Screen s;
  const auto segs = MapSegments();
  for (auto _ : state)
    for (const auto& g : segs) s.Line(g.x1, g.y1, g.x2, g.y2, g.colour, g.style);
}
BENCHMARK(BM_Lines3000)->Unit(benchmark::kMicrosecond);

void BM_Symbols100(benchmark::State& state) {
  pc::Screen s;
  for (auto _ : state)
    for (int i = 0; i < 100; ++i) DrawSymbol(s, i, 30 + (i % 10) * 60, 20 + (i / 10) * 32);
}
BENCHMARK(BM_Symbols100)->Unit(benchmark::kMicrosecond);

void BM_Text43Rows(benchmark::State& state) {
  pc::Screen s;
  s.SetTextRows(43);
  const std::string row(80, 'W');
  for (auto _ : state)
    for (int r = 1; r <= 43; ++r) {
      s.Locate(r, 1);
      s.Print(row);
    }
}
BENCHMARK(BM_Text43Rows)->Unit(benchmark::kMicrosecond);

// The raw-line display's cost per packet: one row of 80 characters printed
// at the prompt row (8x14 cells at 25 rows, 8x8 at 43). The second figure
// adds a look at the pixels after each row, as a window presents them.
void BM_PrintRow(benchmark::State& state) {
  pc::Screen s;
  const int rows = static_cast<int>(state.range(0));
  s.SetTextRows(rows);
  const bool presented = state.range(1) != 0;
  std::string row(80, ' ');
  for (int i = 0; i < 80; ++i) row[static_cast<size_t>(i)] = static_cast<char>(33 + i);
  int n = 0;
  for (auto _ : state) {
    s.Locate(rows, 1);
    row[0] = static_cast<char>(33 + (++n % 90));
    s.Print(row);
    if (presented) benchmark::DoNotOptimize(s.PagePixels(0).data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintRow)->Args({25, 0})->Args({43, 0})->Args({25, 1})->Unit(benchmark::kNanosecond);

}  // namespace
