// Console routines the JUST list calls before they are built.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The header of the positions page.
void PositionsHeader(Program& prog);

}  // namespace qxto
