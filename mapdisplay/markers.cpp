/*
 * Draws the entries of the map list over the vector map. DrawMapOverlays sets BorderMode and walks
 * the list through MapBrdrs, once for the outlines and, when FillBorders is set, once before that
 * for filled boxes. MapBrdrs writes LabelZoom back to the engine within its bounds, so the borders
 * must come before the note that prints it. In the perspective view FinishMapScreen takes the
 * place of these steps.
 */
#include "console/textpages.h"
#include "mapdisplay/markers.h"

#include <algorithm>
#include <cmath>

#include "engine/program.h"
#include "mapdisplay/mapdraw.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/texts.h"

namespace qxto {

using basic::Single;

void DrawMapOverlays(Program& prog) {
  Engine& e = prog.eng;
  MapDisplay& m = prog.map;
  if (PerspectiveView(prog)) {
    FinishMapScreen(prog);
    return;
  }
  // The fills go down first; in the other order they would cover outlines and names already drawn.
  if (basic::IsSet(m.FillBorders)) {
    m.BorderMode = -1;
    DrawAllMapBorders(prog);
  }
  m.BorderMode = 0;
  DrawAllMapBorders(prog);
  ShowBordersNote(prog);
  if (e.ShowBorders != -1) {
    PlotLabels(prog);
    HelpBar(prog);
  }
}

void DrawAllMapBorders(Program& prog) {
  MapDisplay& m = prog.map;
  // Entry 0 is skipped; a count past the name table is cut to its size.
  const int last = std::min(m.MapListLast, static_cast<int>(m.MapListName.size()) - 1);
  for (int i = 1; i <= last; ++i) {
    const auto k = static_cast<size_t>(i);
    MapBrdrs(prog, m.MapListLon[k], m.MapListLat[k], m.MapListRange[k], m.MapListName[k], m.BorderMode);
  }
}

int BorderColour(Single range) {
  // Whole doublings of one mile pick the colour: 64 gives 6 + 9 = 15, 128 gives 16, which wraps to
  // 9. The small addend keeps a quotient just under a whole number from losing a step.
  const double steps = range > 0 ? basic::Int(std::log(range) / std::log(2.0) + 0.00001) : 0;
  int colour = std::isfinite(steps) ? static_cast<int>(std::clamp(steps, -100.0, 1000.0)) + 9 : 9;
  if (colour < 9) colour = 9;
  // Each step of 7 is one more turn of the 9..15 cycle (a world map of
  // 20000 miles stays visible).
  while (colour > 15) colour -= 7;
  return colour;
}

void MapBrdrs(Program& prog, Single& longitude, Single& latitude, Single& range, std::string& name, Single& mode) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  const Single R = e.MapRange, r = range;

  if (R < 2 * r && R > r / 2) {
    const int colour = r >= R ? 14 : 15;
    Single x = 0, y = 0;
    Xval(prog, longitude, x);
    Yval(prog, latitude, y);
    if (PerspectiveView(prog)) AltitudeTransform(prog, x, y);
    s.PSet(ScreenPixel(x), ScreenPixel(y), colour);
    s.Draw("l3r6l3u3d6");
  }
  if (e.ShowBorders == 0) {
    e.CurrentRoutine = "finished MapBrdrs";
    return;
  }
  if (e.LabelZoom < 0.5f) e.LabelZoom = 0.5f;
  Single x = 0, y = 0;
  Xval(prog, longitude, x);
  Yval(prog, latitude, y);
  Single h = r * e.PixelsPerDegree / 60;
  // The width is taken before h gets MapYFactor, which belongs to the vertical alone.
  const Single w = h * 1.8f;
  h = h * e.MapYFactor;
  if (e.LabelZoom > R) e.LabelZoom = R;
  const Single t = e.LabelZoom;
  Single colour = static_cast<Single>(BorderColour(r));
  // With a view of 64 and LabelZoom 16, a 32-mile map gets a coloured box, a 64-mile one a box in
  // colour 0 and a 16-mile one none.
  if (r > t) {
    const int x1 = ScreenPixel(x - w), y1 = ScreenPixel(y - h), x2 = ScreenPixel(x + w), y2 = ScreenPixel(y + h);
    if (mode != 0 && r < 4096) s.FillBox(x1, y1, x2, y2, static_cast<int>(colour));
    else if (r <= 2 * t) s.Box(x1, y1, x2, y2, static_cast<int>(colour));
    else s.Box(x1, y1, x2, y2, 0);
    if (r > R / 4) {
      std::string text = basic::RTrim(name);
      dolabels(prog, x + w, y + h, text, 1, colour);
    }
  }
  e.CurrentRoutine = "finished MapBrdrs";
}

void ShowBordersNote(Program& prog) {
  Engine& e = prog.eng;
  if (e.ShowBorders == 0) return;
  auto& s = prog.pf.screen;
  const int rows = static_cast<int>(e.TextRows);
  s.Locate(rows - 1, 1);
  s.Print(" Showing BORDERS of all MAPS in MAPLIST." + e.MapListExt + " file with ranges of about" +
          basic::PrintNumber(static_cast<Single>(basic::Int(e.LabelZoom))) + "mi.");
  s.Locate(rows, 1);
  s.Print(" Use SPACE BAR to cancel, ']' to see smaller maps and '[' to see larger maps.");
  s.Box(0, ScreenPixel(e.LineRm2), 639, ScreenPixel(e.BottomLine), 14);
}

}  // namespace qxto
