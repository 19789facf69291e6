// Engine routines the map texts and the JUST list call before they are
// built.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Prints a list line at the text cursor in its colour (changed by the flag
// column) with the row number.
void PrintListLine(Program& prog, const std::string& line, basic::Single& colour, int row);

}  // namespace qxto
