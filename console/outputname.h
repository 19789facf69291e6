// Where a list the operator prints goes: "LPT1" or "PRN" is the printer,
// any other name a text file in the program directory's LOGS\ (with .TXT
// when it has no extension). A name that is a device, one of the program's
// own files (configuration, state backups, maps and map lists, histories,
// logs, TNC and system files) or that reaches outside the program
// directory is refused.
#pragma once

#include <string>

namespace qxto {

// The printer's name as the output file name.
inline constexpr const char* kPrinterName = "LPT1";

// True when a typed name means the printer.
bool IsPrinterName(const std::string& name);
// The output file name for a typed name: kPrinterName, or the completed
// LOGS\ name. False, with the reason in `why`, when the name is refused.
bool ResolveOutputName(const std::string& typed, std::string& fileName, std::string& why);

}  // namespace qxto
