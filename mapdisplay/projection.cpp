#include "mapdisplay/projection.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/program.h"
#include "engine/prompts.h"
#include "mapdisplay/rangerings.h"

namespace qxto {

using basic::Single;

namespace {

constexpr Single kFar = 20000;

// One axis of the flat projection. A range of zero or less, or a broken
// scale, gives the centre for the centre itself and a far point otherwise,
// never an infinite or undefined coordinate.
Single ProjectAxis(Single d, Single range, Single scale, Single centre) {
  if (std::isnan(d)) return kFar;
  if (!(range > 0) || !std::isfinite(range)) {
    if (d == 0) return centre;
    return d > 0 ? kFar : -kFar;
  }
  const Single a = d / range;  // coarse off-screen test, degrees per mile
  if (a > 2) return kFar;
  if (!(a >= -2)) return -kFar;
  const Single v = d * scale + centre;
  if (std::isnan(v)) return kFar;
  if (std::isinf(v)) return v > 0 ? kFar : -kFar;
  return v;
}

// The cursor's pixel on one axis; far or broken values sit at -50.
Single CursorAxis(double d, double scale, double centre) {
  const double v = d * scale + centre;
  if (!std::isfinite(v) || std::fabs(v) > 10000) return -50;
  return static_cast<Single>(v);
}

Single Finite(Single v) { return std::isfinite(v) ? v : 0; }

}  // namespace

void Xval(Program& prog, Single longitude, Single& x) {
  Engine& e = prog.eng;
  e.CurrentRoutine = "in Xval";
  x = ProjectAxis(e.MapCenterLon - longitude, e.MapRange, e.PixelsPerDegree * e.LonScaleFactor, 320);
}

void Yval(Program& prog, Single latitude, Single& y) {
  Engine& e = prog.eng;
  e.CurrentRoutine = "in Yval";
  y = ProjectAxis(e.MapCenterLat - latitude, e.MapRange, e.PixelsPerDegree * e.MapYFactor, e.MapCenterY);
}

void AltitudeTransform(Program& prog, Single& x, Single& y) {
  const Engine& e = prog.eng;
  Single yy = std::isnan(y) ? 360 : y;
  if (yy > 360) yy = 360;
  // Rows far above the top converge on the horizon; keep the divisor
  // positive even for constants that were never set.
  Single den = e.PerspB - yy;
  if (den < 1) den = 1;
  const Single yc = e.PerspCenterRow > 0 ? e.PerspCenterRow : 175;
  const Single y2 = e.PerspA / den + yc;
  const Single x2 = 640 - y2 * e.PerspXScale + (y2 - yc) * Finite(x) / yc;
  x = x2;
  y = y2;
}

void SetProjectionScale(Program& prog) {
  Engine& e = prog.eng;
  if (e.MapRange > 0 && std::isfinite(e.MapRange)) e.PixelsPerDegree = 10000 / e.MapRange;
  e.LonScaleFactor = 1.3714f * e.CosCenterLat;
}

void SetCenterCos(Program& prog) {
  Engine& e = prog.eng;
  // At the poles a degree of longitude has no width; hold a sliver of it.
  const double c = std::cos(Finite(e.MapCenterLat) / 57.296);
  e.CosCenterLat = static_cast<Single>(std::fabs(c) < 0.001 ? (c < 0 ? -0.001 : 0.001) : c);
}

void ToggleCursorSprite(Program& prog) {
  const Projection& p = prog.map.proj;
  if (p.CursorX > 4 && p.CursorY > 3 && p.CursorX < 635 && p.CursorY < 343 * prog.eng.MapYFactor) {
    prog.pf.screen.PutXor(basic::Cint(p.CursorX - 4), basic::Cint(p.CursorY - 3), prog.map.CursorSprite);
  }
}

void CursorTo(Program& prog, std::string& text) {
  const Engine& e = prog.eng;
  if (basic::IsSet(e.DisplaySuppressed)) return;
  Projection& p = prog.map.proj;
  ToggleCursorSprite(prog);
  p.CursorX = CursorAxis(static_cast<double>(e.MapCenterLon) - p.CursorLon,
                         static_cast<double>(e.PixelsPerDegree) * e.LonScaleFactor, 320);
  p.CursorY = CursorAxis(static_cast<double>(e.MapCenterLat) - p.CursorLat,
                         static_cast<double>(e.PixelsPerDegree) * e.MapYFactor, e.MapCenterY);
  if (basic::IsSet(p.AltitudeView) && !prog.edition.IsMax) AltitudeTransform(prog, p.CursorX, p.CursorY);
  ToggleCursorSprite(prog);
  PosText(p.CursorLat, p.CursorLon, "/", text);
  pc::Screen& s = prog.pf.screen;
  if (e.PositionFormat == 10) {
    s.Locate(2, 3);
    s.Print(basic::Fixed(basic::Str(p.CursorLat), 8));
    s.Locate(3, 2);
    s.Print(basic::Fixed(basic::Str(p.CursorLon), 8));
  } else {
    s.Locate(2, 3);
    s.Print(basic::Left(text, 8));
    s.Locate(3, 2);
    s.Print(basic::Mid(text, 10, 9));
  }
}

namespace {

// DegToDM's eight characters "DDDMM.mm" into `out`: the degrees as the last
// three digits of their whole number and the minutes to the hundredth, as
// PadNumber would give them (both are whole and never negative here).
void DegreesMinutesTo(Single v, char* out) {
  // Minutes of the absolute value; a value that rounds to 60.00 minutes
  // carries into the degrees.
  Single a = std::fabs(Finite(v));
  if (a > 999) a = 999;
  Single d = static_cast<Single>(std::floor(a));
  const Single m = (a - d) * 60;
  int hundredths = basic::Cint(m * 100);
  if (hundredths >= 6000) {
    hundredths -= 6000;
    d += 1;
  }
  const int degrees = static_cast<int>(d) % 1000;
  out[0] = static_cast<char>('0' + degrees / 100);
  out[1] = static_cast<char>('0' + degrees / 10 % 10);
  out[2] = static_cast<char>('0' + degrees % 10);
  out[3] = static_cast<char>('0' + hundredths / 1000);
  out[4] = static_cast<char>('0' + hundredths / 100 % 10);
  out[5] = '.';
  out[6] = static_cast<char>('0' + hundredths / 10 % 10);
  out[7] = static_cast<char>('0' + hundredths % 10);
}

}  // namespace

std::string DegToDM(Single v) {
  char dm[8];
  DegreesMinutesTo(v, dm);
  return std::string(dm, sizeof dm);
}

void PosText(Single latitude, Single longitude, const std::string& table, std::string& text) {
  const Single b = Finite(latitude);
  Single l = Finite(longitude);
  const char ns = b >= 0 ? 'N' : 'S';
  char ew = l >= 0 ? 'W' : 'E';
  if (l > 180) {
    l -= 360;
    ew = 'E';
  } else if (l < -180) {
    l += 360;
    ew = 'W';
  }
  // Built in place into the caller's text, which keeps its room: the
  // latitude without its first degrees digit.
  char pos[18];
  char dm[8];
  DegreesMinutesTo(b, dm);
  std::memcpy(pos, dm + 1, 7);
  pos[7] = ns;
  pos[8] = table.empty() ? ' ' : table[0];
  DegreesMinutesTo(l, pos + 9);
  pos[17] = ew;
  text.assign(pos, sizeof pos);
}

void ElevationToAltitude(Program& prog) {
  if (prog.edition.IsMax) return;
  const int row = static_cast<int>(prog.eng.HookedStation);
  if (row < 0 || row >= static_cast<int>(prog.eng.StationLine.size())) return;
  Single distance = 0;
  RR(prog, 0, distance);
  const double miles = static_cast<double>(distance) * 1.1508;
  Single angle = 0;
  AskNumber(prog, angle, "Elevation Angle");
  double h = std::tan(static_cast<double>(angle) / 57.3) * miles * 528;
  if (!std::isfinite(h)) h = 32000;
  if (h < -9999) h = -9999;
  Single hs = static_cast<Single>(h);
  const std::string altitude = " /A=" + PadNumber(hs, 5) + "0";
  prog.eng.StationLine.Edit(static_cast<size_t>(row), [&](std::string& line) {
    line.resize(80, ' ');
    basic::MidAssign(line, 71, altitude, 10);
  });
}

int ScreenPixel(double v) {
  if (!std::isfinite(v)) return -30000;
  return static_cast<int>(std::lround(std::clamp(v, -30000.0, 30000.0)));
}

bool PerspectiveView(const Program& prog) {
  return !prog.edition.IsMax && basic::IsSet(prog.map.proj.AltitudeView);
}

}  // namespace qxto
