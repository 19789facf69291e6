// Routines the map drawing calls before their own parts exist. Each
// stand-in does nothing.
#pragma once

#include "basic/basic.h"

namespace qxto {

struct Program;

// The CAP grid for the range of the map in use.
void DrawCapGrid(Program& prog, basic::Single& range);
// The DFS reports plotted with the map (mode: DfsPlotKind).
void PlotDfsReports(Program& prog, basic::Single mode);
// Hooks the station nearest the cursor again after a redraw.
void HookNearest(Program& prog);
// The NWS alert zones of the drawn map.
void PlotNwsAlerts(Program& prog, basic::Single& labelCount);
// The scale and status line under the map.
void DrawScaleLine(Program& prog);

}  // namespace qxto
