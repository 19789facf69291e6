// The full map redraw: the chosen map into a slot, the range clamps, the
// vector lines, the MAPLIST markers and labels, the overlays, the stations,
// and the side panel, cursor and notes.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

void ShowMap(Program& prog);
// The tail of ShowMap from the side panel on.
void FinishMapScreen(Program& prog);
// Clears the map screen (RedrawMode 0) and draws the vector lines of the
// map in CurrentSlot; a key pressed meanwhile ends the drawing and waits in
// QueuedKey.
void PltLines(Program& prog);
// The labels of DrawSlot that the view range admits.
void PlotLabels(Program& prog);
// Label i of a slot: its screen point, the text and colour to draw it in;
// false when the view's range, the horizon or LabelColor 0 hides it.
bool MapLabelShown(Program& prog, int slot, int i, basic::Single& x, basic::Single& y, std::string& text,
                   basic::Single& colour);
// The range box, the time-zone field and, in the perspective view, the
// altitude bar.
void MapSidePanel(Program& prog);

}  // namespace qxto
