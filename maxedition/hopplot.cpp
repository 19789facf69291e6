#include "maxedition/hopplot.h"

#include <cmath>

#include "engine/program.h"
#include "mapdisplay/circles.h"
#include "mapdisplay/texts.h"

namespace qxto {

using basic::Instr;
using basic::Mid;
using basic::Single;

namespace {

// What a WIDEn-N element's n-N says it has used, one list per hop count
// 1 to 6 (the element's text is searched in each list).
constexpr const char* kHopLists[] = {"7-6,6-5,5-4,4-3,3-2,2-1,1:,1*", "7-5,6-4,5-3,4-2,3-1,2:,2*",
                                     "7-4,6-3,5-2,4-1,3:,3*",         "7-3,6-2,5-1,4:,4*",
                                     "7-2,6-1,5:,5*",                 "7-1,6:,6*"};
// Two digits per hop count from 0: red, yellow, magenta, cyan, blue, teal,
// dark blue, grey; 8 hops and more read an empty entry, black.
constexpr const char* kHopColours = "12,14,13,11,09,03,01,08";

// The HeardPath column where the comma count of the path elements starts.
constexpr int kElementsFrom = 20;

}  // namespace

HopCount CountHops(const std::string& path) {
  HopCount h;
  std::string element;
  // The last digipeater that marked the packet repeated (column 1 is the tag).
  int p = Instr(2, path, "*");
  if (p > 0) {
    for (int c = kElementsFrom; c <= p; ++c) h.hops += Mid(path, c, 1) == ",";
    if (Mid(path, p + 2, 4) == "WIDE") {
      element = Mid(path, p + 6, 3);
      if (Mid(element, 2, 1) == ":") element = basic::Left(element, 2);
    }
    if (p > 5 && Mid(path, p - 5, 4) == "WIDE") element = Mid(path, p - 1, 2);
  } else {
    p = Instr(path, ":");
    if (p > 5) {
      if (Mid(path, p - 5, 4) == "WIDE") {
        h.hops = static_cast<int>(basic::Val(Mid(path, p - 1, 1)));
      } else {
        element = Mid(path, p - 3, 3);
      }
    }
  }
  if (p != 0 && Instr(path, "TCPIP") == 0) {
    if (!element.empty())
      for (int n = 1; n <= 6; ++n)
        if (Instr(kHopLists[n - 1], element) > 0) h.hops += n;
    h.circled = true;
  }
  h.colour = static_cast<int>(basic::Val(Mid(kHopColours, 3 * h.hops + 1, 2)));
  return h;
}

std::string PlotAlias(Program& prog, int row) {
  const auto& paths = prog.eng.HeardPath;
  if (row < 0 || static_cast<size_t>(row) >= paths.size()) return {};
  const std::string alias = Mid(paths[static_cast<size_t>(row)], 13, 9);
  return basic::Trim(alias).empty() ? std::string() : alias;
}

void PlotHops(Program& prog, int row, Single radius, Single age, const std::string& flag) {
  Engine& e = prog.eng;
  Plotter& pl = prog.map.plot;
  if (row < 0 || static_cast<size_t>(row) >= e.StationLine.size() || static_cast<size_t>(row) >= e.HeardPath.size())
    return;
  const std::string& rec = e.StationLine[static_cast<size_t>(row)];
  const std::string symbol = basic::Fixed(Mid(rec, 27, 1), 1) + basic::Fixed(Mid(rec, 37, 1), 1);
  const bool digi = symbol[1] == '#';
  if (digi != (pl.PlotMode == 98)) return;
  const HopCount h = CountHops(e.HeardPath[static_cast<size_t>(row)]);
  pc::Screen& s = prog.pf.screen;
  if (h.circled) {
    s.Circle(pl.PlotX, pl.PlotY, MilesToPixels(prog, radius), h.colour);
    if (std::fabs(pl.PlotX) < 8000 && std::fabs(pl.PlotY) < 8000)
      s.Paint(basic::Cint(pl.PlotX), basic::Cint(pl.PlotY), h.colour, h.colour);
  }
  // The count stands two columns before where the call begins.
  docalls(prog, pl.PlotX - 16, pl.PlotY, symbol, age, flag, basic::LTrim(basic::Str(static_cast<Single>(h.hops))) + " ");
}

}  // namespace qxto
