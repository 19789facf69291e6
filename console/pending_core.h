// Console routines that the control module calls; empty stand-ins in
// pending_core.cpp until their parts land.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

void DrawStatusBar(Program& prog);
// Replaces the extension of the configuration file name.
void AskCfigExtension(Program& prog, std::string& fileName);

}  // namespace qxto
