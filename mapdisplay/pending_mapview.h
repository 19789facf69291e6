// Routines the map drawing calls before their own parts exist. Each
// stand-in does nothing.
#pragma once

#include "basic/basic.h"

namespace qxto {

struct Program;

// The scale and status line under the map.
void DrawScaleLine(Program& prog);

}  // namespace qxto
