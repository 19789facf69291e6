// Stand-ins until the help, viewer, shell, find and replay are
// built.
#include "console/pending_tools.h"

#include "console/pending_log.h"

namespace qxto {

void HelpMenu(Program& prog) { StandInCalled(prog, "HelpMenu"); }
void ViewTextFile(Program& prog, int) { StandInCalled(prog, "ViewTextFile"); }
void DosShell(Program& prog, std::string&) { StandInCalled(prog, "DosShell"); }

// Code 0 reports that nothing was found. The row is not written, so a caller must check the code
// before using it.
void FindCallOrGrid(Program& prog, basic::Single& code, basic::Single&) {
  StandInCalled(prog, "FindCallOrGrid");
  code = 0;
}

// Leaves isBackup unwritten, so its value must be set before the call.
void PickHistoryFile(Program& prog, basic::Single&) { StandInCalled(prog, "PickHistoryFile"); }
void OpenReplayFile(Program& prog) { StandInCalled(prog, "OpenReplayFile"); }
void ReplayTrack(Program& prog) { StandInCalled(prog, "ReplayTrack"); }

}  // namespace qxto
