// Stand-ins until the clock, the log and the extension parser are built.
#include "engine/pending_decoders.h"

namespace qxto {

std::string UtcStampText(Program&) { return "000000z"; }
std::string LocalStampFieldText(Program&) { return "000000 "; }
void LogMessageLine(Program&, const std::string&) {}
bool CwOnSetting(Program&) { return false; }
void ParseExtension(Program&, const std::string&, const std::string&, StationExtension& ext) {
  ext = StationExtension{};
}

}  // namespace qxto
