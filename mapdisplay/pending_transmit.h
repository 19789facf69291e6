// Map-display routines the own beacon and the object sender call before
// they exist.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Draws row `row` (mode 1 new place, 2 previous place dimmed); `shown`
// -1 when it landed on the map.
void DrwUnit(Program& prog, int page, int row, basic::Single filter, int x, int mode, basic::Single& shown);
// The six-character Maidenhead locator of a position (longitude positive
// west); `lines` non-zero draws the grid first.
void GridSquare(Program& prog, basic::Single longitude, basic::Single latitude, std::string& locator, int lines);

}  // namespace qxto
