// Packet-engine routines the decoders call before they are built.
#pragma once

#include <string>

#include "engine/dispatch.h"

namespace qxto {

struct Program;

// The Morse switch of the console.
bool CwOnSetting(Program& prog);

}  // namespace qxto
