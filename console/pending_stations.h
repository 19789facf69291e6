// Console routines the station table and line reception call before they exist.
#pragma once

#include <string>

namespace qxto {

struct Program;

// Sounds the text in Morse on the speaker.
void SendMorse(Program& prog, const std::string& text);

}  // namespace qxto
