#include "mapdisplay/grids.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "console/pages.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/texts.h"

namespace qxto {

using basic::Mid;
using basic::Single;

namespace {

constexpr int kCharts = 37;           // CAP grid records 0..36
constexpr double kCell = 0.25;        // a CAP grid cell: 15 minutes
constexpr int kMagenta = 5, kYellow = 14, kBlue = 1;
constexpr uint16_t kSolid = 0xFFFF, kEveryFourth = 4369, kInvisible = 0;
// A line set is never drawn further out than this from the centre (in
// degrees): beyond it the lines would only repeat.
constexpr double kMaxSpread = 360;

// The fraction of a value within a step (floor-based, so west and east,
// north and south are alike).
double FractionWithin(double v, double step) { return (v / step - std::floor(v / step)) * step; }

// Pairs of lines mirrored about a centre line: for d = first, first + step,
// ... the lines at centre + (f + d) * k and centre + (f - d) * k, drawn by
// `draw` with that d. Ends once both lines of a pair lie beyond the screen
// (0..limit), or d reaches the spread cap; a scale or step that is zero,
// negative or not a number draws nothing.
void MirroredLines(double centre, double f, double k, double first, double step, double limit,
                   const std::function<void(double position, double d)>& draw) {
  if (!(k > 0) || !std::isfinite(k) || !(step > 0) || !std::isfinite(f) || !std::isfinite(centre)) return;
  for (double d = first; d <= kMaxSpread; d += step) {
    const double a = (f + d) * k + centre, b = (f - d) * k + centre;
    if (a > limit && b < 0) break;
    if (a >= 0 && a <= limit) draw(a, d);
    if (d != 0 && b >= 0 && b <= limit) draw(b, d);
  }
}

// Meridians and parallels on the screen through the fractions fL and fB
// of the centre within their steps.
void Meridians(Program& prog, double fL, double first, double step, const std::function<void(int x, double d)>& line) {
  const Engine& e = prog.eng;
  MirroredLines(320, fL, static_cast<double>(e.PixelsPerDegree) * e.LonScaleFactor, first, step, 640,
                [&](double x, double d) { line(ScreenPixel(x), d); });
}

void Parallels(Program& prog, double fB, double step, const std::function<void(int y, double d)>& line) {
  const Engine& e = prog.eng;
  MirroredLines(e.MapCenterY, fB, static_cast<double>(e.PixelsPerDegree) * e.MapYFactor, 0, step,
                350.0 * e.MapYFactor, [&](double y, double d) { line(ScreenPixel(y), d); });
}

int MapBottom(const Engine& e) { return ScreenPixel(350.0 * e.MapYFactor); }

// One sectional chart of the CAP grid table.
struct Chart {
  std::string name;
  double north = 0, west = 0;
  int cols = 0, rows = 0;
  double South() const { return north - rows * kCell; }
  double East() const { return west - cols * kCell; }
  bool Empty() const { return cols <= 0 || rows <= 0; }
};

Chart ReadChart(const std::string& record) {
  Chart c;
  c.name = Mid(record, 1, 6);
  c.north = basic::Val(Mid(record, 8, 5));
  c.west = basic::Val(Mid(record, 14, 5));
  c.cols = std::clamp(static_cast<int>(basic::Val(Mid(record, 20, 2))), 0, 99);
  c.rows = std::clamp(static_cast<int>(basic::Val(Mid(record, 23, 2))), 0, 99);
  return c;
}

void LoadCapGrid(Program& prog) {
  MapDisplay& m = prog.map;
  pc::Dos& dos = *prog.pf.dos;
  if (m.CapGrid.size() < static_cast<size_t>(kCharts)) m.CapGrid.resize(kCharts, std::string(24, ' '));
  if (dos.Open(3, "SYSTEM\\CAPGRID.dat", pc::FileMode::Input)) {
    for (int k = 0; k < kCharts && !dos.Eof(3); ++k) {
      std::string item;
      if (!dos.InputItem(3, item)) break;
      m.CapGrid[static_cast<size_t>(k)] = basic::Fixed(item, 24);
    }
    dos.Close(3);
  }
  m.CapGridLoaded = -1;
}

// A map text ending at the projection of a position.
void LabelAt(Program& prog, double lat, double lon, const std::string& text, int placement, int colour) {
  Single x = 0, y = 0, c = static_cast<Single>(colour);
  Xval(prog, static_cast<Single>(lon), x);
  Yval(prog, static_cast<Single>(lat), y);
  std::string t = text;
  dolabels(prog, x, y, t, static_cast<Single>(placement), c);
}

void ProjectPoint(Program& prog, double lat, double lon, int& x, int& y) {
  Single px = 0, py = 0;
  Xval(prog, static_cast<Single>(lon), px);
  Yval(prog, static_cast<Single>(lat), py);
  x = ScreenPixel(px);
  y = ScreenPixel(py);
}

// The 15-minute cell lines; the eighths between them dotted at close range.
void CapGridLines(Program& prog) {
  const Engine& e = prog.eng;
  pc::Screen& s = prog.pf.screen;
  auto style = [&](double d) {
    if (std::fmod(d, kCell) == 0) return kSolid;
    return e.MapRange <= 16 ? kEveryFourth : kInvisible;
  };
  const int bottom = MapBottom(e);
  Meridians(prog, e.MapCenterLon - std::floor(e.MapCenterLon), 0, 0.125,
            [&](int x, double d) { s.Line(x, 0, x, bottom, kMagenta, style(d)); });
  Parallels(prog, e.MapCenterLat - std::floor(e.MapCenterLat), 0.125,
            [&](int y, double d) { s.Line(0, y, 640, y, kMagenta, style(d)); });
}

// The cell numbers of a chart, from 1 at the north-west corner, row by row,
// each at its cell's south-east corner.
void CellNumbers(Program& prog, const Chart& c) {
  int n = 0;
  for (int row = 1; row <= c.rows; ++row) {
    for (int col = 1; col <= c.cols; ++col) {
      ++n;
      LabelAt(prog, c.north - row * kCell, c.west - col * kCell, basic::Right("  " + std::to_string(n), 3), 1,
              kMagenta);
    }
  }
}

// Yellow points on the fine grid at the closest ranges, lettered below 2.
void FineGrid(Program& prog) {
  const Engine& e = prog.eng;
  const double b0 = std::floor(8.0 * e.MapCenterLat) / 8 + 0.15;
  const double l0 = std::floor(8.0 * e.MapCenterLon) / 8 + 0.15;
  for (int t = 0; t <= 42; ++t) {
    const double lat = b0 - t / 240.0 - 0.002083;
    const std::string mark = std::to_string((t + 24) % 30);
    for (int q = 0; q <= 35; ++q) {
      const double lon = l0 - q / 200.0 - 0.0025;
      if (e.MapRange < 2) LabelAt(prog, lat, lon, std::string(1, static_cast<char>(65 + (q + 20) % 25)) + mark, 0, kMagenta);
      int x = 0, y = 0;
      ProjectPoint(prog, lat, lon, x, y);
      prog.pf.screen.PSet(x, y, kYellow);
    }
  }
}

}  // namespace

void DrawCapGrid(Program& prog, Single& range) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  if (!basic::IsSet(m.CapGridLoaded)) LoadCapGrid(prog);
  const bool enabled = e.CapGridMode == 1;
  const bool automatic = range / 8 >= e.MapRange && e.MapRange <= 16;
  if (!IsMapPage(e.PageCode) || !(enabled || automatic)) return;

  pc::Screen& s = prog.pf.screen;
  const Projection& p = m.proj;
  Chart cursorChart;
  for (int k = 0; k < kCharts && static_cast<size_t>(k) < m.CapGrid.size(); ++k) {
    const Chart c = ReadChart(m.CapGrid[static_cast<size_t>(k)]);
    if (c.Empty()) continue;
    if (c.East() < p.CursorLon && p.CursorLon < c.west && c.South() < p.CursorLat && p.CursorLat < c.north)
      cursorChart = c;
    if (enabled && e.MapRange > 64) {
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      ProjectPoint(prog, c.north, c.west, x1, y1);
      ProjectPoint(prog, c.South(), c.East(), x2, y2);
      s.Box(x1, y1, x2, y2, kYellow);
      LabelAt(prog, c.South(), c.East(), basic::RTrim(c.name), 1, kYellow);
    }
  }
  if (!((enabled && e.MapRange <= 64) || automatic)) return;
  CapGridLines(prog);
  if (!cursorChart.Empty()) CellNumbers(prog, cursorChart);
  if (e.MapRange <= 2) FineGrid(prog);
}

void GridSquare(Program& prog, Single longitude, Single latitude, std::string& locator, int lines) {
  const Engine& e = prog.eng;
  if (lines != 0) {
    const bool fields = e.MapRange >= 600;
    const double latStep = fields ? 10 : 1;
    const double lon = e.MapCenterLon, lat = e.MapCenterLat;
    double offset = 0;
    if (fields) offset = std::floor(lon / 20) != std::floor(lon / 10) / 2 ? 10 : 0;
    else offset = std::floor(lon / 2) != std::floor(lon) / 2 ? 1 : 0;
    pc::Screen& s = prog.pf.screen;
    const int bottom = MapBottom(e);
    Meridians(prog, FractionWithin(lon, latStep), offset, 2 * latStep,
              [&](int x, double) { s.Line(x, 0, x, bottom, kBlue); });
    Parallels(prog, FractionWithin(lat, latStep), latStep, [&](int y, double) { s.Line(0, y, 640, y, kBlue); });
  }
  // Counted eastwards from 180 degrees west, wrapped onto the globe; the
  // north pole itself belongs to the last row of fields.
  double east = std::fmod(180.0 - longitude, 360.0);
  if (!std::isfinite(east)) east = 0;
  if (east < 0) east += 360;
  double b = std::isfinite(latitude) ? std::clamp(static_cast<double>(latitude), -90.0, 89.99999) : 0;
  auto ch = [](char base, double v) { return static_cast<char>(base + static_cast<int>(std::floor(v))); };
  const double rem = east - 2 * std::floor(east / 2);
  locator.clear();
  locator += ch('A', east / 20);
  locator += ch('A', (b + 90) / 10);
  locator += ch('0', (east - 20 * std::floor(east / 20)) / 2);
  locator += ch('0', b - 10 * std::floor(b / 10));
  locator += ch('a', rem * 12);
  locator += ch('a', (b - std::floor(b)) * 24);
  ShowFieldR4(prog, "GS " + locator, 10);
}

}  // namespace qxto
