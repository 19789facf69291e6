// Packet-engine routines the decoders call before they are built.
#pragma once

#include <string>

namespace qxto {

struct Program;

// Appends a line to the received-text log.
void LogMessageLine(Program& prog, const std::string& line);
// The Morse switch of the console.
bool CwOnSetting(Program& prog);

}  // namespace qxto
