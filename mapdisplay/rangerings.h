// The range rings around the map centre and the distance and bearing from
// the centre to the map cursor.
#pragma once

#include "basic/basic.h"

namespace qxto {

struct Program;

// mode non-zero draws the four rings with their distances; always shows the
// bearing and distance to the cursor in the row-4 field, draws the dotted
// line to the cursor and the bearing line, and returns the distance in
// nautical miles (minutes of arc).
void RR(Program& prog, basic::Single mode, basic::Single& distance);

// The great-circle distance in nautical miles and the bearing in degrees
// from one position to another (longitudes positive west). Coinciding
// points give 0 and 0.
void CentreToCursor(double lat1, double lon1, double lat2, double lon2, double& distance, double& bearing);

// Forgets the lines the range rings drew: the map under them is new.
void ForgetRingLines(Program& prog);

}  // namespace qxto
