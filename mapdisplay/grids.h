// Reference drawings over the map: the CAP grid of 15-minute cells
// numbered within each sectional chart (QXTOdos), the Maidenhead grid
// lines with the locator of a position, and the range rings with the
// distance and bearing from the map centre to the cursor. All three draw
// in screen coordinates of the flat projection and write their result into
// the row-4 status field.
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

// The great-circle distance in nautical miles and the bearing in degrees
// from one position to another (longitudes positive west). Coinciding
// points give 0 and 0.
struct DistanceBearing {
  double distance = 0, bearing = 0;
};
DistanceBearing CentreToPoint(double lat1, double lon1, double lat2, double lon2);

// Range rings: mode non-zero draws the four rings around the map centre;
// always shows the distance and bearing from the centre to the cursor and
// draws the dotted line to the cursor and the yellow bearing line. Returns
// the distance in nautical miles.
void RR(Program& prog, basic::Single mode, basic::Single& distance);

// Forgets the lines the range rings drew: the map under them is new.
void ForgetRingLines(Program& prog);

}  // namespace qxto
