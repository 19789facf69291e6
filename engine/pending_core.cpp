// Stand-ins for engine routines that other parts provide.
#include "engine/pending_core.h"

#include "engine/program.h"

namespace qxto {

void TransmitScheduler(Program&) {}
void SendDueObjects(Program&, int) {}
void SendToTnc(Program&, int, const std::string&) {}
void SendMeteorScatter(Program&) {}
void NMEA(Program&, std::string&, const std::string&, std::string&) {}

}  // namespace qxto
