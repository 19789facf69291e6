// The message area and the list lines the operator reads: the READ overlay
// with the outgoing and the received message lines above the prompt rows,
// the MESSAGES help page, the prompt box of the message entry, the numbers
// over the outgoing lines, the station list lines with their colours and
// legend, the log lines of one station, and the list index under the marker.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The READ overlay: the outgoing lines, then the received ones ("Fm "),
// ending on row TextRows - 3, framed; `top` gets the area's top row (at
// least 1). Marks the messages read and the page as showing them.
void ReadPage(Program& prog, basic::Single& top);
// The MESSAGES help page (R key, before the READ overlay).
void MessagesHelpPage(Program& prog);
// A prompt over the newest outgoing line, framed, with a tone and the
// cursor at `column` of that row for the keyboard input that follows.
void PromptBox(Program& prog, int colour, const std::string& text, int column);
// The numbers 1..OutgoingCount over the outgoing lines from row `top`.
void NumberOutgoingLines(Program& prog, basic::Single top);

// The station lines of rows first..last from the text cursor on, each in
// its colour; after the last row of the table a blank row; then the
// history buffer's fill and the legend of the flag letters.
void StationListPage(Program& prog, int first, int last);
// Prints a list line at the text cursor in its colour (a flag letter in
// column 10 changes it) and, when the line ends in blanks, the row number.
void PrintListLine(Program& prog, const std::string& line, basic::Single& colour, int row);
// The log lines of one station under a note naming it.
void ListFromStation(Program& prog, const std::string& call);
// The list index under a marker at pixel row y of a page whose first index
// shown is `first`, and its text row; -1 (index -2) outside the list rows.
int ListRow(Program& prog, basic::Single& index, basic::Single y, basic::Single first, basic::Single& screenRow);

}  // namespace qxto
