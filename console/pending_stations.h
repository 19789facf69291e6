// Console routines the station table, the ports and line reception call
// before they exist.
#pragma once

#include <string>

#include "console/morse.h"  // SendMorse

namespace qxto {

struct Program;

// Asks the beacon and status rates (SETUP).
void RatesPrompt(Program& prog);
// Switches the shared port back to the TNC after its time-out.
void HspTimeout(Program& prog);

}  // namespace qxto
