// Console routines the station table, the ports and line reception call
// before they exist.
#pragma once

#include <string>

#include "console/morse.h"  // SendMorse

namespace qxto {

struct Program;

// Asks the beacon and status rates (SETUP).
void RatesPrompt(Program& prog);

}  // namespace qxto
