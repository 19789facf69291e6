// Console routines the transmit scheduler and the query responder call
// before they exist.
#pragma once

#include <string>

#include "console/pending_receive.h"  // ActivityLamp

namespace qxto {

struct Program;

// The heard-per-hour cells of the first n hours of a HeardHistory row.
void HourRow(Program& prog, int row, std::string& text, int n);

}  // namespace qxto
