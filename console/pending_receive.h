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

// The TNC terminal: a connect notice ("T").
void TNCcomms(Program& prog, const std::string& mode, std::string& line);
// Restores the TNC settings from file 3 at quit.
void ExitRestoreTnc(Program& prog);
void ActivityLamp(Program& prog, int colour);
void GameMoveLine(Program& prog, basic::Single move);
void TelemetryPage(Program& prog, int mode);

}  // namespace qxto
