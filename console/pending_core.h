// Console routines that the control module calls; empty stand-ins in
// pending_core.cpp until the console lands.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// One key or pseudo-key (the key buffer A$).
void DispatchKey(Program& prog, std::string& key);
void CentreMousePointer(Program& prog);
void SortByTime(Program& prog);
void HookAndCentre(Program& prog);
void ShowListLine(Program& prog, int row, const std::string& tag);
void DrawStatusBar(Program& prog);
// Replaces the extension of the configuration file name.
void AskCfigExtension(Program& prog, std::string& fileName);
void PollWxStation(Program& prog);
void ReadDfUnit(Program& prog, basic::Single elapsed, int fileNumber);
void ShowStationWx(Program& prog, int row);

}  // namespace qxto
