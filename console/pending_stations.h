// Console routines the station table, the ports and line reception call
// before they exist.
#pragma once

#include <string>

namespace qxto {

struct Program;

// Sounds the text in Morse on the speaker.
void SendMorse(Program& prog, const std::string& text);
// Redraws the help bar.
void HelpBar(Program& prog);
// Asks the beacon and status rates (SETUP).
void RatesPrompt(Program& prog);
// Switches the shared port back to the TNC after its time-out.
void HspTimeout(Program& prog);

}  // namespace qxto
