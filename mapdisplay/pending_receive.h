// Routines of the map display that the receive path and the state files
// call before they are built. Each stand-in does nothing.
#pragma once

#include "mapdisplay/projection.h"

#include <string>

#include "basic/basic.h"
#include "mapdisplay/maplist.h"  // IWYU pragma: export
#include "mapdisplay/plotter.h"       // IWYU pragma: export

namespace qxto {

struct Program;

// Files a heard message or listing line into the traffic list.
void CaptureTraffic(Program& prog, std::string& line, int start, const std::string& sender9, const std::string& kind);

}  // namespace qxto
