// Stand-ins for console routines the receive path calls.
#include "console/pending_receive.h"

#include "console/pending_log.h"
#include "engine/program.h"

namespace qxto {

void TelemetryPage(Program& prog, int) { StandInCalled(prog, "TelemetryPage"); }

}  // namespace qxto
