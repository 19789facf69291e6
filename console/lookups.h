// Positions for reports that carry none: a coded table position looked up
// in POINTS.TBL, and a DX-cluster spot placed by its grid square or by the
// call's prefix in SYSTEM\DXcalls.dat; and the prefixes drawn on the map.
#pragma once

#include <string>

namespace qxto {

struct Program;

// A received line whose position is a table key (latitude "4000", the key
// at column 24 and columns 34-35) gets the table's position in place.
void TablePointPosition(Program& prog, std::string& line);
// The spot text begins after `offset` of the packet ("DX de "); the spotted
// station gets a row and, when a place is found, the spot as its line.
void PlotDxSpot(Program& prog, const std::string& packet, int offset);
// The approximate position of a prefix (cut to 3 upper-case characters in
// place) as an ambiguous position text with table "\", spread a little at
// random; empty when the table has none.
void PrefixPosition(Program& prog, std::string& prefix, std::string& position);
// Every prefix of the table as a label on the map.
void DXall(Program& prog);

// The key PlotDxSpot looks a call up by: "#" + district digit + "," for
// the United States (calls AA-AG, K, KA-KG, N, NA-NG, W, WA-WG), "*" + digit
// + "," for Canada (VA-VE), otherwise the call's first three characters.
// `call` is the 9-character call; `district` its district digit.
std::string DxCallKey(const std::string& call, char district);

}  // namespace qxto
