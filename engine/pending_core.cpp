// Stand-ins for engine routines that other parts provide.
#include "engine/pending_core.h"

#include "engine/program.h"

namespace qxto {

void LoadStateFile(Program&) {}
void SaveStateFile(Program&) {}
void EraseAll(Program&) {}
void FlushLog(Program&) {}
void NMEA(Program&, std::string&, const std::string&, std::string&) {}

}  // namespace qxto
