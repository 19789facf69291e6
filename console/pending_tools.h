// Stand-ins for the help menu, the text viewer and
// the DOS shell, the find command and the track replay, until those are
// built. Each notes that it ran (pending_log.h) and changes nothing.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// F1 and "?".
void HelpMenu(Program& prog);
// Shows the file named by FileName (mode 0: in SYSTEM\).
void ViewTextFile(Program& prog, int mode);
// FILE-DOS; pageClass as SetRowGeometry gives it.
void DosShell(Program& prog, std::string& pageClass);
// OPS-Find: code 1-4 the page the found line is on, 5 a station, 6 a grid
// square, 0 nothing found; row the found line's text row.
void FindCallOrGrid(Program& prog, basic::Single& code, basic::Single& row);
// FILE-Replay: the file to replay, then its replay.
void PickHistoryFile(Program& prog, basic::Single& isBackup);
void OpenReplayFile(Program& prog);
// OPS-ReplayTrks.
void ReplayTrack(Program& prog);

}  // namespace qxto
