// Engine routines of other parts that the control module calls; empty
// stand-ins in pending_core.cpp until those parts land.
#pragma once

#include <string>

#include "basic/basic.h"
#include "engine/scheduler.h"  // IWYU pragma: export
#include "engine/statefile.h"  // state backup, history and log files
#include "engine/transmit.h"   // IWYU pragma: export

namespace qxto {

struct Program;

// NMEA input: one sentence for the station whose call is given; the work
// record is changed in place.
void NMEA(Program& prog, std::string& sentence, const std::string& call9, std::string& work);

}  // namespace qxto
