// The own station's entries: the status text, and the latitude and
// longitude of a position text with its format check.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// INPUT MY-Status: a new own status text, sent at once.
void EditOwnStatus(Program& prog);
// The own status text in the bottom status field.
void ShowStatusText(Program& prog);
// Edits an 18-character position text (DDMM.mmN, table, DDDMM.mmW) in
// place until it passes the format check. A cursor position first loses
// the digits the map range cannot show; a stored position
// (`cursorPosition` false) keeps every digit it has.
void EditLatLon(Program& prog, std::string& position, bool cursorPosition = true);
// Blanks the minute digits of a cursor position text that a map of this
// range cannot place.
void BlankForRange(std::string& position, basic::Single range);
// True when a position text passes the entry's format check.
bool LatLonFormatOk(const std::string& position);

}  // namespace qxto
