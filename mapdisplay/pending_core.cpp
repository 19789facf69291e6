// Stand-ins for map display routines that the control module calls.
#include "mapdisplay/pending_core.h"

#include "engine/program.h"

namespace qxto {

void MapMouse(Program&, const pc::MouseState&, std::string&) {}

}  // namespace qxto
