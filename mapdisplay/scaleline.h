// The scale and status line written under each map: the range, the map
// features switched off, and how full the track memory is.
#pragma once

namespace qxto {

struct Program;

void DrawScaleLine(Program& prog);

}  // namespace qxto
