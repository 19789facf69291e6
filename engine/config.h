// The configuration file \CFIG860.<ext>: the own station, the own status
// and every setting in a fixed order of lines, then four saved map views;
// and the start values the program has before the file is read.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Start values, the command line (CommandLine) into CfgFileName and
// RestoreAtStart, the vector font and the title screen.
void SetDefaults(Program& prog);
// Reads CfgFileName; a missing file leaves LastError 53 for the caller.
void LoadConfig(Program& prog);
// The own status of a station that has none: "NONE", which is never sent.
std::string DefaultOwnStatus(Program& prog);
// Reads lines 1-39 from file 3; stops at the first missing item, so later
// settings keep their values.
void ReadConfig(Program& prog);
// Writes CfgFileName whole (through a temporary and a rename).
void SaveConfig(Program& prog);
// Writes lines 1-39 to file 3.
void WriteConfig(Program& prog);
// Reads the vector font from SYSTEM\CHARS.SYS.
void LoadVectorFont(Program& prog);
// The listed-number form of a value: the WRITE # form, with more digits
// only when those would not read back the same single.
std::string ConfigNumber(basic::Single v);
// A map-list extension from a file name or a typed answer: the part after
// the first "."; path characters are dropped so the extension can only
// name a file beside the others.
std::string ListExtension(const std::string& item);

}  // namespace qxto
