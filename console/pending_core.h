// Console routines that the control module calls; empty stand-ins in
// pending_core.cpp until their parts land.
#pragma once

namespace qxto {

struct Program;

void SortByTime(Program& prog);

}  // namespace qxto
