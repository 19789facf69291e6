// Stand-ins for console routines that the control module calls.
#include "console/pending_core.h"

#include "engine/program.h"

namespace qxto {

void DispatchKey(Program&, std::string&) {}
void CentreMousePointer(Program&) {}
void SortByTime(Program&) {}
void HookAndCentre(Program&) {}
void ShowListLine(Program&, int, const std::string&) {}
void DrawStatusBar(Program&) {}
void AskCfigExtension(Program&, std::string&) {}
void PollWxStation(Program&) {}
void ReadDfUnit(Program&, basic::Single, int) {}
void ShowStationWx(Program&, int) {}

}  // namespace qxto
