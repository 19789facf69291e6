#include "mapdisplay/plotter.h"

#include <algorithm>
#include <cmath>

#include "console/wxreports.h"
#include "engine/program.h"
#include "engine/stations.h"
#include "mapdisplay/circles.h"
#include "mapdisplay/filters.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/symbols.h"
#include "mapdisplay/texts.h"

namespace qxto {

using basic::Instr;
using basic::IsSet;
using basic::Mid;
using basic::Single;
using basic::Val;

namespace {

// The columns a station's position and symbol are read from, besides its
// type: the latitude to the symbol code.
constexpr size_t kPlaceFrom = col::Lat, kPlaceTo = col::Code;

// A single-precision screen coordinate as a pixel; far points stay far
// without overflowing.
int Px(double v) { return basic::Cint(std::clamp(std::isnan(v) ? 20000.0 : v, -30000.0, 30000.0)); }

void Line(pc::Screen& s, double x1, double y1, double x2, double y2, int colour, uint16_t style = 0xFFFF) {
  s.Line(Px(x1), Px(y1), Px(x2), Px(y2), colour, style);
}

}  // namespace

void StationColour(const std::string& record, Single& colour) {
  using basic::MidView;
  if (MidView(record, 10, 1) == "A") {
    colour = 12;
    return;
  }
  const std::string_view type = MidView(record, 11, 1);
  const char t = type.empty() ? ' ' : type[0];
  switch (t) {
    case '@':
    case '=': colour = 15; break;
    case '*': colour = 13; break;
    case '[':
    case '/':
    case '>':
    case '!': colour = 7; break;
    case '_': colour = 1; break;
    case '+': colour = 14; break;
    case '-': colour = 8; break;
    default: colour = 12; break;
  }
  const std::string_view zor = MidView(record, 51, 4);
  if (zor == "/M7/") colour = 12;
  if (zor == "/M6/") colour = 4;
  if (zor == "/M5/") colour = 14;
  if (zor == "/M4/") colour = 6;
}

void AgeHours(Program& prog, const std::string& stamp, Single& hours) {
  const Engine& e = prog.eng;
  const std::string& utc = e.UtcStamp;
  // Read in place: a full station table asks the age of its oldest row
  // for every new station.
  using basic::MidView;
  const double utcDay = Val(MidView(utc, 1, 2));
  const double now = 24 * utcDay + Val(MidView(utc, 3, 2)) + Val(MidView(utc, 5, 2)) / 60;
  const std::string_view kind = MidView(stamp, 8, 1);
  double day, hh, mm;
  if (kind != "h") {
    day = Val(MidView(stamp, 2, 2));
    hh = Val(MidView(stamp, 4, 2));
    mm = Val(MidView(stamp, 6, 2));
  } else {
    day = utcDay;
    hh = Val(MidView(stamp, 2, 2));
    mm = Val(MidView(stamp, 4, 2));
  }
  double t = 24 * day + hh + mm / 60;
  if (kind == "/") t -= e.TimeZone - e.DstOn;
  double h = now - t;
  if (h < -59) h += 744;  // the day of the month wrapped
  h = std::clamp(h, 0.0, 48.0);
  if (kind != "h" && kind != "/" && kind != "z" && kind != "Z") h = 0;
  hours = static_cast<Single>(h);
}

void VectorEndPoint(Program& prog, Single course, Single& distance, Single longitude, Single latitude, Single& y,
                    Single& x) {
  const Engine& e = prog.eng;
  double dLat = 0, dLon = 0;
  if (course != 0) {
    if (distance > 8 * e.MapRange) distance = 8 * e.MapRange;
    const double a = (90 - static_cast<double>(course)) / 57.3;
    dLat = std::sin(a) * distance / 60;
    dLon = std::cos(a) / (e.CosCenterLat * 60) * distance;
  }
  Xval(prog, static_cast<Single>(longitude - dLon), x);
  Yval(prog, static_cast<Single>(latitude + dLat), y);
}

int MapBottomPixel(const Engine& e) {
  // Before the row geometry is set there are no status rows to keep free.
  if (!(e.PromptBoxTop > 2)) return 1 << 20;
  return static_cast<int>(std::lround(e.PromptBoxTop)) - 2;
}

namespace {

// DrwUnit from step 1 on, for a row that may be on the map.
void DrwUnitNearMap(Program& prog, Single& mark, int row, const std::string& stored, const std::string& filter,
                    int dfsIndex, int mode, Single& shown) {
  Engine& e = prog.eng;
  Plotter& pl = prog.map.plot;
  pc::Screen& s = prog.pf.screen;
  // Most stations are off the map: a row of full width is read as it
  // stands up to the on-map test, and copied only for a station drawn.
  if (stored.size() != 80) basic::FixedTo(pl.UnitRecord, stored, 80);
  const std::string& head = stored.size() == 80 ? stored : pl.UnitRecord;
  const Single range = e.MapRange, k = e.PixelsPerDegree, yf = e.MapYFactor;

  // 1. An ambiguous position: a circle of amb miles in place of the symbol.
  Single amb = 0;
  if (range <= 4 && basic::MidView(head, 24, 2) == "00") {
    if (basic::MidView(head, 34, 2) == "00") amb = 1;
  } else if (range <= 1 && basic::MidView(head, 25, 1) == " ") {
    amb = 0.1f;
  } else if (range <= 4 && basic::MidView(head, 24, 2) == "  ") {
    amb = 1;
  } else if (range <= 32 && basic::MidView(head, 22, 1) == " ") {
    amb = 10;
  } else if (range <= 256 && basic::MidView(head, 21, 2) == "  ") {
    amb = 60;
  }

  // 2-4. Position, the date line, and the on-map test. The position is
  // read again only when its columns changed since the last station: a
  // station's old and new places are mostly the same.
  const std::string_view place = std::string_view(head).substr(kPlaceFrom - 1, kPlaceTo - kPlaceFrom + 1);
  if (head[col::Type - 1] != pl.PositionType || place != pl.PositionOf) {
    pl.PositionType = head[col::Type - 1];
    pl.PositionOf.assign(place);
    pl.Position = ParseStationPos(head);
  }
  const StationPos& sp = pl.Position;
  const Single lat = static_cast<Single>(sp.lat);
  Single lon = static_cast<Single>(sp.lon);
  const Single d = e.MapCenterLon - lon;
  if (d > 270) lon += 360;
  if (d < -270) lon -= 360;
  const bool onmap = std::fabs(e.MapCenterLon - lon) < range / (40 * e.CosCenterLat) &&
                     std::fabs(e.MapCenterLat - lat) < range / 50;
  if (!onmap && sp.symbol != "\\l") {
    shown = 0;
    return;
  }
  std::string symbol = sp.symbol;

  // 5. Colour and label.
  if (&head == &stored) pl.UnitRecord.assign(stored);
  const std::string& rec = pl.UnitRecord;
  shown = -1;
  // The map ends above the status line: a station south of it, or its
  // circles, may not spill over the status and prompt rows.
  struct MapView {
    pc::Screen& s;
    MapView(pc::Screen& screen, int bottom) : s(screen) { s.ViewScreen(0, 0, 639, bottom); }
    ~MapView() { s.ViewOff(); }
  } view(s, MapBottomPixel(e));
  const char table = symbol[0], code = symbol[1];
  const std::string flag = Mid(rec, 10, 1);
  const bool overlaid = table != '/';
  e.CurrentRoutine.assign("DrwUnit. Sym=").append(symbol);  // in place: every drawn station
  std::string label = basic::Left(rec, 9);
  const std::string stamp = Mid(rec, 11, 8);
  Single colour = 1;
  if (mode != 2) StationColour(rec, colour);
  Single showLabel = pl.CallsOn;
  if (symbol == "/ " || symbol == "\\ " || symbol == "\\.") showLabel = 0;

  // 6. Weather stations and their labels.
  if (code == '_' || code == 'W') {
    colour = table == 'W' || table == 'T' || table == 'N' ? 10 : 9;
    CheckWxAlarm(prog, rec, colour);
    if (e.LabelStyle != 0 && e.LabelStyle != 3) {
      showLabel = -1;
      std::string wind, temperature, rain, pressure;
      FormatWxReport(prog, Mid(rec, 37), wind, temperature, rain, pressure);
      if (!wind.empty()) {
        const std::string time = Mid(rec, 14, 5), rainPart = Mid(rain, 2);
        if (e.LabelStyle == 9) {
          label = basic::RTrim(temperature);
          if (rainPart != "00.00\"" && basic::Left(rain, 1) != "#") label += "/" + rainPart;
        } else if (e.LabelStyle == 8) {
          label = time + pressure + "/" + rainPart;
        } else {
          label = time + Mid(wind, 6, 3) + Mid(wind, 10, 2) + "/" + rainPart;
        }
      }
    }
  }
  // 7. An overlaid digipeater.
  if (code == '#' && table != '/') colour = 10;

  // 8. Age fade; an old IGate mark expires with it.
  Single age = 0;
  if (e.FadeTime != 0 && !IsSet(e.SpaceMode) && !IsSet(e.MeteorScatter) && sp.type != '*' && sp.type != '+') {
    AgeHours(prog, stamp, age);
    if (age > e.FadeTime / 60) {
      colour = 8;
      if (flag == "I") e.StationLine.SetMid(static_cast<size_t>(row), 10, " ");
    }
  }

  // 9. No position, and the display filter.
  if (sp.lat == 0 || sp.lon == 0) return;
  Single pass = -1;
  if (!filter.empty()) StationFilter(prog, row, symbol, filter, pass);
  if (flag == " " && !IsSet(pass) && prog.con.LastKey != "*") return;

  // 10. A replay step erases the previous vector.
  if (mark != 0) {
    colour = 11;
    Line(s, pl.PlotX, pl.PlotY, pl.LeaderX, pl.LeaderY, 0);
    if (IsSet(pl.DimOn)) colour = 1;
  }

  // 11. The station point, scattered within an ambiguous position.
  Xval(prog, lon, pl.PlotX);
  Yval(prog, lat, pl.PlotY);
  if (amb != 0) {
    pl.PlotX += (prog.rnd.Rnd() - 0.5f) * k * amb / 51;
    pl.PlotY += (prog.rnd.Rnd() - 0.5f) * k * amb / 51;
  }
  const Single x0 = pl.PlotX, y0 = pl.PlotY;
  Single stalk = 0;

  // 12-13. The extension: an area's corner, or dead reckoning.
  const StationExtension ext = ParseExtension(prog, rec, symbol);
  Single course = ext.course, speed = ext.speed, width = 0;
  if (symbol == "\\l") {
    const Single shape = static_cast<Single>(basic::Int(course / 100));
    const Single tint = static_cast<Single>(basic::Int(speed / 100));
    const Single yy = course - 100 * shape, xx = speed - 100 * tint;
    colour = 10 * tint + shape;
    Yval(prog, lat + yy * yy / 1500, course);
    Xval(prog, shape == 6 ? lon - xx * xx / 1500 : lon + xx * xx / 1500, speed);
    const int p = Instr(46, rec, "{");
    if (p > 0 && range != 0) width = static_cast<Single>(Val(Mid(rec, p + 1, 3)) / range * 182);
  } else if (IsSet(e.DrOn) && speed != 0 && course != 0 && code != '_' && code != 'W' && code != 'm' &&
             colour != 8) {
    AgeHours(prog, stamp, age);
    Single distance = speed * age;
    if (distance < 2 * range) {
      Single ex = 0, ey = 0;
      VectorEndPoint(prog, course, distance, lon, lat, ey, ex);
      if (!PerspectiveView(prog)) {
        s.Circle(pl.PlotX, pl.PlotY, 3, 15);
        Line(s, pl.PlotX, pl.PlotY, ex, ey, 7);
      }
      pl.PlotX = ex;
      pl.PlotY = ey;
      if ((colour == 7 || colour == 15) && code != '@') colour = 11;
    }
    if (e.LabelStyle == 3) {
      label = Mid(rec, 38, 7);
      const int p = Instr(rec, "/A=");
      if (p > 0) label += "/" + Mid(rec, p + 3, 3) + "k'";
    }
  }

  // 14. The perspective view and the altitude stalk.
  if (PerspectiveView(prog)) {
    AltitudeTransform(prog, pl.PlotX, pl.PlotY);
    const int p = Instr(rec, "/A=");
    if (p > 37 && p < static_cast<int>(rec.size()) - 7) {
      Single h = static_cast<Single>(Val(Mid(rec, p + 3, 6))) - e.GroundLevel;
      if (h < 0) h = 0;
      // The range the map was drawn at (the display's working range).
      const Single drawn = e.LabelZoom > 0 ? e.LabelZoom : (range > 0 ? range : 1);
      stalk = h / (10000 * drawn) * 292 * yf * 8;
      const Single base = 292 * yf - stalk;
      Line(s, pl.PlotX, pl.PlotY, pl.PlotX, base, 7);
      s.Circle(pl.PlotX, pl.PlotY, 3, 15);
      pl.PlotY = base;
    }
    if (stalk == 0 && pl.PlotY < 238 * yf) return;
  }

  // 15. Storm wind radii, centred to the right of the track.
  if (code == '@' && colour != 8) {
    static const std::string kStorms = "%%%%%%%%TD HCTS";
    int sc = Instr(kStorms, Mid(rec, 46, 2));
    if (sc == 0) {
      sc = Instr(kStorms, Mid(rec, 38, 2));
      if (sc != 0) course = speed = 0;
    }
    if (sc != 0) {
      colour = static_cast<Single>(sc);
      Single ex = 0, ey = 0, dist = speed * 0.86f;
      VectorEndPoint(prog, course + 90, dist, lon, lat, ey, ex);
      const Single cx = ex - x0 + pl.PlotX, cy = ey - y0 + pl.PlotY;
      RadiusCircle(prog, rec, Instr(40, rec, ">"), cx, cy, 12);
      RadiusCircle(prog, rec, Instr(40, rec, "&"), cx, cy, 14);
    }
  }

  // 16. The symbol, or the ambiguity circle.
  if (pl.PlotMode != 2 && std::fabs(course) < 8000 && std::fabs(speed) < 8000 && std::fabs(pl.PlotX) < 8000 &&
      std::fabs(pl.PlotY) < 8000) {
    if (IsSet(pl.ReplayDots)) symbol = "//";
    if (amb == 0) {
      DrawSymbol(prog, symbol, course, speed, pl.PlotX, pl.PlotY, colour, width, filter);
    } else {
      s.Circle(pl.PlotX, pl.PlotY, amb * k / 51, Px(colour));
    }
  }

  // 17. The course vector.
  if (row == 0 && code != '_' && code != 'W') course = pl.VehicleHeading;
  if (IsSet(pl.HeadingsOn) && course != 0 && speed >= 0 && colour != 8) {
    const double length = std::log(speed + 2.0) * 9, a = (90 - static_cast<double>(course)) / 57.3;
    pl.LeaderX = static_cast<Single>(pl.PlotX + std::cos(a) * length / e.CosCenterLat);
    pl.LeaderY = static_cast<Single>(pl.PlotY - std::sin(a) * length * yf);
    const int vc = colour == 1 ? 8 : 15;
    if (code != ' ' && code != 'l') {
      if ((code == '_' || code == 'W') && speed == 0) {
        pl.LeaderX = pl.PlotX;
        pl.LeaderY = pl.PlotY;
      }
      Line(s, pl.PlotX, pl.PlotY, pl.LeaderX, pl.LeaderY, vc);
    }
  } else {
    pl.LeaderX = pl.PlotX;
    pl.LeaderY = pl.PlotY;
  }

  // 18. A DF bearing line: dots thin out as the quality drops.
  if (code == '\\') {
    const double bearing = Val(ext.bearingText), nrq = Val(ext.nrqText);
    if (bearing > 0 && nrq >= 1 && IsSet(pl.HeadingsOn)) {
      const double n = basic::Int(nrq / 100), r = basic::Int((nrq - 100 * n) / 10);
      mark = static_cast<Single>(r);
      const double q = nrq - 100 * n - 10 * r;
      const uint16_t style = q >= 8 ? 0xFFFF : static_cast<uint16_t>(std::pow(4.0, q) - 1);
      Single dist = static_cast<Single>(std::pow(2.0, r)), ex = 0, ey = 0;
      VectorEndPoint(prog, static_cast<Single>(bearing), dist, lon, lat, ey, ex);
      Line(s, pl.PlotX, pl.PlotY, ex, ey, 14, style);
    }
  }

  // 19. A signpost's text between braces, centred on the sign.
  if (symbol == "\\m") {
    const int p = Instr(38, rec, "{");
    if (p > 0) {
      const int q1 = p + 1, q2 = Instr(q1, rec, "}");
      if (q2 >= q1) {
        label = Mid(rec, q1, q2 - q1);
        pl.PlotX -= static_cast<Single>(4 + 4 * (q2 - q1));
      }
    }
    if (range > 32) showLabel = 0;
  }
  // 20-21. The label.
  if (overlaid && code == 'i') showLabel = 0;
  if (IsSet(showLabel) && colour != 8) {
    const std::string alias = prog.max.PlotAlias ? prog.max.PlotAlias(prog, row) : std::string();
    docalls(prog, pl.PlotX, pl.PlotY, symbol, age, flag, label, alias);
  }

  // 22. PHG, DFS, range and WAR circles.
  if (pl.PlotMode != 0 || (IsSet(e.WarMode) && row == static_cast<int>(e.HookedStation)) || flag == "I") {
    Single direction = 0, radius2 = 0;
    DecodePHG(prog, ext.phgText, direction, mark, radius2);
    if (direction != 0) {
      Single third = mark / 3;
      VectorEndPoint(prog, direction, third, lon, lat, pl.PlotY, pl.PlotX);
    }
    const Single r = MilesToPixels(prog, mark);
    if (pl.PlotMode == 2) {
      const int fill = static_cast<int>(Val(Mid(" 8  1  9  7  3 11  5 13  4 12", 3 * std::clamp(dfsIndex, 0, 9) + 1, 2)));
      s.Circle(pl.PlotX, pl.PlotY, r, fill);
      if (std::fabs(pl.PlotX) < 8000 && std::fabs(pl.PlotY) < 8000) s.Paint(Px(pl.PlotX), Px(pl.PlotY), fill, fill);
    } else if ((pl.PlotMode == 98 || pl.PlotMode == 97) && prog.max.PlotHops) {
      prog.max.PlotHops(prog, row, mark, age, flag);
    } else if (!(pl.PlotMode == 3 && Mid(ext.phgText, 1, 3) == "DFS")) {
      s.Circle(pl.PlotX, pl.PlotY, r, Px(colour));
      if (row == static_cast<int>(e.HookedStation) && IsSet(e.WarMode))
        s.Circle(pl.PlotX, pl.PlotY, MilesToPixels(prog, radius2), 12);
    }
  }
}

}  // namespace

void DrwUnit(Program& prog, Single& mark, int row, const std::string& filter, int dfsIndex, int mode,
             Single& shown) {
  const Engine& e = prog.eng;
  if (row < 0 || static_cast<size_t>(row) >= e.StationLine.size()) {
    shown = 0;
    return;
  }
  const std::string& stored = std::as_const(e.StationLine)[static_cast<size_t>(row)];
  // Tested first, and the drawing kept apart, because with no map every
  // station ends here; then no position is read.
  if (!MayShowAtRange(e.MapRange, stored)) {
    shown = 0;
    return;
  }
  DrwUnitNearMap(prog, mark, row, stored, filter, dfsIndex, mode, shown);
}

void PlotAllStations(Program& prog) {
  const int last = static_cast<int>(prog.eng.StationCount);
  for (int r = 0; r <= last; ++r) {
    Single shown = 0;
    DrwUnit(prog, 0, r, prog.map.plot.DoFilter, 0, 0, shown);
  }
}

void LinkStations(Program& prog, int a, int b) {
  const Engine& e = prog.eng;
  const int n = static_cast<int>(e.StationLine.size());
  if (a < 0 || b < 0 || a >= n || b >= n) return;
  const StationPos pa = ParseStationPos(e.StationLine[static_cast<size_t>(a)]);
  const StationPos pb = ParseStationPos(e.StationLine[static_cast<size_t>(b)]);
  Single xa = 0, ya = 0;
  Xval(prog, static_cast<Single>(pa.lon), xa);
  Yval(prog, static_cast<Single>(pa.lat), ya);
  pc::Screen& s = prog.pf.screen;
  if (basic::Cint(pa.lat) != 0 && basic::Cint(pb.lat) != 0) {
    Single xb = 0, yb = 0;
    Xval(prog, static_cast<Single>(pb.lon), xb);
    Yval(prog, static_cast<Single>(pb.lat), yb);
    Line(s, xa, ya, xb, yb, 15);
  } else {
    s.Circle(xa, ya, 15, 15);
  }
}

void LinkStations(Program& prog) {
  LinkStations(prog, static_cast<int>(prog.eng.LinkFrom), static_cast<int>(prog.eng.LinkTo));
}

}  // namespace qxto
