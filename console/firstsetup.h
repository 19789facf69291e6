// The first-time set-up (callsign, ports, clock), the port dialogue, the
// title screen and the first-start help box on the map.
#pragma once

#include "basic/basic.h"

namespace qxto {

struct Program;

void FirstTimeSetup(Program& prog);
// Asks the port questions; the caller opens the ports afterwards.
void SetupPorts(Program& prog);
void TitleScreen(Program& prog);
// Drawn with every map while FirstStartPending is set; defaultFlag is
// MapListIsDefault.
void FirstStartBox(Program& prog, basic::Single defaultFlag);

// True when the two COM port numbers may not be used together.
bool PortConflict(int tncPort, int devicePort);

}  // namespace qxto
