/*
 * Works out the great-circle distance and bearing from the map centre to the cursor and shows them
 * over the map. RR first paints out the lines of its previous call, then draws the rings if asked,
 * the readout and the new lines, whose ends it keeps in prog.map.proj for the next call.
 * ForgetRingLines has to be called once the map under them is new, or RR would draw black lines
 * across it.
 */
#include "mapdisplay/rangerings.h"

#include <algorithm>
#include <cmath>

#include "engine/program.h"
#include "engine/prompts.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"

namespace qxto {

using basic::Single;

namespace {

constexpr double kDegree = 57.29582;
constexpr uint16_t kDotted = 255;

int Px(double v) { return ScreenPixel(v); }

}  // namespace

// Solves the spherical triangle with the pole: cz is the cosine of the arc between the points and
// sz its sine. From 0,0 to latitude 0, longitude 90 west, cz is 0, so the distance is 60 * 90 =
// 5400 and the bearing 360 - 90 = 270.
void CentreToCursor(double b1, double l1, double b2, double l2, double& distance, double& bearing) {
  // West positive: a positive difference is a point west of the first,
  // taken the short way round, so the date line changes nothing.
  double dl = std::remainder(l2 - l1, 360.0);
  if (!std::isfinite(dl)) dl = 0;
  const double cz = std::clamp(std::sin(b1 / kDegree) * std::sin(b2 / kDegree) +
                                   std::cos(b1 / kDegree) * std::cos(b2 / kDegree) * std::cos(dl / kDegree),
                               -1.0, 1.0);
  const double sz = std::sqrt(1 - cz * cz);
  const double across = std::cos(b1 / kDegree) * sz;
  // On one meridian the latitudes alone give the answer, which also spares coinciding points the
  // divisions by sz and across.
  if (dl == 0) {
    distance = std::fabs(b1 - b2) * 60;
    bearing = b2 >= b1 ? 0 : 180;
  } else if (sz == 0 || across == 0) {
    distance = 0;
    bearing = 0;
  } else {
    distance = 60 * (90 - kDegree * std::atan(cz / sz));
    // Rounding can carry the cosine of the bearing just past 1.
    const double cb = std::clamp((std::sin(b2 / kDegree) - std::sin(b1 / kDegree) * cz) / across, -1.0, 1.0);
    // This is the arc cosine of cb, 0 to 180 degrees; the sign of dl then tells west from east.
    const double b = 90 - kDegree * std::atan2(cb, std::sqrt(1 - cb * cb));
    bearing = dl > 0 ? 360 - b : b;
  }
}

void RR(Program& prog, Single mode, Single& distance) {
  Engine& e = prog.eng;
  Projection& p = prog.map.proj;
  pc::Screen& s = prog.pf.screen;
  const int cx = 320, cy = Px(e.MapCenterY);
  // The last lines are drawn over in black, unless the map is new.
  if (p.RingLineX != kNoMark) s.Line(cx, cy, Px(p.RingLineX), Px(p.RingLineY), 0, kDotted);
  if (p.BearingEndX != kNoMark) s.Line(cx, cy, Px(p.BearingEndX), Px(p.BearingEndY), 0);
  e.CurrentRoutine = "RR";

  if (mode != 0) {
    const double range = basic::IsSet(e.MetricOn) ? e.MapRange * 1.61 : e.MapRange;
    for (int n = 1; n <= 4; ++n) {
      const int colour = n == 4 ? 7 : 8;
      const double h = e.RowHeight > 0 ? e.RowHeight : 14;
      s.Color(colour);
      s.Locate(basic::Cint((n * 36 * e.MapYFactor + e.MapCenterY) / h), 39);
      // A range of 10 labels the rings 2, 5, 7 and 10, as Int drops the fraction.
      s.Print(basic::PrintNumber(static_cast<Single>(basic::Int(range * n / 4))));
      s.Circle(cx, cy, static_cast<double>(n) * e.PixelsPerDegree * e.MapRange / 204, colour);
    }
    s.Color(static_cast<int>(e.MapForeColor));
  }

  double d = 0, bearing = 0;
  CentreToCursor(e.MapCenterLat, e.MapCenterLon, p.CursorLat, p.CursorLon, d, bearing);

  double v = 0;
  std::string unit;
  if (basic::IsSet(e.MetricOn)) {
    v = d * 1.8516;
    unit = "km";
    if (v < 1.6) {
      v *= 1000;
      unit = "m ";
    }
  } else {
    v = d * 1.1508;
    unit = "mi";
    if (v < 0.2) {
      v *= 5280;
      unit = "ft";
    }
  }
  Single b = static_cast<Single>(bearing);
  // Mid from 2 skips the sign column of Str: 0.5 nautical miles in metric is 0.9258 km, shown as
  // 925.8m.
  ShowFieldR4(prog, PadNumber(b, 3) + basic::Chr(248) + basic::Mid(basic::Str(static_cast<Single>(v)), 2, 5) + unit, 9);

  if (p.CursorX != -50 && p.CursorY != -50) {
    s.Line(cx, cy, Px(p.CursorX), Px(p.CursorY), 7, kDotted);
    p.RingLineX = p.CursorX;
    p.RingLineY = p.CursorY;
  }
  Single length = e.MapRange / 4;
  VectorEndPoint(prog, static_cast<Single>(bearing), length, e.MapCenterLon, e.MapCenterLat, p.BearingEndY,
                 p.BearingEndX);
  s.Line(cx, cy, Px(p.BearingEndX), Px(p.BearingEndY), 14);
  distance = static_cast<Single>(d);
}

void ForgetRingLines(Program& prog) {
  Projection& p = prog.map.proj;
  p.RingLineX = p.RingLineY = p.BearingEndX = p.BearingEndY = kNoMark;
}

}  // namespace qxto
