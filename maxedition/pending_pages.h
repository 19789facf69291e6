// Stand-ins for the console's page machinery until it lands: the title band
// of a text page and the rows of one page of a list.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Clears to a text page named `code`, draws its title band and puts the
// text cursor at row 2, column 3.
void OpenPage(Program& prog, const std::string& code, int frameColour, int bandColour);
// The rows one page shows from `top` (a top beyond the list: the first
// page); leaves the text cursor at row 6.
void PageRange(Program& prog, basic::Single& top, basic::Single count, basic::Single& end);

}  // namespace qxto
