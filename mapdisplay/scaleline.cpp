/*
 * Writes the map's range, the list of switched-off features and the track memory use from the
 * current settings. It only reads those settings, so it has to run again after one of them
 * changes.
 */
#include "mapdisplay/scaleline.h"

#include <cmath>
#include <string>

#include "engine/program.h"
#include "engine/prompts.h"

namespace qxto {

using basic::IsSet;
using basic::Single;

void DrawScaleLine(Program& prog) {
  Engine& e = prog.eng;
  pc::Screen& s = prog.pf.screen;
  const int r = static_cast<int>(e.TextRows);
  const int h = static_cast<int>(std::lround(e.RowHeight));
  // Text rows count from 1 and pixels from 0, so row r - 1 starts at (r - 2) * h: 25 rows of 14
  // pixels give 322 to 335.
  const int top = (r - 2) * h, bottom = (r - 1) * h - 1;

  const Single range = IsSet(e.MetricOn) ? e.MapRange * 1.609f : e.MapRange;
  s.Locate(r - 1, 40);
  s.Print(" <---" + basic::Left(basic::Str(range), 5) + (IsSet(e.MetricOn) ? " Kilometers" : " Statute Mi") +
          " ---> ");
  s.Box(320, top, 511, bottom, 14);

  const Plotter& p = prog.map.plot;
  std::string off;
  const auto letter = [&off](bool isOff, const char* l) {
    if (isOff) off += std::string(l) + " ";
  };
  letter(!IsSet(e.MapLinesOn), "A");
  letter(!IsSet(e.FeatureBorders), "B");
  letter(!IsSet(p.CallsOn), "C");
  letter(!IsSet(p.HeadingsOn), "H");
  // Labels have no switch of their own here: colour 0 means they are off.
  letter(e.LabelColor == 0, "L");
  letter(!IsSet(e.FeatureRoads), "R");
  letter(!IsSet(e.FeatureWater), "W");
  if (!off.empty()) ShowFieldTop(prog, "Features OFF = " + off, 14);

  // The share of the 160 history lines in use, as the station list shows it.
  const Single percent = basic::Sng(basic::Int(e.HistoryCount / 1.6));
  s.Locate(r - 1, 65);
  s.Print(" Track Mem" + basic::Str(percent) + "% ");
  s.Box(516, top, 639, bottom, 11);
}

}  // namespace qxto
