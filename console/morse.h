// Morse output on the PC speaker: alerts such as "R", "EH", "QST" and the
// announcement of newly logged texts.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

struct Morse {
  basic::Single CwOn = 0;  // Morse alerts of logged texts (CONTROLS-Cw)
};

// The code of one character ("*" dit, "-" dah, " " a silent element); ""
// for a character the table does not hold. Lower case is taken as upper.
std::string MorseCode(char c);
// Plays the text at CwWpm; returns once no more than 32 tones remain to be
// played (BASIC's background music queue). Nothing sounds in quiet mode or while the display
// dozes.
void SendMorse(Program& prog, const std::string& text);
// Whether Morse alerts are on (CwOn).
bool CwOnSetting(Program& prog);
// Plays the newest log line ("de " + call + text) when CwOn is set.
void AnnounceLogLine(Program& prog);

}  // namespace qxto
