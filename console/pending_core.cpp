// Stand-ins for console routines that the control module calls.
#include "console/pending_core.h"

#include "engine/program.h"

namespace qxto {

void SortByTime(Program&) {}
void DrawStatusBar(Program&) {}
void AskCfigExtension(Program&, std::string&) {}
void PollWxStation(Program&) {}
void ReadDfUnit(Program&, basic::Single, int) {}
void ShowStationWx(Program&, int) {}
void SetDigiPath(Program&, int) {}

}  // namespace qxto
