// Packet-engine routines and clock texts the decoders call before they are
// built.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The current UTC stamp (DDHHMMz) and local stamp field (DDHHMM + blank).
std::string UtcStampText(Program& prog);
std::string LocalStampFieldText(Program& prog);
// Appends a line to the received-text log.
void LogMessageLine(Program& prog, const std::string& line);
// The Morse switch of the console.
bool CwOnSetting(Program& prog);

// What ParseExtension reads from columns 38 on of a StationLine.
struct StationExtension {
  basic::Single course = 0, speed = 0;
  std::string courseText = "000", speedText = "000";
  std::string bearingText, nrqText;
  int commentColumn = 38;
  std::string phgText = "PHG5130";
};
void ParseExtension(Program& prog, const std::string& line, const std::string& symbol,
                    StationExtension& ext);

}  // namespace qxto
