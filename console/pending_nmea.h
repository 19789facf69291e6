// Stand-in for the terminal on the device port until it is built; it
// notes that it ran (pending_log.h).
#pragma once

namespace qxto {

struct Program;

// OPS-COMM on the GPS, weather station or DF unit.
void DevicePortTerminal(Program& prog);

}  // namespace qxto
