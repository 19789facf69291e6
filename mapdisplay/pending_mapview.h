// Routines the map drawing calls before their own parts exist. Each
// stand-in does nothing.
#pragma once

#include "basic/basic.h"

namespace qxto {

struct Program;

// The CAP grid for the range of the map in use.
void DrawCapGrid(Program& prog, basic::Single& range);
// The NWS alert zones of the drawn map.
void PlotNwsAlerts(Program& prog, basic::Single& labelCount);

}  // namespace qxto
