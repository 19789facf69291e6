// Stand-ins for the format decoders until they are built.
#include "engine/decoders_pending.h"

#include "engine/program.h"

namespace qxto {

// Takes the decoder calls without touching any data: the three void routines leave their reference
// arguments as they were, and both bool routines answer false for any input.
void DecodeCompressed(Program&, const std::string&, std::string&, int) {}
void DecodeZor(Program&, const std::string&, std::string&, int, std::string&, std::string&,
               const std::string&) {}
bool TakeZorEmergency(Program&) { return false; }
bool GridReportStep(Program&, const std::string&, int, int, const std::string&, int, bool) { return false; }
void rawuii(Program&, const std::string&, const std::string&, int, int, std::string&, basic::Single&) {}

}  // namespace qxto
