// Moving around the map: the zoom and paging keys, the mouse (the cursor
// follows the pointer, the right button opens the zoom bar, the left acts
// as Enter), fitting every station on the map, hooking the station nearest
// the cursor, and following an auto-tracked station.
#pragma once

#include <string>

#include "basic/basic.h"
#include "platform/input.h"

namespace qxto {

struct Program;

// An extended key's second character: PgUp "I", PgDn "Q", Ctrl-PgUp
// CHR$(132), Ctrl-PgDn "V" (or "v"), Home "G". On a list page it pages the
// list (Home: the row under the mouse, when one is shown there); elsewhere
// it zooms the map and sets RegionHint. `notZoomKey` is true for any other
// key, and for a Home that finds no row, so the caller does nothing more.
void ZoomKeys(Program& prog, std::string& key, basic::Single mouseY, bool& notZoomKey);
// The map centred on the cursor and drawn again.
void CentreOnCursor(Program& prog);
// Mouse position and buttons into the cursor and a pseudo-key: "c" opens
// the zoom bar, CHR$(13) is a left click, CHR$(0)+"G" a right click off the
// map (or the zoom chosen on the bar), "P" a click on the range panel.
void MapMouse(Program& prog, const pc::MouseState& mouse, std::string& key);
// Hooks the station nearest the cursor, or unhooks it when it is hooked.
void HookNearest(Program& prog);
// The centre and range that show every station with a position; left as
// they are unless two or more rows have one.
void ZoomToAll(Program& prog, basic::Single& latitude, basic::Single& longitude, basic::Single& range);
// Keeps a tracked station on the map: true when the centre moved (the
// caller redraws). A station a degree of longitude or more away is not
// followed. CurrentStation is offered to a GPS receiver as a waypoint
// unless `offerWaypoint` is false (a replayed record).
bool AutoTrackRecentre(Program& prog, double latitude, double longitude, bool offerWaypoint = true);
// The range for a zoom to one station by its symbol's code character.
void ClampRangeForMap(Program& prog, const std::string& symbol);
// The map centre kept on the globe: latitude within -89.9 to 89.9,
// longitude wrapped into -180 to 180 (a centre that is not a number goes
// to 0), so that no drawing loop can run without end.
void KeepCentreOnGlobe(Program& prog);

// The regional MAPLIST name for a position (west positive).
std::string RegionOf(basic::Single latitude, basic::Single longitude);

}  // namespace qxto
