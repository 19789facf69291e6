// Stand-ins for the message help page, the station list lines and the text
// pages, until those are built. Each notes that it ran (pending_log.h).
// The list-page bodies draw their band, title, ruler and plain lines, and
// ListRow maps a marker row to its index, so that the list pages can be
// paged and their line commands used meanwhile.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"
#include "engine/messages.h"          // IWYU pragma: export (EnterMessage ...)
#include "engine/pending_messages.h"  // IWYU pragma: export (ReadPage)

namespace qxto {

struct Program;

// The MESSAGES help page (before the READ overlay).
void MessagesHelpPage(Program& prog);
// The station lines of rows first..last from the text cursor on.
void StationListPage(Program& prog, int first, int last);
// The list index under a marker at pixel row y of a page whose first index
// shown is `first`, and its text row; -1 (index -2) outside the list rows.
int ListRow(Program& prog, basic::Single& index, basic::Single y, basic::Single first, basic::Single& screenRow);
// The log lines of one station.
void ListFromStation(Program& prog, const std::string& call);

// The text pages.
void StatusPage(Program& prog);
void HeardPage(Program& prog, const std::string& selection);
void ShowDigiPaths(Program& prog, const std::string& search);
void LogPageHeader(Program& prog);
void LogPageBody(Program& prog, basic::Single& end, int withHeader);
void BulletinPage(Program& prog);
void ViewRawPackets(Program& prog, const std::vector<std::string>& ring, int writeIndex);
void NextItem(Program& prog);
void HelpBar(Program& prog, int colour);
void GameMoveLine(Program& prog);

}  // namespace qxto
