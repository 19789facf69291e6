// Console routines the bulletin list calls before they exist.
#pragma once

#include "basic/basic.h"

namespace qxto {

struct Program;

// Shows the radiogram in lines 1..count of the bulletins (source non-zero)
// or of the received messages (source 0).
void ShowRadiogram(Program& prog, int source, int count, basic::Single flag);

}  // namespace qxto
