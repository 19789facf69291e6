#include "mapdisplay/projection.h"

#include <algorithm>
#include <cmath>

#include <cmath>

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

std::string DegToDM(Single v) {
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
  // Whole degrees 0-999 and hundredths of minutes 0-5999: PadNumber's
  // zero-padded digits, written straight into "DDDMM.mm".
  const int deg = static_cast<int>(d);
  const auto digit = [](int n) { return static_cast<char>('0' + n % 10); };
  if (deg >= 0 && deg <= 999 && hundredths >= 0 && hundredths <= 9999) {
    const char t[8] = {digit(deg / 100), digit(deg / 10),        digit(deg),       digit(hundredths / 1000),
                       digit(hundredths / 100), '.', digit(hundredths / 10), digit(hundredths)};
    return std::string(t, sizeof t);
  }
  Single mm = static_cast<Single>(hundredths);
  const std::string ms = PadNumber(mm, 4);
  return PadNumber(d, 3) + basic::Left(ms, 2) + "." + basic::Right(ms, 2);
}

void PosText(Single latitude, Single longitude, const std::string& table, std::string& text) {
  const Single b = Finite(latitude);
  Single l = Finite(longitude);
  const char* ns = b >= 0 ? "N" : "S";
  const char* ew = l >= 0 ? "W" : "E";
  if (l > 180) {
    l -= 360;
    ew = "E";
  } else if (l < -180) {
    l += 360;
    ew = "W";
  }
  // Built piece by piece into the caller's text, which keeps its room.
  text.assign(basic::MidView(DegToDM(b), 2));
  text += ns;
  text += table.empty() ? ' ' : table[0];
  text += DegToDM(l);
  text += ew;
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
