// Map-display routines the own beacon calls before they exist.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The six-character Maidenhead locator of a position (longitude positive
// west); `lines` non-zero draws the grid first.
void GridSquare(Program& prog, basic::Single longitude, basic::Single latitude, std::string& locator, int lines);

}  // namespace qxto
