// Map display routines that the control module calls; empty stand-ins in
// pending_core.cpp until the map display lands.
#pragma once

#include <string>

#include "mapdisplay/maplist.h"  // IWYU pragma: export
#include "platform/input.h"

namespace qxto {

struct Program;

// Mouse position and buttons; may leave a pseudo-key in `key`.
void MapMouse(Program& prog, const pc::MouseState& mouse, std::string& key);

}  // namespace qxto
