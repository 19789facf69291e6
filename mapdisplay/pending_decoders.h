// Map-display routines the decoders and the projection call before they
// are built.
#pragma once

#include <string>

#include "basic/basic.h"
#include "mapdisplay/circles.h"  // IWYU pragma: export

namespace qxto {

struct Program;

// Range rings and the distance and bearing from the map centre to the
// cursor; returns the distance in nautical miles.
void RR(Program& prog, basic::Single mode, basic::Single& distance);

}  // namespace qxto
