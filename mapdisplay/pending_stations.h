// Map-display routines the station table calls before they exist.
#pragma once

#include <string>

#include "basic/basic.h"
#include "mapdisplay/plotter.h"  // IWYU pragma: export

namespace qxto {

struct Program;

// Takes the cursor position from the map centre.
void CursorTo(Program& prog);

}  // namespace qxto
