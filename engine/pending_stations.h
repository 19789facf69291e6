// Engine routines the ports, the line reader and the first-time set-up call
// before their own parts exist.
#pragma once

#include <string>

namespace qxto {

struct Program;

// The single line writer: text + CR to the TNC port, then a pacing pause.
void SendTncLine(Program& prog, const std::string& text);
// Recomputes LocalStamp, UtcStamp and LocalStampField from the PC clock.
void ClockTick(Program& prog);
void StatusLine(Program& prog);
void AlertTone(Program& prog, int n);

}  // namespace qxto
