// Map-display routines the decoders and the projection call before they
// are built.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Range rings and the distance and bearing from the map centre to the
// cursor; returns the distance in nautical miles.
void RR(Program& prog, basic::Single mode, basic::Single& distance);
// Direction (degrees, 0 omni) and radii (miles) of a PHG/DFS/Rng/WAR text.
void DecodePHG(Program& prog, const std::string& text, basic::Single& direction, basic::Single& radius,
               basic::Single& radius2);

}  // namespace qxto
