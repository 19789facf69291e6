// Stand-ins for the hooked-station display, the MAPS menu and its
// overlays, and the traffic and object entries at the cursor, until those
// are built. They note that they ran (pending_log.h).
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Shows a row as hooked (when it is HookedStation) or at the cursor. The
// stand-in only puts the cursor on the station's position (the map centre
// when it has none), so the callers' cursor moves land right.
void HookStation(Program& prog, int row);
// The hooked-station lines: the status text of StatusIndex, and for a row
// above 0 its path and packets per hour, framed in `colour`.
void ShowHookedInfo(Program& prog, int colour, int row);
// The step keys: row is StepRow already moved by one; it is wrapped into
// 0..StationCount.
void StepCursor(Program& prog, basic::Single& row);
// The MAPS questions; `option` tells the MAPS key what to do (0 nothing),
// `key` the zoom key option 4 hands on.
void MapsMenu(Program& prog, std::string& key, int& option);
// The traffic page (T key) and the traffic plot (MAPS option 10).
void TrafficPage(Program& prog);
void PlotTraffic(Program& prog);
// INPUT-AddOBJ: an own object at the cursor; added -1 when `line` holds it.
void AddObjectAtCursor(Program& prog, const std::string& position, std::string& line, basic::Single& added);
// INPUT-Save-pos and Up-pos: the line becomes a new numbered object.
void NewNumberedObject(Program& prog, std::string& line, const std::string& marker);

}  // namespace qxto
