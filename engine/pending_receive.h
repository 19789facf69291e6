// Routines of other packet-engine parts that the receive path calls before
// they are built. Each stand-in does nothing.
#pragma once

#include <string>

#include "basic/basic.h"
#include "engine/pending_core.h"  // IWYU pragma: export
#include "engine/queries.h"       // IWYU pragma: export
#include "engine/statusline.h"    // IWYU pragma: export
#include "engine/tncrx.h"         // IWYU pragma: export

namespace qxto {

struct Program;

// One NMEA sentence (from position q) into a StationLine for the call.
void NMEA(Program& prog, std::string& line, int q, std::string& call9, std::string& record);
// Sends a row to the GPS as a waypoint.
void NmeaWaypointOut(Program& prog, int row, basic::Single waypoint);

}  // namespace qxto
