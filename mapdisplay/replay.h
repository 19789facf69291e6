// Replay of station positions on the map: the positions kept in memory
// since the last history flush (OPS-ReplayTrks), a history file of the
// HSTS directory or the station records of a state backup of the BAKS
// directory (FILE-Replay). Every
// record is drawn in turn with a delay, all of them or one call's, and a
// tracked call is followed by the map.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

struct Replay {
  std::string LastFile;  // the name entered last time, the next default
  std::string Call;      // the call to track; "" every record
  basic::Single Delay = 0.4f, Paused = 0;
  int HistIdx = 0;       // the HistoryBuffer row replayed last
  // The first station record of a backup file, read while looking for it.
  std::string FirstRecord;
};

// FILE-Replay: asks for the file to replay and completes its name;
// isBackup -1 for a backup (.BK) file. An empty name leaves FileName empty.
void PickHistoryFile(Program& prog, basic::Single& isBackup);
// Opens FileName as file 4 and replays it; an empty name does nothing.
void OpenReplayFile(Program& prog);
// The replay loop (OPS-ReplayTrks runs it on the memory with ReplaySource
// empty).
void ReplayTrack(Program& prog);
// A replay command key, then the replay notes drawn again.
void ReplayKeys(Program& prog, const std::string& key, basic::Single& paused, basic::Single& delay);

}  // namespace qxto
