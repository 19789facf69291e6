// Routines of the console that the receive path and the state files call
// before they are built. Each stand-in does nothing.
#pragma once

#include <string>

#include "basic/basic.h"
#include "console/morse.h"             // IWYU pragma: export
#include "console/pending_core.h"      // IWYU pragma: export
#include "console/pending_stations.h"  // IWYU pragma: export

namespace qxto {

struct Program;

void PlotDxSpot(Program& prog, std::string& line, int headerEnd);
void TablePointPosition(Program& prog, std::string& record);

}  // namespace qxto
