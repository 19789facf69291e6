// Console routines the decoders call before they are built.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// One raw weather-station record into a weather string (received -1 for a
// record from a packet; kind 14, 42 or 49 as the raw-packet decoder finds it).
void ParseWxRecord(Program& prog, basic::Single received, const std::string& record, std::string& result,
                   basic::Single rainFactor, int kind);

}  // namespace qxto
