// Stand-ins for engine routines that other parts provide.
#include "engine/pending_core.h"

#include "engine/program.h"

namespace qxto {

void NMEA(Program&, std::string&, const std::string&, std::string&) {}

}  // namespace qxto
