// Stand-ins for what the MAPS menu reaches in parts not built yet: the
// FEATURES menu and the prefix plot of the DX list. Each notes that it ran
// (pending_log.h).
#pragma once

namespace qxto {

struct Program;

// MAPS-Features; `option` what to redraw (0 nothing, 1 the map, 2 the
// stations, 3 the labels).
void FeaturesMenu(Program& prog, int& option);
// MAPS-SHOW-Calls: every prefix of SYSTEM\DXcalls.dat on the map.
void DXall(Program& prog);

}  // namespace qxto
