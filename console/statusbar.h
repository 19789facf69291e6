// The mode-flag bar on the row above the status line: what is on (upper
// case) and off (lower case) among the switches the operator flips most.
#pragma once

namespace qxto {

struct Program;

// Row TextRows - 1 from column 1, framed in light red.
void DrawStatusBar(Program& prog);

}  // namespace qxto
