// The main program's map list: the MAPLIST file's default view and its
// maps with centre and range, and the choice of the map that covers the
// current view best before every full redraw.
#pragma once

namespace qxto {

struct Program;

// Reads MAPLISTS\MAPLIST.<MapListExt> into the list and the default view.
void LoadMapList(Program& prog);
// Chooses the map for the current centre and range and redraws the whole
// map screen; the entry of every full map redraw.
void ChooseMap(Program& prog);
// The map choice alone: the last list entry that covers the view, or 1.
void ChooseMapIndex(Program& prog);

}  // namespace qxto
