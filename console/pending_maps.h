// Stand-ins for what the MAPS menu reaches in parts not built yet: the
// FEATURES menu, the prefix plot of the DX list and QXTOmax's ALOHA range
// before a plot that needs it. Each notes that it ran (pending_log.h).
#pragma once

namespace qxto {

struct Program;

// MAPS-Features; `option` what to redraw (0 nothing, 1 the map, 2 the
// stations, 3 the labels).
void FeaturesMenu(Program& prog, int& option);
// MAPS-SHOW-Calls: every prefix of SYSTEM\DXcalls.dat on the map.
void DXall(Program& prog);
// QXTOmax's hop and user plots: the ALOHA range, computed when it is not
// known yet. Until the range keeps its value this asks MaxEdition's
// AlohaRange every time.
void AlohaRangeWhenUnknown(Program& prog);

}  // namespace qxto
