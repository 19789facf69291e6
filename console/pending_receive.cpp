// Stand-ins for console routines the receive path calls.
#include "console/pending_receive.h"

#include "console/pending_log.h"
#include "engine/program.h"

namespace qxto {

void TNCcomms(Program& prog, const std::string&, std::string&) { prog.eng.CurrentRoutine = "TNCcomms"; }
void ExitRestoreTnc(Program&) {}
void ActivityLamp(Program&, int) {}
void GameMoveLine(Program&, basic::Single) {}
void TelemetryPage(Program& prog, int) { StandInCalled(prog, "TelemetryPage"); }

}  // namespace qxto
