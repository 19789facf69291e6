// The marker of the list pages and the command lines it opens on Enter,
// the hook-and-centre of a station, the store of an edited or moved
// station, and the J list-selection menu.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Starts the marker on a freshly drawn list page (at the ruler, or on the
// line OPS-Find just placed, whose command line then opens).
void ListCursor(Program& prog);
// Up and Down (a y step of -5 or +5 pixels): the marker's step is its sign.
void MoveListCursor(Program& prog, basic::Single ystep);
// Moves the map cursor by the steps (in pixels) off a list page; on a list
// page moves the marker by its step, turning the page past either end.
void ListPaging(Program& prog, basic::Single xstep, basic::Single ystep);
// Enter: the command line of the list line under the marker, or on the map
// the station nearest the cursor.
void ListEnter(Program& prog);
// The command lines of the status list and of the positions-type lists.
void LListCommands(Program& prog);
void PListCommands(Program& prog);
// Shows CurrentStation at the cursor and, unless LastKey is "G", centres
// the map on it.
void HookAndCentre(Program& prog);
// Hooks CurrentStation.
void HookCurrent(Program& prog);
// Stores CurrentStation after a move (LastKey "M": to the cursor) or an
// edit in the object editor (confirmed with Y, map not locked).
void StoreEditedRecord(Program& prog);
// Stores WorkLine into CurrentStation and sends it soon.
void CommitStation(Program& prog);
// The J menu: sets the display filter; redraw -1 when the map is to show
// only the matching stations.
void ListSelectMenu(Program& prog, basic::Single& redraw, std::string& filter);

}  // namespace qxto
