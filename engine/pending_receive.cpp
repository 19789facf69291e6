// Stand-ins for routines of other packet-engine parts the receive path calls.
#include "engine/pending_receive.h"

#include "engine/program.h"

namespace qxto {

void NMEA(Program&, std::string&, int, std::string&, std::string&) {}
void NmeaWaypointOut(Program&, int, basic::Single) {}

}  // namespace qxto
