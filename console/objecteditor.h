// The object editor: the symbol, course and speed (or an area's shape,
// size and colour), comment and time stamp of a station line: the own
// station, an own object being made at the cursor, or a line edited from a
// list. It edits a copy, and gives it back only when the operator confirms.
#pragma once

#include <string>

namespace qxto {

struct Program;

// `line` changes only when the last answer is "Y"; `answer` ends as the
// last key or text typed. In the packet game it only numbers the move.
void EditObject(Program& prog, std::string& line, std::string& answer);

// An area object's extent (yy or xx) for a distance in degrees between
// the map centre and the cursor: at most 99.
int AreaExtent(double degrees);

}  // namespace qxto
