// The page machinery every text page uses (the page code, the title band,
// the page range with its page-number note), the four list pages on which
// a marker moves (status, positions, heard per hour, digipeater paths), and
// the rewrite of one list line when a station or a status text changes.
#pragma once

#include <string>
#include <string_view>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The page-code rules: " MP" first is the map; "LS", "HE" or "PO" first
// (but not "POS-J") is a list page for the cursor keys.
bool IsMapPage(const std::string& pageCode);
bool IsListPage(const std::string& pageCode);

// Clears to a text page, names it (an empty code keeps PageCode), draws its
// title band and puts the text cursor where the title goes (row 2, column 3).
void OpenPage(Program& prog, const std::string& code, int frameColour, int bandColour);
// Fixes the lines a page shows: a top beyond the list goes back to the
// first page, a negative top to the last page; `end` is the last index
// shown. Notes "Pg n of m" when the list is longer than a page and leaves
// the text cursor at row 6, where the list starts.
void PageRange(Program& prog, basic::Single& top, basic::Single count, basic::Single& end);

void StatusListPage(Program& prog);
void PositionsListPage(Program& prog);
void HeardListPage(Program& prog);
void DigiPathPage(Program& prog);
// The title band, column heads and ruler of the positions page.
void PositionsHeader(Program& prog);

// A position line framed on the row above the prompt row.
void ShowPosLine(Program& prog, const std::string& line);
// Rewrites a status line (kind " Bcn") or a station line (" Pos") on its
// list page when that page shows it, inside the page body; otherwise shows
// it in the bottom field (on the raw-packet view only the activity lamp).
void ShowListLine(Program& prog, const std::string& line, std::string_view kind, basic::Single pageTop);
// The same with the top of the line's own page.
void ShowListLine(Program& prog, const std::string& line, std::string_view kind);

}  // namespace qxto
