// Engine routines the ports, the line reader and the first-time set-up call
// before their own parts exist.
#pragma once

#include <string>

#include "engine/statusline.h"  // ClockTick, StatusLine, AlertTone

namespace qxto {

struct Program;

// The single line writer: text + CR to the TNC port, then a pacing pause.
void SendTncLine(Program& prog, const std::string& text);

}  // namespace qxto
