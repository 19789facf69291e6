// Engine routines the ports, the line reader and the first-time set-up call
// before their own parts exist.
#pragma once

#include "engine/statusline.h"  // ClockTick, StatusLine, AlertTone
#include "engine/transmit.h"    // SendTncLine
