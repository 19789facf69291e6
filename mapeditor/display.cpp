/*
 * Turns map units and latitude/longitude into screen pixels and paints the editor's map page from
 * the record list. ComputeScale fills the scale fields of ed.view that the conversions, cursor and
 * rings read, so it has to run after a change of zoom or centre and before drawing. RedrawMap is
 * the full repaint: it clears the page, computes the scale, draws the fixed marks and hands over
 * to RedrawFrom, which walks the records and finishes with cursor, status and labels. Colour, line
 * style and the pen-up flag pass between calls in ed.view, and partial redraws set them
 * beforehand.
 */
#include <algorithm>
#include <cmath>

#include "mapeditor/editor.h"

namespace gridly {

using basic::PrintNumber;
using basic::Str;

namespace {
// Clamped before rounding, so that a point far off the screen still fits an int.
int Px(double v) { return static_cast<int>(std::lround(std::clamp(v, -1e9, 1e9))); }
}  // namespace

void UnitToPixel(const Editor& ed, double X, double Y, double& x, double& y) {
  x = (X - ed.view.CentreX) * ed.view.XPerUnit + kScreenCentreX;
  y = (Y - ed.view.CentreY) * ed.view.YPerUnit + kScreenCentreY;
}

// Longitude counts positive to the west, hence centre minus lon: at 156.25 pixels per degree and
// XAspect 1, a point 2 degrees east lies 312.5 pixels right of the centre. It agrees with
// UnitToPixel as long as the view centre is the one ComputeScale last saw.
void LatLongToPixel(const Editor& ed, double lat, double lon, double& x, double& y) {
  x = (ed.view.ViewCentreLong - lon) * ed.view.PixelsPerDegree * ed.view.XAspect + kScreenCentreX;
  y = ed.view.PixelsPerDegree * (ed.view.ViewCentreLat - lat) + kScreenCentreY;
}

void ComputeScale(Editor& ed) {
  auto& v = ed.view;
  const double dpd = ed.map.H().DotsPerDegree();
  // Doubles Zoom until it reaches 400 / dpd, which limits how far a coarse map is magnified: 10
  // dots per degree give 40, so a Zoom of 16 becomes 32, then 64. The bound of 8192 ends the
  // doubling when dpd is tiny.
  if (dpd > 0) {
    while (400.0 / dpd > v.Zoom && v.Zoom < 8192) v.Zoom *= 2;
  }
  if (v.Zoom > 8192) v.Zoom = 8192;
  if (!(v.Zoom > 0)) v.Zoom = 1;
  v.PixelsPerDegree = 10000.0 / v.Zoom;
  // A header without a scale would divide by zero below; 1 stands in for it.
  const double d = dpd != 0 ? dpd : 1;
  v.YPerUnit = 10000.0 / (d * v.Zoom);
  // 57.296 turns degrees into radians. The cosine narrows a degree of longitude away from the
  // equator: XAspect is about 1.371 at latitude 0 and 0.686 at 60.
  v.XAspect = 1.3714286 * std::cos(v.ViewCentreLat / 57.296);
  v.XPerUnit = v.YPerUnit * v.XAspect;
  v.CentreX = (ed.map.H().OriginLong() - v.ViewCentreLong) * dpd;
  v.CentreY = dpd * (ed.map.H().OriginLat() - v.ViewCentreLat);
}

// Sets the pen that RedrawFrom draws with. Colour 8 keeps its number with long dashes unless
// WhiteRR is on; then it joins 0 and 15 as white with short dashes. Other colours are solid.
void SetStyleForColour(Editor& ed, int colour) {
  int c = colour;
  uint16_t style = 0xFFFF;
  if (c == 8 && !ed.opt.WhiteRR) {
    style = 0xF0F0;
  } else if (c == 8 || c == 0 || c == 15) {
    c = 15;
    style = 0xCCCC;
  }
  // SHOW mode uses the darker half of the palette: 12 becomes 4 and 15 becomes 7, while 8 stays.
  if (ed.loop.Mode == "SHOW" && c > 8) c -= 8;
  ed.view.drawColour = c;
  ed.view.style = style;
}

void RedrawMap(Editor& ed) {
  auto& s = ed.pf.screen;
  s.SetPages(1, 1);
  ed.loop.mapPageShown = true;
  s.Cls();
  // The clear has wiped cursor and marker. Left set, these flags would make ShowCursor "erase" a
  // sprite that is gone, and XOR would paint a stray one instead.
  ed.view.cursorDrawn = false;
  ed.view.markerDrawn = false;
  ed.loop.Mode = "MAP";
  s.Color(15, 0);
  ComputeScale(ed);
  s.Locate(1, 1);
  s.Print("Redrawing Map");
  double x0, y0, x1, y1;
  UnitToPixel(ed, 0, 0, x0, y0);
  UnitToPixel(ed, 3600, 1800, x1, y1);
  s.Box(Px(x0), Px(y0), Px(x1), Px(y1), 14);
  double cx, cy;
  LatLongToPixel(ed, ed.map.H().MapCentreLat(), ed.map.H().MapCentreLong(), cx, cy);
  s.Line(Px(cx) - 27, Px(cy), Px(cx) + 27, Px(cy), 15);
  s.Line(Px(cx), Px(cy) - 20, Px(cx), Px(cy) + 20, 15);
  s.Circle(cx, cy, 10, 15);
  s.Circle(x0, y0, 12, 14);
  // Needs the scale computed above, because it places the point marker. With AutoCntr on it can
  // recentre and run RedrawMap again from inside this call; the records are then drawn below with
  // the newer view.
  CheckCurrentPoint(ed);
  ed.view.penUp = false;
  ed.pf.input.SetMouse(kScreenCentreX, kScreenCentreY);
  ed.loop.mouseX = kScreenCentreX;
  ed.loop.mouseY = kScreenCentreY;
  RedrawFrom(ed, 0);
}

namespace {

void FinishFromRangeBox(Editor& ed) {
  auto& s = ed.pf.screen;
  DrawRangeBox(ed);
  ed.opt.lockFrameColour = 15;
  if (ed.opt.EditLock) ShowEditLock(ed);
  s.Box(0, 0, 138, 24, 12);
  s.Box(0, 0, 76, 24, 12);
  // The caption's 16 characters end just before column 17, where ShowCursor writes the X value.
  s.Locate(kRows - 1, 1);
  s.Print("Cursor coordnts:");
}

void LabelLoop(Editor& ed) {
  auto& s = ed.pf.screen;
  for (int k = 1; k <= ed.map.LabelCount(); ++k) {
    const auto& lb = ed.map.data.labels[static_cast<size_t>(k)];
    double r = lb.range;
    // A label with "_" as its third character disappears at half the usual zoom: with range 64 it
    // shows up to LabelZoom 32.
    if (lb.text.size() >= 3 && lb.text[2] == '_') r /= 2;
    if (ed.view.LabelZoom <= r) {
      double x, y;
      LatLongToPixel(ed, lb.lat, lb.lon, x, y);
      s.Circle(x, y, 1, 14);
      const int len = static_cast<int>(lb.text.size());
      // The text ends just left of its dot, so room for its whole length is needed there: 5
      // characters at x = 104 start in column 13 - 5 = 8. Without room the dot stands alone.
      if (y > 8 && y < 8 * kRows && x < 632 && x > 8 * len + 8) {
        s.Locate(basic::Cint(y / 8), basic::Cint(x / 8 - len));
        s.Print(lb.text);
      }
    }
  }
}

void LabelsAt(Editor& ed) {
  ed.pf.screen.Locate(4, 1);
  ed.pf.screen.Print("Labels @" + PrintNumber(ed.view.LabelZoom));
}

}  // namespace

// Draws from record `start` to the end of the list. Record 0 stands for the map origin. A caller
// that starts inside a feature must set drawColour, style and penUp first, since the header that
// would supply them is not passed.
void RedrawFrom(Editor& ed, int start) {
  auto& s = ed.pf.screen;
  auto& m = ed.map;
  const int n = m.PointCount();
  auto pix = [&](int i, double& x, double& y) {
    if (i <= 0) UnitToPixel(ed, 0, 0, x, y);
    else UnitToPixel(ed, m.P(i).x, m.P(i).y, x, y);
  };
  for (int i = std::max(start, 0); i <= n - 1; ++i) {
    double x1, y1, x2, y2;
    pix(i, x1, y1);
    pix(i + 1, x2, y2);
    if (ed.view.penUp) {
      s.PSet(Px(x1), Px(y1), ed.view.drawColour);
      if (ed.opt.ShowEndpoints) s.Circle(x1, y1, 2, 9);
      ed.view.penUp = false;
    }
    if (!m.P(i + 1).IsHeader()) {
      s.Line(Px(x1), Px(y1), Px(x2), Px(y2), ed.view.drawColour, ed.view.style);
      if (ed.opt.ShowPoints) s.Circle(x2, y2, 1, 15);
    } else {
      // A header ends the line. With a header at record 5, the step from 4 to 5 draws no line,
      // takes the new colour from record 5 and moves the index on, so drawing resumes at 6 with
      // the pen up.
      if (ed.opt.ShowEndpoints) s.Circle(x1, y1, 3, 10);
      ed.view.penUp = true;
      ++i;
      SetStyleForColour(ed, m.P(i).y);
    }
    // Picks up the current point's colour in passing; AddPoint later draws its new segment with
    // it.
    if (i == m.CurrentPoint) m.CurColour = ed.view.drawColour;
  }
  ShowCursor(ed);
  ShowStatusLine(ed);
  DrawGpsTrack(ed);
  if (ed.loop.Mode == "SHOW") {
    DrawMapBorders(ed);
    DrawLabels(ed);
    // DrawLabels has already finished the page, range box included.
    return;
  }
  ShowCounts(ed);
  if (ed.opt.LabelsOn) {
    LabelLoop(ed);
    LabelsAt(ed);
  }
  FinishFromRangeBox(ed);
}

void DrawLabels(Editor& ed) {
  if (ed.opt.LabelsOn) LabelLoop(ed);
  LabelsAt(ed);
  FinishFromRangeBox(ed);
}

void CentreViewOnCursor(Editor& ed) {
  ed.view.ViewCentreLat = ed.view.CursorLat;
  ed.view.ViewCentreLong = ed.view.CursorLong;
  ed.view.LabelZoom = ed.view.Zoom;
  RedrawMap(ed);
}

void RedrawAtCentre(Editor& ed) {
  ed.view.CursorLat = ed.view.ViewCentreLat;
  ed.view.CursorLong = ed.view.ViewCentreLong;
  RedrawMap(ed);
}

namespace {
// The sprite's corner lies 4 left of and 3 above the cursor, so the smallest accepted position (5,
// 4) puts it at (1, 1).
bool SpriteFits(int x, int y) { return x > 4 && x < 635 && y > 3 && y < 343; }

std::string Minutes(double v) {
  // "##.##"
  double m = (v - std::floor(v)) * 60;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%5.2f", m);
  return buf;
}
}  // namespace

void ShowCursor(Editor& ed) {
  auto& s = ed.pf.screen;
  auto& v = ed.view;
  ed.dig.f1Armed = false;
  if (v.markerDrawn && v.markerColour == 12) {
    s.Circle(v.markerX, v.markerY, 10, 15);
    v.markerColour = 15;
  }
  // Drawing the sprite twice with XOR restores the picture, so the old one must go before CursorX
  // and CursorY are replaced.
  if (v.cursorDrawn && SpriteFits(v.CursorX, v.CursorY))
    s.PutXor(v.CursorX - 4, v.CursorY - 3, v.cursorImage);
  v.cursorDrawn = false;
  double x, y;
  LatLongToPixel(ed, v.CursorLat, v.CursorLong, x, y);
  v.CursorX = static_cast<int>(std::clamp(std::lround(x), -100000L, 100000L));
  v.CursorY = static_cast<int>(std::clamp(std::lround(y), -100000L, 100000L));
  if (SpriteFits(v.CursorX, v.CursorY) && v.cursorImage.width > 0) {
    s.PutXor(v.CursorX - 4, v.CursorY - 3, v.cursorImage);
    v.cursorDrawn = true;
  }
  s.Locate(1, 1);
  s.Print("Rng" + basic::Right("   " + Str(v.Zoom), 4) + "   Decimal");
  const double alat = std::fabs(v.CursorLat), alon = std::fabs(v.CursorLong);
  s.Locate(2, 1);
  // Degrees in columns 1-4, minutes in 5-9, the decimal value from column 10
  // (its sign, or the blank of a positive one, in 10), under "Decimal".
  s.Print(PrintNumber(static_cast<Single>(std::floor(alat))) + Minutes(alat) +
          basic::Left(Str(static_cast<Single>(v.CursorLat)), 8) + " ");
  s.Locate(3, 1);
  s.Print(basic::Right(Str(static_cast<Single>(std::floor(alon))), 3) + " " + Minutes(alon) +
          basic::Left(Str(static_cast<Single>(v.CursorLong)), 8) + "   ");
  s.Locate(kRows - 1, 17);
  // The cursor in map units, the inverse of UnitToPixel, rounded by adding a half and cutting off.
  const double mx = std::trunc(0.5 + v.CentreX + (v.CursorX - kScreenCentreX) / v.XPerUnit);
  const double my = std::trunc(0.5 + v.CentreY + (v.CursorY - kScreenCentreY) / v.YPerUnit);
  s.Print(PrintNumber(static_cast<Single>(mx)));
  s.Locate(kRows - 1, 23);
  s.Print(PrintNumber(static_cast<Single>(my)));
  // Showing the cursor also drops the key held in K and ext.
  ed.loop.K.clear();
  ed.loop.ext.clear();
}

void NudgeCursor(Editor& ed) {
  ed.view.CursorLong += ed.loop.StepX / ed.view.PixelsPerDegree;
  ed.view.CursorLat += ed.loop.StepY / ed.view.PixelsPerDegree;
  ShowCursor(ed);
}

void ShowStatusLine(Editor& ed) {
  auto& s = ed.pf.screen;
  s.Locate(1, 20);
  s.Print("LOADtime" + basic::Left(Str(static_cast<Single>(ed.map.LoadTime)), 4) + " ");
  s.Locate(1, 44);
  s.Print(ed.opt.RedrawOn ? "REDRAW-ON" : "redrw-off");
  s.Locate(1, 55);
  s.Print(ed.opt.LabelsOn ? basic::Right(ed.map.MapName, 15) : std::string("LABELS-OFF!"));
  s.Locate(1, 33);
  switch (ed.map.MapFormat) {
    case mapfile::Coding::Compressed: s.Print("COMPRSSED"); break;
    case mapfile::Coding::LineFormat: s.Print("LineFormt"); break;
    default: s.Print("         "); break;
  }
  s.Box(146, 0, 552, 9, 12);
}

void ShowCounts(Editor& ed) {
  auto& s = ed.pf.screen;
  ShowLine(ed, 43, "Use +/- to move MAPpoint.   N/P for Next/Previous Feature.   H for HELP!. ", 0);
  s.Locate(1, 71);
  s.Print("PTS" + PrintNumber(static_cast<Single>(ed.map.PointCount())));
  s.Locate(2, 71);
  s.Print("LBLS " + PrintNumber(static_cast<Single>(ed.map.LabelCount())));
  s.Locate(3, 71);
  s.Print("PPD" + PrintNumber(ed.map.H().DotsPerDegree()));
  s.Locate(4, 71);
  s.Print("Rng" + basic::Left(Str(ed.map.H().MapRange()), 5));
}

void DrawRangeBox(Editor& ed) {
  double x, y;
  LatLongToPixel(ed, ed.map.H().MapCentreLat(), ed.map.H().MapCentreLong(), x, y);
  // The range is taken as minutes of latitude and gives half the height: 60 at 156.25 pixels per
  // degree is 156.25 pixels up and down.
  const double h = ed.map.H().MapRange() * ed.view.PixelsPerDegree / 60;
  const double w = 1.8 * h;
  ed.pf.screen.Box(Px(x - w), Px(y - h), Px(x + w), Px(y + h), 15);
}

void ShowEditLock(Editor& ed) {
  auto& s = ed.pf.screen;
  s.Box(0, 0, 639, 349, ed.opt.lockFrameColour);
  s.Box(3, 2, 636, 347, ed.opt.lockFrameColour);
  ShowLine(ed, 43, "*** EDIT IS LOCKED ON ***|    COMMANDS ARE:  ADD,  DELETE,  LOCKoff,  MOVE", 14);
}

void RangeRings(Editor& ed) {
  auto& s = ed.pf.screen;
  auto& v = ed.view;
  for (int k = 1; k <= 4; ++k) {
    s.Locate(basic::Cint(4.5 * k + 22), 39);
    s.Print(PrintNumber(static_cast<Single>(std::floor(k * v.Zoom / 4))));
    // PixelsPerDegree times Zoom is 10000 after ComputeScale, so the rings stay about 49, 98, 147
    // and 196 in radius and their labels change instead: 16, 32, 48 and 64 at Zoom 64.
    s.Circle(kScreenCentreX, kScreenCentreY, k * v.PixelsPerDegree * v.Zoom / 204, 7);
  }
  constexpr double kRad = 57.295826;
  const double a = v.ViewCentreLat / kRad, g = v.ViewCentreLong / kRad;
  const double b = v.CursorLat / kRad, h = v.CursorLong / kRad;
  double nm = 0, bearing = 0;
  if (v.ViewCentreLong == v.CursorLong) {
    nm = 60 * std::fabs(v.CursorLat - v.ViewCentreLat);
    bearing = v.CursorLat >= v.ViewCentreLat ? 0 : 180;
  } else {
    double cd = std::sin(a) * std::sin(b) + std::cos(a) * std::cos(b) * std::cos(h - g);
    // Rounding can push the cosine just past 1, which would make the square root below NaN.
    cd = std::clamp(cd, -1.0, 1.0);
    const double sd = std::sqrt(1 - cd * cd);
    if (sd == 0) {
      nm = 0;
      bearing = 0;
    } else {
      // 90 degrees minus the arctangent is the arc between the points, at 60 nautical miles a
      // degree.
      nm = 60 * (90 - std::atan(cd / sd) * kRad);
      double x = (std::sin(b) - std::sin(a) * cd) / (std::cos(a) * sd);
      x = std::clamp(x, -1.0, 1.0);
      bearing = std::acos(x) * kRad;
      // The arccosine cannot tell east from west. A larger longitude lies west, so 90 becomes 270.
      if (std::sin(h - g) > 0) bearing = 360 - bearing;
    }
  }
  // Nautical to statute miles: 60 becomes 69.048. Below 0.2 the result is shown in feet, 0.1 as
  // 528.
  double shown = nm * 1.1508;
  std::string unit = "mi";
  if (shown < 0.2) {
    shown *= 5280;
    unit = "ft";
  }
  char deg[8];
  std::snprintf(deg, sizeof deg, "%03d", static_cast<int>(std::floor(bearing)) % 1000);
  s.Locate(4, 2);
  s.Print(std::string(deg) + "\xF8" + basic::Left(Str(static_cast<Single>(shown)), 5) + "   " + unit);
  s.Box(0, 24, 96, 32, 9);
  s.Line(kScreenCentreX, kScreenCentreY, v.CursorX, v.CursorY, 7, 0x00FF);
}

}  // namespace gridly
