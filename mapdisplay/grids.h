// Reference drawings over the map: the CAP grid of 15-minute cells
// numbered within each sectional chart (QXTOdos) and the Maidenhead grid
// lines with the locator of a position (the range rings are in
// rangerings.h). They draw in screen coordinates of the flat projection and
// write their result into the row-4 status field.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The CAP grid for a MAPLIST map of range `range` (ShowMap passes the
// range of the map in use, the MAPS menu 64). SYSTEM\CAPGRID.dat is read
// on the first call. Drawn when CapGridMode is 1, or automatically when
// range / 8 >= MapRange and MapRange <= 16.
void DrawCapGrid(Program& prog, basic::Single& range);

// The six-character Maidenhead locator of a position (longitude positive
// west), shown as "GS " + locator in the row-4 status field; `lines`
// non-zero draws the grid-square (or, from range 600, the field) lines
// first.
void GridSquare(Program& prog, basic::Single longitude, basic::Single latitude, std::string& locator, int lines);

}  // namespace qxto
