// The analyses of the heard headers (HeardPath: column 1 the tag, 3-11 the
// call, 13-21 the alias, from 22 the header from its ">" through its ":"):
// the digipeaters with lines to the stations they relayed first, the route
// of the hooked station's last packet, and this edition's digipeater-path
// page with an ALIASES column and counts of the kinds of path.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Every digipeater, with a line to each station whose first path element
// it is.
void DigiRanges(Program& prog);
// The route of HookedStation's last packet, hop by hop to the own station.
void TracePath(Program& prog);
// The digipeater-path page; "" lists every row, page by page, any other
// search text the rows it selects.
void ShowDigiPathsMax(Program& prog, const std::string& search);

// How many stations used each kind of path: wide[n] for WIDEn (n 1-7; a
// station counts for every n its path holds), and, for the paths without
// any, the first of TCPIP, RELAY, GATE and TRACE found, else the rest.
struct PathStats {
  int wide[8] = {};
  int tcpip = 0, relay = 0, gate = 0, trace = 0, rest = 0;
};
PathStats CountPaths(const std::vector<std::string>& heardPath, int stationCount);
// One line of the statistics at column 62: label, count and the count as
// a share of StationCount ("WIDE2 =  12  34%").
void PathStatLine(Program& prog, int row, const std::string& label, int count);
// The text of that line.
std::string PathStatText(const std::string& label, int count, basic::Single stationCount);

}  // namespace qxto
