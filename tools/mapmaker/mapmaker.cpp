// Turns plain polylines and label points (from topo2lines.js) into a
// Normal-coded map file through the map writer: projects longitude and
// latitude to map units, clips to the map's box, and thins the lines
// (Douglas-Peucker) until the map fits the main program's limits.
//
//   mapmaker IN OUT key=value...
//     origin_lat, origin_lon (+West), dpd, centre_lat, centre_lon (+West),
//     range (miles), source (text of line 8), optional box=latN,lonW,latS,lonW2
//     (a smaller clip in degrees, longitudes +West), labels=FILE (extra
//     "text lat lonWest range" lines), max_records (3000), max_labels (210),
//     label_scale (factor on the ranges read).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "mapeditor/mapfile/mapfile.h"

namespace {

struct Pt {
  double x, y;
};
struct Line {
  int colour;
  std::string name;
  std::vector<Pt> pts;
};
struct Label {
  std::string text;
  double lat, lonW, range;
};
struct Box {
  double x0, y0, x1, y1;
};

bool Inside(const Box& b, Pt p) { return p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1; }

// Liang-Barsky: the part of a segment inside the box; false when none.
bool ClipSegment(const Box& b, Pt& a, Pt& c) {
  double t0 = 0, t1 = 1;
  const double dx = c.x - a.x, dy = c.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - b.x0, b.x1 - a.x, a.y - b.y0, b.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double t = q[i] / p[i];
      if (p[i] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return false;
  const Pt a2{a.x + t0 * dx, a.y + t0 * dy}, c2{a.x + t1 * dx, a.y + t1 * dy};
  a = a2;
  c = c2;
  return true;
}

std::vector<Line> Clip(const Line& l, const Box& b) {
  std::vector<Line> out;
  Line cur{l.colour, l.name, {}};
  for (size_t i = 0; i + 1 < l.pts.size(); ++i) {
    Pt a = l.pts[i], c = l.pts[i + 1];
    if (!ClipSegment(b, a, c)) {
      if (cur.pts.size() >= 2) out.push_back(cur);
      cur.pts.clear();
      continue;
    }
    if (cur.pts.empty()) cur.pts.push_back(a);
    cur.pts.push_back(c);
    if (!Inside(b, l.pts[i + 1]) || c.x != l.pts[i + 1].x || c.y != l.pts[i + 1].y) {
      if (cur.pts.size() >= 2) out.push_back(cur);
      cur.pts.clear();
    }
  }
  if (cur.pts.size() >= 2) out.push_back(cur);
  return out;
}

void Dp(const std::vector<Pt>& p, size_t a, size_t b, double tol, std::vector<char>& keep) {
  if (b <= a + 1) return;
  double best = -1;
  size_t at = a;
  const double dx = p[b].x - p[a].x, dy = p[b].y - p[a].y;
  const double len = std::hypot(dx, dy);
  for (size_t i = a + 1; i < b; ++i) {
    const double d = len == 0 ? std::hypot(p[i].x - p[a].x, p[i].y - p[a].y)
                              : std::fabs(dy * (p[i].x - p[a].x) - dx * (p[i].y - p[a].y)) / len;
    if (d > best) {
      best = d;
      at = i;
    }
  }
  if (best > tol) {
    keep[at] = 1;
    Dp(p, a, at, tol, keep);
    Dp(p, at, b, tol, keep);
  }
}

// Integer map units, thinned, without repeats; empty when it shrinks to a dot.
std::vector<mapfile::MapPoint> Thin(const Line& l, double tol) {
  std::vector<char> keep(l.pts.size(), 0);
  keep.front() = keep.back() = 1;
  Dp(l.pts, 0, l.pts.size() - 1, tol, keep);
  std::vector<mapfile::MapPoint> out;
  for (size_t i = 0; i < l.pts.size(); ++i) {
    if (!keep[i]) continue;
    const mapfile::MapPoint q{static_cast<basic::Integer>(std::lround(l.pts[i].x)),
                              static_cast<basic::Integer>(std::lround(l.pts[i].y))};
    if (out.empty() || !(out.back() == q)) out.push_back(q);
  }
  if (out.size() < 2) out.clear();
  return out;
}

// Joins lines of one colour that meet end to end, so a border drawn as many
// short arcs becomes one feature with one header.
std::vector<Line> Chain(std::vector<Line> in) {
  auto same = [](Pt a, Pt b) { return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6; };
  std::vector<char> used(in.size(), 0);
  std::vector<Line> out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (used[i]) continue;
    used[i] = 1;
    Line cur = in[i];
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t j = 0; j < in.size(); ++j) {
        if (used[j] || in[j].colour != cur.colour) continue;
        const auto& p = in[j].pts;
        if (same(cur.pts.back(), p.front())) {
          cur.pts.insert(cur.pts.end(), p.begin() + 1, p.end());
        } else if (same(cur.pts.back(), p.back())) {
          cur.pts.insert(cur.pts.end(), p.rbegin() + 1, p.rend());
        } else if (same(cur.pts.front(), p.back())) {
          cur.pts.insert(cur.pts.begin(), p.begin(), p.end() - 1);
        } else if (same(cur.pts.front(), p.front())) {
          cur.pts.insert(cur.pts.begin(), p.rbegin(), p.rend() - 1);
        } else {
          continue;
        }
        used[j] = 1;
        grew = true;
      }
    }
    out.push_back(std::move(cur));
  }
  return out;
}

// The larger side of a line's bounding box.
double Extent(const Line& l) {
  double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
  for (auto p : l.pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return std::max(x1 - x0, y1 - y0);
}

double Num(const std::map<std::string, std::string>& a, const std::string& k, double dflt) {
  auto it = a.find(k);
  return it == a.end() ? dflt : std::stod(it->second);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: mapmaker IN OUT key=value...\n";
    return 2;
  }
  std::map<std::string, std::string> arg;
  for (int i = 3; i < argc; ++i) {
    const std::string s = argv[i];
    const size_t eq = s.find('=');
    if (eq != std::string::npos) arg[s.substr(0, eq)] = s.substr(eq + 1);
  }
  const double oLat = Num(arg, "origin_lat", 0), oLon = Num(arg, "origin_lon", 0);
  const double dpd = Num(arg, "dpd", 240);
  const int maxRecords = static_cast<int>(Num(arg, "max_records", 3000));
  const int maxLabels = static_cast<int>(Num(arg, "max_labels", 210));
  const double labelScale = Num(arg, "label_scale", 1);
  auto project = [&](double lat, double lonW) { return Pt{(oLon - lonW) * dpd, (oLat - lat) * dpd}; };

  // The box of the codings' limits, narrowed by an optional box in degrees.
  Box box{1, 0, mapfile::kCodeMaxX, mapfile::kCodeMaxY};
  if (arg.count("box")) {
    double n, w, s, e;
    if (std::sscanf(arg["box"].c_str(), "%lf,%lf,%lf,%lf", &n, &w, &s, &e) == 4) {
      const Pt a = project(n, w), b = project(s, e);
      box.x0 = std::max(box.x0, std::min(a.x, b.x));
      box.x1 = std::min(box.x1, std::max(a.x, b.x));
      box.y0 = std::max(box.y0, std::min(a.y, b.y));
      box.y1 = std::min(box.y1, std::max(a.y, b.y));
    }
  }

  std::vector<Line> lines;
  std::vector<Label> labels;
  auto readLabels = [&](std::istream& in, bool all) {
    std::string l;
    while (std::getline(in, l)) {
      if (!all && (l.size() < 2 || l[0] != 'L')) continue;
      std::istringstream ss(all ? l : l.substr(2));
      Label lb;
      if (!(ss >> lb.text >> lb.lat >> lb.lonW >> lb.range)) continue;
      size_t at;
      while ((at = lb.text.find("_SP_")) != std::string::npos) lb.text.replace(at, 4, " ");
      labels.push_back(lb);
    }
  };
  {
    std::ifstream in(argv[1]);
    std::string l;
    Line cur{0, "", {}};
    double lastLon = 0, lastLat = 0;
    while (std::getline(in, l)) {
      if (l.empty()) continue;
      if (l[0] == 'F') {
        if (cur.pts.size() >= 2) lines.push_back(cur);
        std::istringstream ss(l.substr(2));
        cur = Line{};
        ss >> cur.colour;
        std::getline(ss >> std::ws, cur.name);
      } else if (l[0] == 'L') {
        std::istringstream one(l);
        readLabels(one, false);
      } else {
        double lon, lat;
        if (std::sscanf(l.c_str(), "%lf %lf", &lon, &lat) != 2) continue;
        if (!cur.pts.empty() && std::fabs(lon - lastLon) > 180) {
          // The line crosses the 180th meridian: it ends at the meridian on
          // one side and goes on from it on the other, so no segment runs
          // the whole width of the map back.
          const double edge = lastLon > 0 ? 180 : -180;
          const double unwrapped = lon + (lastLon > 0 ? 360 : -360);
          const double t = unwrapped == lastLon ? 0 : (edge - lastLon) / (unwrapped - lastLon);
          const double crossLat = lastLat + t * (lat - lastLat);
          cur.pts.push_back(project(crossLat, -edge));
          if (cur.pts.size() >= 2) lines.push_back(cur);
          cur.pts.assign(1, project(crossLat, edge));
        }
        cur.pts.push_back(project(lat, -lon));
        lastLon = lon;
        lastLat = lat;
      }
    }
    if (cur.pts.size() >= 2) lines.push_back(cur);
  }
  if (arg.count("labels")) {
    std::ifstream extra(arg["labels"]);
    std::vector<Label> own;
    std::swap(own, labels);
    readLabels(extra, true);
    // Hand-placed labels go first, so they are kept when the list is cut.
    labels.insert(labels.end(), own.begin(), own.end());
  }

  std::vector<Line> clipped;
  for (const auto& l : lines)
    for (auto& c : Clip(l, box)) clipped.push_back(std::move(c));
  clipped = Chain(std::move(clipped));

  mapfile::MapData m;
  auto& h = m.header;
  h.value = {static_cast<float>(oLat), static_cast<float>(oLon), static_cast<float>(dpd),
             static_cast<float>(Num(arg, "centre_lat", 0)), static_cast<float>(Num(arg, "centre_lon", 0)),
             static_cast<float>(Num(arg, "range", 100)), 1};
  h.comment = {"Origin LAT (north-west corner)", "Origin LON (+West)", "Pixels per degree",
               "LAT of CENTER", "LON of CENTER", "Map range from center", "Reserved"};
  h.formatLine = "Map generated " + (arg.count("source") ? arg["source"] : std::string("by mapmaker"));

  double tol = 0.5;
  for (;;) {
    m.points.assign(1, mapfile::MapPoint{});
    m.featureNames.assign(1, std::string());
    for (const auto& l : clipped) {
      // Islands and bits smaller than the tolerance would be dots.
      if (Extent(l) < 2 * tol) continue;
      auto pts = Thin(l, tol);
      if (pts.empty()) continue;
      m.points.push_back({0, static_cast<basic::Integer>(l.colour)});
      m.featureNames.push_back(l.name);
      m.points.insert(m.points.end(), pts.begin(), pts.end());
    }
    m.points.push_back({0, 0});
    m.featureNames.push_back("Labels follow");
    if (m.PointCount() <= maxRecords || tol > 1e6) break;
    tol *= 1.15;
  }

  for (const auto& lb : labels) {
    if (m.LabelCount() >= maxLabels) break;
    if (!Inside(box, project(lb.lat, lb.lonW))) continue;
    mapfile::MapLabel ml{lb.text.substr(0, 12), static_cast<float>(lb.lat), static_cast<float>(lb.lonW),
                         static_cast<float>(lb.range * labelScale)};
    std::erase(ml.text, ',');
    if (ml.lat == 0 || ml.lon == 0) continue;
    m.labels.push_back(ml);
  }

  // No segment may run across more than half the world: that is a line
  // drawn the wrong way round the globe.
  for (int i = 2; i <= m.PointCount(); ++i) {
    const auto a = m.points[static_cast<size_t>(i - 1)], b = m.points[static_cast<size_t>(i)];
    if (a.IsHeader() || b.IsHeader()) continue;
    if (std::abs(a.x - b.x) / dpd > 180) {
      std::cerr << argv[2] << ": record " << i << " spans more than 180 degrees of longitude\n";
      return 1;
    }
  }

  const std::string text = mapfile::WriteMap(m, mapfile::Coding::Normal);
  std::ofstream out(argv[2], std::ios::binary);
  out << text;
  if (!out) {
    std::cerr << "cannot write " << argv[2] << "\n";
    return 1;
  }
  std::cout << argv[2] << ": " << m.PointCount() << " records, " << m.FeatureCount() << " features, "
            << m.LabelCount() << " labels, tolerance " << tol << " units\n";
  return 0;
}
