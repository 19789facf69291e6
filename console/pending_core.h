// Console routines that the control module calls; empty stand-ins in
// pending_core.cpp until their parts land.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

void SortByTime(Program& prog);
void SetDigiPath(Program& prog, int n);

}  // namespace qxto
