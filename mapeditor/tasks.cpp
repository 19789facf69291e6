// The whole-map tasks of the TASKS menu and CHANGE-Origin: trimming to the
// white range box, clearing empty and one-point features, thinning straight
// runs (Scrunch), joining features that continue one another, converting to
// another origin and scale, and importing or overlaying another map.
#include <algorithm>
#include <cmath>

#include "mapeditor/editor.h"

namespace gridly {

using basic::PrintNumber;

namespace {

int Pixel(double v) { return static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6))); }

bool FitsInteger(double v) { return v >= -32768 && v <= 32767; }
// The limits the Compressed and LineFormat codings hold (and a little more).
bool InYellowBox(double x, double y) { return x >= 0 && x <= 3600 && y >= 0 && y <= 1800; }

// Half the height of the white range box in map units.
double BoxHalfHeight(const Editor& ed) { return ed.map.H().DotsPerDegree() * ed.map.H().MapRange() / 60.0; }

void RefuseConversion(Editor& ed, int beyond) {
  ShowLine(ed, 41,
           "REFUSED: " + std::to_string(beyond) + " points would fall beyond -32768..32767.  Nothing changed.",
           12);
  AskKeyLine(ed, "HIT");
}

// After a conversion that left points where only the Normal coding holds them.
void WarnOutsideYellowBox(Editor& ed, int outside) {
  if (outside == 0) return;
  ShowLine(ed, 43,
           "WARNING: " + std::to_string(outside) + " points outside the yellow box: save in Normal or EDIT-Trim.",
           12);
}

// The points outside the white box. Feature by feature: the first point
// after a header always stays; every later point outside the box goes. A
// feature that this leaves with a single point goes with its header and
// name, as EDIT-Delete removes it. Headers themselves are never taken for
// points, and the walk covers the whole list.
void TrimPoints(Editor& ed) {
  auto& s = ed.pf.screen;
  auto& m = ed.map;
  auto& v = ed.view;
  const double range = m.H().MapRange();
  const double hy = BoxHalfHeight(ed);
  const double hx = 1.8 * (range / 60 * v.PixelsPerDegree) / v.XPerUnit;
  const double cx = v.CentreX, cy = v.CentreY;
  auto outside = [&](MapPoint p) {
    return p.x > cx + hx || p.y > cy + hy || p.x < cx - hx || p.y < cy - hy;
  };

  const auto& pts = m.data.points;
  const auto& names = m.data.featureNames;
  std::vector<MapPoint> keptPts{pts[0]};
  std::vector<std::string> keptNames{names.empty() ? std::string() : names[0]};
  int header = 0;
  const int n = m.PointCount();
  int i = 1;
  while (i <= n) {
    const bool headed = pts[static_cast<size_t>(i)].IsHeader();
    std::vector<MapPoint> feature;
    if (headed) {
      feature.push_back(pts[static_cast<size_t>(i)]);
      ++header;
      ++i;
    }
    bool first = true;
    int runs = 0;
    bool inRun = false;
    for (; i <= n && !pts[static_cast<size_t>(i)].IsHeader(); ++i) {
      const MapPoint p = pts[static_cast<size_t>(i)];
      if (i % 64 == 0) {  // the walk's progress
        s.Locate(15, 40);
        s.Print(PrintNumber(static_cast<Single>(i)));
      }
      const bool gone = !first && outside(p);
      first = false;
      if (gone && !inRun) ++runs;
      inRun = gone;
      if (!gone) feature.push_back(p);
    }
    m.ChangeCount += runs;
    const bool leftWithOnePoint = headed && runs > 0 && feature.size() == 2;
    if (leftWithOnePoint) {
      ++m.ChangeCount;
      continue;
    }
    keptPts.insert(keptPts.end(), feature.begin(), feature.end());
    if (headed) keptNames.push_back(header < static_cast<int>(names.size()) ? names[static_cast<size_t>(header)] : "");
  }
  m.data.points = std::move(keptPts);
  m.data.featureNames = std::move(keptNames);
}

// The labels outside the white box.
void TrimLabels(Editor& ed) {
  auto& s = ed.pf.screen;
  auto& m = ed.map;
  auto& v = ed.view;
  const double range = m.H().MapRange();
  const double dpd = m.H().DotsPerDegree();
  const double wd = 1.8 / (v.XPerUnit * dpd * 60) * range * v.PixelsPerDegree;
  const double clat = m.H().MapCentreLat(), clon = m.H().MapCentreLong();
  auto& labels = m.data.labels;
  for (size_t k = 1; k < labels.size();) {
    const auto& l = labels[k];
    if (l.lon > clon + wd || l.lon < clon - wd || l.lat > clat + range / 60 || l.lat < clat - range / 60) {
      labels.erase(labels.begin() + static_cast<long>(k));
      ++m.ChangeCount;
      s.Print(".");
    } else {
      ++k;
    }
  }
}

}  // namespace

// --- TASKS-Trim ------------------------------------------------------------

void TrimToBox(Editor& ed) {
  auto& s = ed.pf.screen;
  auto& m = ed.map;
  auto& v = ed.view;
  s.Cls();
  s.Print("TRIM ALL POINTS AND LABELS OUTSIDE OF MAPRANGE\n\n");
  s.Print("This command removes all points and labels outside of the white map border\n");
  s.Print("defined with the CHANGE-CENTER and CHANGE-RANGE commands.\n\n\n");
  s.Print("To avoid errors near the edge, make the CENTER/RANGE box about 10% larger\n\n");
  s.Print("You might consider stopping now and doing a FILES-SAVE before proceeding.\n\n\n\n");
  s.Print("Are you ready to proceed? (Y/N) (N) ");
  const std::string answer = ReadTypedLine(ed, false);
  v.ViewCentreLat = m.H().MapCentreLat();
  v.ViewCentreLong = m.H().MapCentreLong();
  RedrawAtCentre(ed);
  if (answer != "Y") return;

  s.Locate(kRows - 2, 1);
  s.Print("Processing...");
  TrimPoints(ed);
  s.Locate(kRows - 2, 1);
  s.Print("Now removing labels...");
  TrimLabels(ed);
  m.CurrentPoint = 2;
  m.CurrentFeature = 1;
  RedrawMap(ed);
  s.Locate(10, 10);
  s.Print("Use TASK-CLEAR a few times");
  s.Locate(12, 10);
  s.Print("to clear remaining single pts.");
}

// --- TASKS-ClearSnglePts (and after EDIT-Split) ---------------------------------

void ClearSinglePoints(Editor& ed) {
  auto& m = ed.map;
  auto& pts = m.data.points;
  auto& names = m.data.featureNames;
  bool changed = false;
  // Empty and one-point features go with their own header and name, so the
  // colours and names of the features around them stay theirs.
  for (int pass = 1; pass <= 50; ++pass) {
    bool removed = false;
    int header = 0;
    for (int i = 1; i + 1 <= m.PointCount(); ++i) {
      if (!pts[static_cast<size_t>(i)].IsHeader()) continue;
      ++header;
      const bool emptyFeature = pts[static_cast<size_t>(i + 1)].IsHeader();
      const bool onePoint = !emptyFeature && i + 2 <= m.PointCount() &&
                            pts[static_cast<size_t>(i + 2)].IsHeader();
      if (emptyFeature || onePoint) {
        pts.erase(pts.begin() + i, pts.begin() + i + (emptyFeature ? 1 : 2));
        if (header < static_cast<int>(names.size())) names.erase(names.begin() + header);
        --header;
        --i;
        removed = true;
      } else if (pts[static_cast<size_t>(i)].y == 0) {
        pts[static_cast<size_t>(i)].y = 15;
      }
    }
    if (!removed) break;
    changed = true;
    ed.pf.screen.Locate(10, 10);
    ed.pf.screen.Print("Cleared " + PrintNumber(static_cast<Single>(pass)) + "Points");
  }
  if (m.PointCount() == 0 || !pts.back().IsHeader()) {
    pts.push_back({0, 0});
    names.push_back("Labels follow");
  }
  if (mapfile::ForceFirstHeader(m.data)) changed = true;
  for (int i = 1; i + 1 <= m.PointCount(); ++i) {
    const MapPoint a = pts[static_cast<size_t>(i)], b = pts[static_cast<size_t>(i + 1)];
    if (!a.IsHeader() && a == b) {
      pts.erase(pts.begin() + i);
      --i;
      changed = true;
    }
  }
  if (changed) ++m.ChangeCount;
  RedrawMap(ed);
}

// --- TASKS-Scrunch -------------------------------------------------------------

void ScrunchMap(Editor& ed) {
  auto& s = ed.pf.screen;
  auto& m = ed.map;
  // "T" in front of the ratio makes a trial run that only marks the points
  // it would drop.
  std::string answer = AskLine(ed, "Enter slope filter ratio 1.1 to 1.5 (typically 1.2)");
  const bool trial = !answer.empty() && answer[0] == 'T';
  if (trial) answer.erase(0, 1);
  const double f = answer.empty() ? 1.2 : basic::Val(answer);
  int seen = 0, saved = 0, droppedInRow = 0, inFeature = 0;
  double prevSlope = 0, psx = 0, psy = 0;
  const double longSegment = ed.view.YPerUnit;
  for (int i = 1; i < m.PointCount() - 1;) {
    const MapPoint p = m.P(i);
    double sx, sy;
    UnitToPixel(ed, p.x, p.y, sx, sy);
    bool removedPrevious = false;
    if (p.IsHeader()) {
      inFeature = 0;
      ++seen;
      ++saved;
      s.Locate(1, 71);
      s.Print("PTS " + PrintNumber(static_cast<Single>(seen)));
      s.Locate(2, 71);
      s.Print("SAVD" + PrintNumber(static_cast<Single>(saved)));
    } else if (++inFeature <= 2) {
      prevSlope = 0;
      ++seen;
      ++saved;
      s.Circle(sx, sy, 4, 9);
    } else {
      double dx = psx - sx, dy = psy - sy;
      double slope = prevSlope, r;
      if (dx == 0 && dy == 0) {
        // A repeated point.
        r = f;
        s.Circle(psx, psy, 9, 13);
      } else {
        if (dx == 0) dx = 0.01;
        slope = dy / dx;
        if (slope == 0) slope = 0.05;
        if (std::fabs(slope) < 0.2) slope = std::copysign(0.2, slope);
        if (std::fabs(slope) > 5) slope = std::copysign(5.0, slope);
        const bool flat = std::fabs(slope) <= 0.2 && std::fabs(prevSlope) <= 0.2;
        const bool steep = std::fabs(slope) >= 5 && std::fabs(prevSlope) >= 5;
        r = flat || steep ? 1 : prevSlope / slope;
        if (std::fabs(dx) > 50 * longSegment || std::fabs(dy) > 30 * longSegment) r = 0;
      }
      // The previous point stays where the line bends, at a feature's end,
      // and after five dropped in a row.
      const bool keep = r > f || r * f < 1 || m.P(i + 1).IsHeader() || droppedInRow > 4;
      if (keep) {
        ++saved;
        s.Circle(psx, psy, 1, 15);
        droppedInRow = 0;
      } else {
        s.PSet(Pixel(psx), Pixel(psy), 4);
        ++droppedInRow;
        if (!trial) {
          m.data.points.erase(m.data.points.begin() + i - 1);
          ++m.ChangeCount;
          removedPrevious = true;
        }
      }
      prevSlope = slope;
      ++seen;
    }
    psx = sx;
    psy = sy;
    // After a removal this record is at i - 1 and the next one at i.
    if (!removedPrevious) ++i;
  }
  if (m.CurrentPoint > m.PointCount() - 1) m.CurrentPoint = std::max(2, m.PointCount() - 1);
  Beeps(ed, 3);
}

// --- TASKS-Join ----------------------------------------------------------------

void JoinLines(Editor& ed) {
  auto& m = ed.map;
  auto& pts = m.data.points;
  auto& names = m.data.featureNames;
  ShowLine(ed, 41, "Lines joined: ", 0);
  m.CurrentFeature = 0;
  int joined = 0;
  int colour = -1;
  for (int i = 1; i < m.PointCount(); ++i) {
    const MapPoint p = m.P(i);
    if (p.IsHeader()) {
      colour = p.y;
      ++m.CurrentFeature;
      continue;
    }
    // The next feature, of the same colour, starts where this one ends: it
    // is a header (not the terminator) followed by this very point.
    if (i + 2 >= m.PointCount()) continue;
    const MapPoint next = m.P(i + 1);
    if (!next.IsHeader() || next.y != colour || !(m.P(i + 2) == p)) continue;
    pts.erase(pts.begin() + i + 1, pts.begin() + i + 3);
    // The joined feature carries the second feature's name.
    if (m.CurrentFeature >= 1 && m.CurrentFeature < static_cast<int>(names.size()))
      names.erase(names.begin() + m.CurrentFeature);
    ++joined;
    ++m.ChangeCount;
    ed.pf.screen.Locate(kRows - 2, 15);
    ed.pf.screen.Print(PrintNumber(static_cast<Single>(joined)));
    // The same point again: a chain of features joins in one run.
    --i;
  }
  m.CurrentPoint = std::min(m.CurrentPoint, std::max(2, m.PointCount() - 1));
  RedrawMap(ed);
  Beeps(ed, 3);
}

// --- CHANGE-Origin -------------------------------------------------------------

void ChangeOrigin(Editor& ed) {
  auto& m = ed.map;
  auto& h = m.H();
  const double dpd = h.DotsPerDegree();
  const std::string a = AskLine(ed, "Enter SCALE in dots-per-deg (" + basic::Str(h.DotsPerDegree()) + ")");
  const double scale = a.empty() ? dpd : basic::Val(a);
  if (scale == 0 || dpd == 0) {
    ShowLine(ed, 41, "A scale of 0 dots per degree cannot hold a map.  Nothing was changed.", 12);
    AskKeyLine(ed, "HIT");
    return;
  }
  double lat = h.OriginLat(), lon = h.OriginLong();
  AskLatLong(ed, "Enter New Lat  of origin ", lat);
  AskLatLong(ed, "Enter New Long of origin ", lon);
  const double factor = scale / dpd;
  const double dLong = h.OriginLong() - lon, dLat = h.OriginLat() - lat;
  const std::string sure = AskLine(ed, "This will convert all points...  Are you sure (Y/N) [Y]");
  if (!sure.empty() && sure != "Y") return;
  ShowLine(ed, 41, "Now processing map points.", 15);

  // Every new value first: nothing changes when one would not fit 16 bits.
  std::vector<MapPoint> converted = m.data.points;
  int beyond = 0, outside = 0;
  std::vector<int> zeroed;
  for (int i = 1; i <= m.PointCount(); ++i) {
    MapPoint& p = converted[static_cast<size_t>(i)];
    if (p.IsHeader()) continue;
    const double x = (p.x - dpd * dLong) * factor, y = (p.y - dpd * dLat) * factor;
    if (!FitsInteger(x) || !FitsInteger(y)) {
      ++beyond;
      continue;
    }
    if (!InYellowBox(x, y)) ++outside;
    p.x = static_cast<basic::Integer>(basic::Cint(x));
    p.y = static_cast<basic::Integer>(basic::Cint(y));
    if (p.x == 0) {
      p.x = 1;
      zeroed.push_back(i);
    }
  }
  if (beyond > 0) {
    ShowLine(ed, 41, "", 0);
    RefuseConversion(ed, beyond);
    RedrawMap(ed);
    return;
  }
  for (int i : zeroed)
    ed.pf.screen.Print("ZERO value of X!  Converted to 1," + PrintNumber(m.P(i).y) + "\n");
  m.data.points = std::move(converted);
  m.ChangeCount += m.PointCount();
  ShowLine(ed, 41, "CONVERSION SUCCESSFUL.", 0);
  h.OriginLat() = static_cast<Single>(lat);
  h.OriginLong() = static_cast<Single>(lon);
  h.DotsPerDegree() = static_cast<Single>(scale);
  ed.loop.Mode = "MAP";
  ed.opt.RedrawOn = true;
  RedrawAtCentre(ed);
  WarnOutsideYellowBox(ed, outside);
}

// --- TASKS-Import, TASKS-Overlay, LABELS-Import ------------------------------------

namespace {

// One feature of the other map, in this map's units, with the points kept.
struct ImportedFeature {
  int colour = 0;
  std::string name;
  std::vector<MapPoint> points;
};

// How the other map's points come into this one.
struct ImportScale {
  double factor = 1, otherDpd = 1, dLong = 0, dLat = 0;
  double boxX = 0, boxY = 0, hx = 0, hy = 0;  // the white box in this map's units
};

// What the conversion of the other map's features found.
struct Converted {
  std::vector<ImportedFeature> features;  // those to add
  int beyond = 0;         // kept points a 16-bit record cannot hold
  int outsideYellow = 0;  // kept points outside the yellow box
};

// Converts a point of the other map; false when it lies outside the box.
bool PlaceImportedPoint(const ImportScale& sc, double X, double Y, double& x, double& y) {
  x = (X - sc.otherDpd * sc.dLong) * sc.factor;
  y = (Y - sc.otherDpd * sc.dLat) * sc.factor;
  return !(x > sc.boxX + sc.hx || y > sc.boxY + sc.hy || x < sc.boxX - sc.hx || y < sc.boxY - sc.hy);
}

// The lines of the file to take from, by the import's name rule; false
// when it would not open.
bool ReadImportFile(Editor& ed, std::vector<std::string>& lines) {
  auto& im = ed.imports;
  if (im.name.empty()) {
    im.dir = ed.map.MapsDir;
    im.name = im.dir;
  }
  ShowLine(ed, 43,
           std::string(im.overlay ? "OVERLAYING " : "IMPORTING ") +
               "ALL (or one) FEATURES FROM ANOTHER MAP THAT FIT WITHIN WHITE BOX",
           10);
  std::string answer = AskLine(ed, "Filename (& path if diffrnt) [" + im.name + "]");
  std::string full = im.name;
  if (!answer.empty()) {
    if (basic::Instr(3, answer, ".") == 0) answer += ".MAP";
    full = answer[0] == '\\' || (answer.size() >= 2 && answer[1] == ':') ? answer : im.dir + answer;
  }
  if (!ReadAllLines(ed, full, lines)) {
    ed.pf.trap.LastError = 0;
    return false;
  }
  im.dir = DirectoryOf(full, im.dir);
  im.name = full;
  return true;
}

// The points of one feature that come in, each drawn as it is taken: the
// first two always, later ones when inside the box.
void ConvertFeature(Editor& ed, const ImportScale& sc, const mapfile::MapData& other, int first, int end,
                    bool adding, ImportedFeature& f, Converted& out, bool& lastOutside) {
  auto& s = ed.pf.screen;
  auto& v = ed.view;
  double px = 0, py = 0;
  SetStyleForColour(ed, f.colour);
  int read = 0;
  for (int k = first; k < end; ++k) {
    const MapPoint q = other.points[static_cast<size_t>(k)];
    double x, y;
    const bool inside = PlaceImportedPoint(sc, q.x, q.y, x, y);
    lastOutside = !inside;
    if (++read >= 3 && !inside) continue;
    if (!FitsInteger(x) || !FitsInteger(y)) {
      ++out.beyond;
      continue;
    }
    MapPoint stored{static_cast<basic::Integer>(basic::Cint(x)), static_cast<basic::Integer>(basic::Cint(y))};
    // A point of X 0 would be taken for a feature header.
    if (stored.x == 0) {
      stored.x = 1;
      if (adding) s.Print("ZERO value of X!  Converted to 1," + PrintNumber(stored.y) + "\n");
    }
    if (!InYellowBox(stored.x, stored.y)) ++out.outsideYellow;
    double sx, sy;
    UnitToPixel(ed, stored.x, stored.y, sx, sy);
    if (f.points.empty()) {
      s.PSet(Pixel(sx), Pixel(sy), v.drawColour);
      s.Circle(sx, sy, 2, 9);
    } else {
      s.Line(Pixel(px), Pixel(py), Pixel(sx), Pixel(sy), v.drawColour, v.style);
    }
    px = sx;
    py = sy;
    f.points.push_back(stored);
  }
  if (!adding && !f.points.empty()) s.Circle(px, py, 3, 10);
}

// Every wanted feature of the other map, converted before anything is added.
Converted ConvertFeatures(Editor& ed, const ImportScale& sc, const mapfile::MapData& other, bool allColours,
                          int wanted) {
  const bool adding = !ed.imports.overlay;
  Converted out;
  int feature = 0;
  for (int i = 1; i < other.PointCount(); ++i) {
    if (!other.points[static_cast<size_t>(i)].IsHeader()) continue;
    ++feature;
    int end = i + 1;
    while (end <= other.PointCount() && !other.points[static_cast<size_t>(end)].IsHeader()) ++end;
    ImportedFeature f;
    f.colour = other.points[static_cast<size_t>(i)].y;
    if (!allColours && f.colour != wanted) continue;
    // LineFormat keeps no names: the features go by their numbers.
    if (other.coding == mapfile::Coding::LineFormat) f.name = PrintNumber(static_cast<Single>(feature));
    else if (feature < static_cast<int>(other.featureNames.size())) f.name = other.featureNames[static_cast<size_t>(feature)];
    bool lastOutside = false;
    ConvertFeature(ed, sc, other, i + 1, end, adding, f, out, lastOutside);
    // A feature that kept only its first two points and ended outside lies
    // outside the box altogether.
    if (!adding || (f.points.size() == 2 && lastOutside)) continue;
    out.features.push_back(std::move(f));
  }
  return out;
}

// Each feature goes in front of the terminator while it fits; how many did not.
int AddImportedFeatures(Editor& ed, const std::vector<ImportedFeature>& features) {
  auto& m = ed.map;
  auto& pts = m.data.points;
  auto& names = m.data.featureNames;
  int leftOut = 0;
  for (const auto& f : features) {
    const int need = static_cast<int>(f.points.size()) + 1;
    if (m.PointCount() + need > Capacities::kPointRecords || m.FeatureCount() + 1 > Capacities::kNames) {
      ++leftOut;
      continue;
    }
    pts.back() = MapPoint{0, static_cast<basic::Integer>(f.colour)};
    pts.insert(pts.end(), f.points.begin(), f.points.end());
    pts.push_back(MapPoint{0, 0});
    names.insert(names.end() - 1, f.name);
    m.ChangeCount += static_cast<int>(f.points.size());
  }
  return leftOut;
}

// The other map's labels near the view centre while they fit; how many did not.
int ImportLabels(Editor& ed, const mapfile::MapData& other) {
  auto& m = ed.map;
  const double lat = ed.view.ViewCentreLat, lon = ed.view.ViewCentreLong, range = m.H().MapRange();
  const double across = range / (45 * std::cos(lat / 57.296));
  int leftOut = 0;
  for (int k = 1; k <= other.LabelCount(); ++k) {
    const auto& l = other.labels[static_cast<size_t>(k)];
    if (!(l.lat > lat - range / 60 && l.lat < lat + range / 60 && l.lon > lon - across && l.lon < lon + across))
      continue;
    if (m.LabelCount() >= Capacities::kLabelRecords) {
      ++leftOut;
      continue;
    }
    m.data.labels.push_back(l);
    ++m.ChangeCount;
  }
  return leftOut;
}

}  // namespace

void ImportFeatures(Editor& ed) {
  auto& m = ed.map;
  auto& v = ed.view;
  auto& im = ed.imports;
  const bool adding = !im.overlay;
  const double keptLat = v.ViewCentreLat, keptLong = v.ViewCentreLong;
  // The box is the white box around the map centre when the task adds.
  if ((v.ViewCentreLat != m.H().MapCentreLat() || v.ViewCentreLong != m.H().MapCentreLong()) &&
      (im.labels || adding)) {
    v.ViewCentreLat = m.H().MapCentreLat();
    v.ViewCentreLong = m.H().MapCentreLong();
  }
  auto finish = [&] {
    // The view the screen shows comes back in every mode.
    v.ViewCentreLat = keptLat;
    v.ViewCentreLong = keptLong;
    im.overlay = false;
    im.labels = false;
    im.coding = mapfile::Coding::Normal;
  };

  std::vector<std::string> lines;
  if (!ReadImportFile(ed, lines)) {
    finish();
    return;
  }
  bool allColours = true;
  int wanted = 0;
  if (!im.labels) {
    const std::string c = AskLine(ed, "Color of feature to get (1 to 15) or ALL");
    if (!c.empty() && c != "ALL") {
      allColours = false;
      wanted = mapfile::ToInteger(basic::Val(c));
    }
  }
  mapfile::ReadOptions opts;
  opts.maxPoints = Capacities::kPointRecords;
  opts.maxNames = Capacities::kNames;
  opts.maxLabels = Capacities::kLabelRecords;
  mapfile::MapData other = mapfile::ReadMap(lines, opts);
  lines.clear();
  im.coding = other.coding;
  mapfile::ForceFirstHeader(other);

  ImportScale sc;
  sc.otherDpd = other.header.DotsPerDegree();
  if (sc.otherDpd == 0) {
    ShowLine(ed, 41, "The other map has no scale (0 dots per degree): nothing can be taken.", 12);
    AskKeyLine(ed, "HIT");
    finish();
    return;
  }
  const double dpd = m.H().DotsPerDegree();
  sc.factor = dpd / sc.otherDpd;
  sc.dLong = other.header.OriginLong() - m.H().OriginLong();
  sc.dLat = other.header.OriginLat() - m.H().OriginLat();
  sc.hy = BoxHalfHeight(ed);
  sc.hx = 1.8 * sc.hy;
  sc.boxX = (m.H().OriginLong() - v.ViewCentreLong) * dpd;
  sc.boxY = dpd * (m.H().OriginLat() - v.ViewCentreLat);

  const Converted got = ConvertFeatures(ed, sc, other, allColours, wanted);
  if (adding && got.beyond > 0) {
    RefuseConversion(ed, got.beyond);
    finish();
    RedrawMap(ed);
    return;
  }
  const int firstNew = m.PointCount();
  std::string note;  // shown once the new features are on the screen
  if (adding) {
    if (const int left = AddImportedFeatures(ed, got.features))
      note = "MAP IS FULL: " + std::to_string(left) + " features of the other map were left out.";
  }
  ed.pf.screen.Locate(kRows - 1, 1);
  ed.pf.screen.Print(basic::Space(80));
  ShowLine(ed, 43, "All map points converted...", 10);
  if (im.labels) {
    if (const int left = ImportLabels(ed, other))
      note += " MAP IS FULL: " + std::to_string(left) + " labels were left out.";
  }
  finish();
  if (adding) {
    ed.view.penUp = false;
    RedrawFrom(ed, std::max(firstNew - 1, 0));
    WarnOutsideYellowBox(ed, got.outsideYellow);
  }
  if (!note.empty()) {
    Beeps(ed, 1);
    ShowLine(ed, 41, basic::Trim(note), 12);
  }
  Beeps(ed, 3);
}

}  // namespace gridly
