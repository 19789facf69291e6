// Console routines the transmit scheduler and the query responder call
// before they exist.
#pragma once

#include <string>

namespace qxto {

struct Program;

// Frames the row above the prompt row in the colour (VIEW page only).
void ActivityLamp(Program& prog, int colour);
// The heard-per-hour cells of the first n hours of a HeardHistory row.
void HourRow(Program& prog, int row, std::string& text, int n);

}  // namespace qxto
