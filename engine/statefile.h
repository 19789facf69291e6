// The saved state: the backup file of tagged lines (also the network state
// file), the history and log files, FILE-Save, FILE-Load and FILE-Quit,
// and the erase of all lists.
#pragma once

#include <functional>
#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;
using basic::Single;

struct StateFiles {
  Single NamedSave = 0;  // a save to a name other than BACKUP.BK
  // Next rows of the "d,"/"g,", "n,", "r," and "x," lines of a load.
  int PathIndex = 0, HistIndex = 0, TrafficLoadIndex = 0, DxLoadIndex = 0;
  std::string QueuedKey;  // the key the console takes next ("R" after a load with messages)
  // Log lines 1..LogWritten are in a log file already; a flush appends only
  // the lines after them (the log scrolls, so the count moves with it).
  int LogWritten = 0;
};

// The flags one load carries from line to line.
struct LoadState {
  bool ownStatusMatched = false;
  bool tableWasEmpty = false;
  bool fromNetwork = false;  // the network file may not ask for writes
  bool stop = false;
};

void SaveStateFile(Program& prog);
// Writes the tagged lines through file `fileNumber` (open for output).
void WriteBackup(Program& prog, int fileNumber = 3);
// The tagged lines as text, one per element, without line ends.
void BackupLines(Program& prog, const std::function<void(const std::string&)>& out);
// Completes FileName, opens it and reads it. `eraseFirst` clears every list
// once the file has opened (FILE-Load, network slave).
void LoadStateFile(Program& prog, bool eraseFirst = false, bool fromNetwork = false);
void ReadBackupFile(Program& prog, int fileNumber, bool fromNetwork = false);
void ApplyBackupLine(Program& prog, const std::string& line, LoadState& load);
void SaveStateAs(Program& prog);
void AskSaveName(Program& prog);
void SavePrompt(Program& prog);
void ReloadPrompt(Program& prog);
void QuitProgram(Program& prog);
void FlushHistory(Program& prog);
void FlushLog(Program& prog);
void EraseAll(Program& prog);
void IncCapped(Single& value, Single ceiling);
// The network state file of the housekeeping tick: the master writes it,
// a slave reads it, every NetworkPeriod seconds.
void NetworkStateExchange(Program& prog);

}  // namespace qxto
