// Writes the mapmaker input of the overview map CD.MAP: the outline of
// every map of a map list as a box named by its map, over the lines of one
// map of the list as the background (in dark grey). Each box is named
// inside its north-west corner.
//
//   mapcoverage DATA_DIR [BACKGROUND_MAP] > cd.txt
//
// DATA_DIR holds MAPLISTS/MAPLIST.QXT and MAPS/; BACKGROUND_MAP defaults
// to USA.MAP. The world map is left out: its box would be the whole frame.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "mapeditor/mapfile/mapfile.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The map names of a map list, after its "* BEGIN *" line.
std::vector<std::string> ListedMaps(const std::string& listText) {
  std::vector<std::string> names;
  bool begun = false;
  for (const auto& line : mapfile::SplitLines(listText)) {
    if (!begun) {
      begun = line.find("* BEGIN *") != std::string::npos;
      continue;
    }
    const std::string name = line.substr(0, line.find(','));
    if (name.empty() || name[0] == '*') continue;
    names.push_back(name);
  }
  return names;
}

struct Bounds {
  double north = -1e9, south = 1e9, west = -1e9, east = 1e9;  // longitudes +West
  bool any = false;
};

// Where a map's points lie, from its origin (the north-west corner) and scale.
Bounds BoundsOf(const mapfile::MapData& m) {
  Bounds b;
  const double dpd = m.header.DotsPerDegree();
  if (dpd <= 0) return b;
  for (size_t i = 1; i < m.points.size(); ++i) {
    const auto& p = m.points[i];
    if (p.IsHeader()) continue;
    const double lat = m.header.OriginLat() - p.y / dpd, lonW = m.header.OriginLong() - p.x / dpd;
    b.north = std::max(b.north, lat);
    b.south = std::min(b.south, lat);
    b.west = std::max(b.west, lonW);
    b.east = std::min(b.east, lonW);
    b.any = true;
  }
  return b;
}

// A point of mapmaker's input: longitude east positive, then latitude.
void Point(double lonW, double lat) { std::printf("%.5f %.5f\n", -lonW, lat); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: mapcoverage DATA_DIR [BACKGROUND_MAP]\n";
    return 2;
  }
  const std::string dir = argv[1];
  const std::string background = argc > 2 ? Upper(argv[2]) : "USA.MAP";
  const std::vector<std::string> names = ListedMaps(ReadFile(dir + "/MAPLISTS/MAPLIST.QXT"));
  if (names.empty()) {
    std::cerr << "mapcoverage: no maps listed in " << dir << "/MAPLISTS/MAPLIST.QXT\n";
    return 1;
  }

  // The background's own lines, dimmed.
  const mapfile::MapData back = mapfile::ReadMap(mapfile::SplitLines(ReadFile(dir + "/MAPS/" + background)));
  const double dpd = back.header.DotsPerDegree();
  bool open = false;
  for (size_t i = 1; dpd > 0 && i < back.points.size(); ++i) {
    const auto& p = back.points[i];
    if (p.IsHeader()) {
      open = p.y != 0;
      if (open) std::printf("F 8 %s\n", background.c_str());
      continue;
    }
    if (open) Point(back.header.OriginLong() - p.x / dpd, back.header.OriginLat() - p.y / dpd);
  }

  for (const auto& name : names) {
    if (Upper(name) == "WORLD.MAP") continue;
    const Bounds b = BoundsOf(mapfile::ReadMap(mapfile::SplitLines(ReadFile(dir + "/MAPS/" + name))));
    if (!b.any) {
      std::cerr << "mapcoverage: " << name << " has no points\n";
      continue;
    }
    std::printf("F 14 %s\n", name.c_str());
    Point(b.west, b.north);
    Point(b.east, b.north);
    Point(b.east, b.south);
    Point(b.west, b.south);
    Point(b.west, b.north);
    // The name inside the box's north-west corner, from a range at which
    // the box is large enough on the screen for it (the county maps only
    // once zoomed in, so their names do not pile up).
    const double miles = 69 * std::max(b.north - b.south, (b.west - b.east) * std::cos((b.north + b.south) / 2 / 57.3));
    const std::string text = name.substr(0, name.find('.'));
    std::printf("L %s %.4f %.4f %.0f\n", text.c_str(), b.north - (b.north - b.south) * 0.15,
                b.west - (b.west - b.east) * 0.1, std::min(20000.0, 6 * miles));
  }
  return 0;
}
