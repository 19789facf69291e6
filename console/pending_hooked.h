// Stand-ins for the hooked-station display and the traffic plot, until
// those are built.
#pragma once

namespace qxto {

struct Program;

// Shows a row as hooked (when it is HookedStation) or at the cursor. The
// stand-in only puts the cursor on the station's position (the map centre
// when it has none), so the callers' cursor moves land right.
void HookStation(Program& prog, int row);
// The traffic plot (MAPS option 10, ANALYZE-M).
void PlotTraffic(Program& prog);

}  // namespace qxto
