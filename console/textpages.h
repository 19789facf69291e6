// The read-only text pages of the console: the log of received texts, the
// status list, the bulletins, the heard-per-hour list, the digipeater paths
// and the raw packets; the help bar the pages share; the N key's walk
// through the weather stations; the packet game's move line and the
// activity lamp of the raw-packet page.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The help line on the prompt row and, with a colour, the list-page hint
// framed in that colour on the row above it.
void HelpBar(Program& prog, int colour = 0);

// The log page: its title and column heads; the heads alone (also under
// the status page's title); the lines of one page, or only the hooked
// station's, under the title when `withHeader` is not 0 (`end` gets the
// last index shown).
void LogPageHeader(Program& prog);
void LogHeader(Program& prog);
void LogPageBody(Program& prog, basic::Single& end, int withHeader);

// The status list page (its marker is the list page's).
void StatusPage(Program& prog);
// The bulletins, groups apart by a blank line when the page has room.
void BulletinPage(Program& prog);
// The heard-per-hour cells (three columns each, " ." for none, "**" from
// 100 on) of the first n hours of a HeardHistory row.
void HourRow(Program& prog, int row, std::string& text, int n);
// The heard-per-hour page: one page of every station, or with a selection
// the stations heard on HF, through a gateway or on port 1.
void HeardPage(Program& prog, const std::string& selection);
// The digipeater-path page: one page of every station's path, or the paths
// that hold the search text (or whose tag it is), with the path-length
// limit as a ruler.
void ShowDigiPaths(Program& prog, const std::string& search);
// The raw-packet page: the 13 lines of the ring from the oldest on; from
// then on the receive path echoes each line on it.
void ViewRawPackets(Program& prog, const std::vector<std::string>& ring, int writeIndex);
// N: the radiograms among the bulletins or the messages on their pages,
// otherwise the next weather station, shown at the cursor.
void NextItem(Program& prog);
// The packet game's move numbers in the right status field.
void GameMoveLine(Program& prog);
// A move received from the other side: kept, then shown.
void GameMoveLine(Program& prog, basic::Single otherMove);
// On the raw-packet page only: the row above the prompt rows framed in the
// colour, as a packet of some kind comes in.
void ActivityLamp(Program& prog, int colour);

}  // namespace qxto
