// Stand-in until the device-port terminal is built.
#include "console/pending_nmea.h"

#include "console/pending_log.h"

namespace qxto {

void DevicePortTerminal(Program& prog) { StandInCalled(prog, "DevicePortTerminal"); }

}  // namespace qxto
