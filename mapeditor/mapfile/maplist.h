// MAPLIST files: the default view, then one line per map with its name,
// centre, range and a comment, after the line "* BEGIN *". Written by hand;
// read by the editor (all lines) and by the main program (active lines only).
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"
#include "mapeditor/mapfile/mapfile.h"

namespace mapfile {

struct MapListEntry {
  std::string name;
  basic::Single lat = 0;
  basic::Single lon = 0;  // + West
  basic::Single range = 0;
  std::string comment;
  // A name beginning with "*" is listed but not used.
  bool Active() const { return !name.empty() && name[0] != '*' && name[0] > ' '; }
};

struct MapList {
  basic::Single defaultLat = 0, defaultLon = 0, defaultRange = 0;
  std::string comment1, comment2, comment3;
  basic::Single line4 = 0;
  bool beginSeen = false;
  std::vector<MapListEntry> entries;  // in file order, from element 0
  int ActiveCount() const;
};

// Reads up to maxEntries map lines (340 for the editor).
MapList ReadMapListLines(const std::vector<std::string>& lines, int maxEntries = 340);
// The same from a stream of lines; reading also stops once maxActive active
// entries are in (the main program keeps no more than that), and entries
// not in use are passed by unless keepInactive.
MapList ReadMapList(const LineSource& lines, int maxEntries, int maxActive, bool keepInactive = true);

// The main program's view of a list: only active entries, names cut to 21
// characters, at most maxKept of them.
std::vector<MapListEntry> KeptEntries(const MapList& list, int maxKept = 170);
// "DEFAULT" in line 1's comment beyond its 14th character.
bool ListIsDefault(const MapList& list);
// The default range rounded down to a power of two (100 gives 64).
basic::Single DefaultViewRange(basic::Single range);

}  // namespace mapfile
