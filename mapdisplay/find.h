// OPS-Find: a call, an object, a grid-square locator or the number of a
// received message, shown where it is: a locator moves the map there; a
// call is looked up in the station table and the status list and shown on
// the page in use.
#pragma once

#include "basic/basic.h"

namespace qxto {

struct Program;

// The result codes: what OPS-Find opens or redraws (row: the found line's
// screen row on a list page).
constexpr int kFindNone = 0, kFindStatusPage = 1, kFindHeardPage = 2, kFindPathsPage = 3, kFindPositionsPage = 4,
              kFindOnMap = 5, kFindGridSquare = 6, kFindStatusOnMap = 7;

void FindCallOrGrid(Program& prog, basic::Single& code, basic::Single& row);

}  // namespace qxto
