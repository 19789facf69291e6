// Stand-ins until the log and the Morse switch are built.
#include "engine/pending_decoders.h"

namespace qxto {

void LogMessageLine(Program&, const std::string&) {}
bool CwOnSetting(Program&) { return false; }

}  // namespace qxto
