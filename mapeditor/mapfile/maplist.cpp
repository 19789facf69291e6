/*
 * Reads a map list through the line cursor and field readers of the map files, and derives the
 * main program's view from it. The four default lines come first, then everything up to the begin
 * line is passed over, then each line gives one entry until a limit or the end is reached. Whether
 * an entry is active depends on its name alone.
 */
#include "mapeditor/mapfile/maplist.h"

#include <cmath>

#include "mapeditor/mapfile/mapfile.h"

namespace mapfile {

int MapList::ActiveCount() const {
  int n = 0;
  for (const auto& e : entries) n += e.Active() ? 1 : 0;
  return n;
}

MapList ReadMapListLines(const std::vector<std::string>& lines, int maxEntries) {
  // With both limits equal, the active limit cannot stop the read before the entry limit does.
  return ReadMapList(LinesOf(lines), maxEntries, maxEntries);
}

MapList ReadMapList(const LineSource& lines, int maxEntries, int maxActive, bool keepInactive) {
  MapList list;
  LineCursor in(lines);
  auto next = [&]() -> std::string { return in.Next(); };
  auto numberAndRest = [&](basic::Single& value, std::string& rest) {
    const std::string l = next();
    size_t pos = 0;
    value = static_cast<basic::Single>(NumberField(l, pos));
    rest = l.substr(pos);
  };
  numberAndRest(list.defaultLat, list.comment1);
  numberAndRest(list.defaultLon, list.comment2);
  numberAndRest(list.defaultRange, list.comment3);
  {
    const std::string l = next();
    size_t pos = 0;
    list.line4 = static_cast<basic::Single>(NumberField(l, pos));
  }
  while (!in.AtEnd()) {
    // The line must match exactly; without it the list has its defaults but no entries.
    if (next() == "* BEGIN *") {
      list.beginSeen = true;
      break;
    }
  }
  if (!list.beginSeen) return list;
  int active = 0;
  while (!in.AtEnd() && static_cast<int>(list.entries.size()) < maxEntries && active < maxActive) {
    const std::string l = next();
    if (l.find_first_not_of(' ') == std::string::npos) continue;
    size_t pos = 0;
    MapListEntry e;
    e.name = TextField(l, pos);
    e.lat = static_cast<basic::Single>(NumberField(l, pos));
    e.lon = static_cast<basic::Single>(NumberField(l, pos));
    e.range = static_cast<basic::Single>(NumberField(l, pos));
    e.comment = l.substr(pos);
    // Must come before the move below, which takes the name that Active() looks at.
    active += e.Active() ? 1 : 0;
    if (keepInactive || e.Active()) list.entries.push_back(std::move(e));
  }
  return list;
}

std::vector<MapListEntry> KeptEntries(const MapList& list, int maxKept) {
  std::vector<MapListEntry> kept;
  for (const auto& e : list.entries) {
    if (static_cast<int>(kept.size()) >= maxKept) break;
    if (!e.Active()) continue;
    // Cut in a copy, so the list keeps the full name.
    MapListEntry k = e;
    if (k.name.size() > 21) k.name.resize(21);
    kept.push_back(std::move(k));
  }
  return kept;
}

bool ListIsDefault(const MapList& list) { return basic::Instr(list.comment1, "DEFAULT") > 14; }

basic::Single DefaultViewRange(basic::Single range) {
  // Zero, negative and NaN ranges have no usable logarithm and are returned unchanged.
  if (!(range > 0)) return range;
  // For 300 the logarithm is about 8.23, so the result is 2^8 = 256. The small addition keeps an
  // exact power from falling a step when the division comes out just below a whole number.
  return static_cast<basic::Single>(
      std::pow(2.0, basic::Int(std::log(static_cast<double>(range)) / std::log(2.0) + 0.000001)));
}

}  // namespace mapfile
