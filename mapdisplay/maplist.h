// The main program's map list: the MAPLIST file's default view and its
// maps with centre and range, and the choice of the map that covers the
// current view best before every full redraw.
#pragma once

#include <vector>

namespace qxto {

struct Program;

// Reads MAPLISTS\MAPLIST.<MapListExt> into the list and the default view.
void LoadMapList(Program& prog);
// Chooses the map for the current centre and range and redraws the whole
// map screen; the entry of every full map redraw.
void ChooseMap(Program& prog);
// The map choice alone: the last list entry that covers the view, or 1.
// Entries whose file was not found are passed by.
void ChooseMapIndex(Program& prog);
// Whether list entry i covers the current view (and its file was not missing).
bool MapCoversView(Program& prog, int i);
// The entries to try when the chosen map's file is missing: the others
// that cover the view, most detailed first, then the rest of the list.
std::vector<int> FallbackMaps(Program& prog);

}  // namespace qxto
