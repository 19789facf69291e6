// The reach of a station as circles: PHG, DFS, plain range and WAR fields
// turned into radii in miles, and the comment radii of storm objects.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Direction (degrees, 0 omni) and radii (miles) of a PHG/DFS/Rng/WAR text.
void DecodePHG(Program& prog, const std::string& text, basic::Single& direction, basic::Single& radius,
               basic::Single& radius2);
// The circle whose radius in miles stands in the 3 characters after
// `position` of the record, centred at (x, y); nothing for position 0, a
// zero radius or a circle of 1200 pixels or more.
void RadiusCircle(Program& prog, const std::string& record, int position, basic::Single x, basic::Single y,
                  int colour);
// Miles to horizontal pixels on the current map.
basic::Single MilesToPixels(Program& prog, basic::Single miles);

}  // namespace qxto
