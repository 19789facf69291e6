// Console routines the station table, the ports and line reception call
// before they exist.
#pragma once

#include <string>

#include "console/morse.h"  // SendMorse

namespace qxto {

struct Program;

// Redraws the help bar.
void HelpBar(Program& prog);
// Switches the shared port back to the TNC after its time-out.
void HspTimeout(Program& prog);

}  // namespace qxto
