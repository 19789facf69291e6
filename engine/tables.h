// The packet engine's program-wide tables and the scalars every subsystem
// shares. Allocated once at start-up from the edition's capacities; they
// live until the program ends.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"
#include "engine/zore.h"

namespace qxto {

using basic::Single;

struct Engine {
  // Tables, lower bound 0, upper bound as allocated by AllocateTables.
  std::vector<std::string> ReadList;        // msgs
  std::vector<Single> ReadDupCount;         // msgs
  std::vector<std::string> OutgoingQueue;   // msgs
  std::vector<Single> OutgoingNextSend;     // msgs
  std::vector<Single> OutgoingInterval;     // msgs
  std::vector<std::string> StatusList;      // STRING*80, lines + 1
  std::vector<std::string> StationLine;     // STRING*80, cap + 1; row 0 the own station
  std::vector<std::string> HeardPath;       // STRING*50 (QXTOmax 60), cap + 1
  std::vector<std::string> LogBuffer;       // STRING*80, lines + 1
  std::vector<std::string> HeardHistory;    // STRING*23, cap + 2 (row cap + 2 counts queries)
  std::vector<std::string> DxSpotList;      // STRING*70, 9
  std::vector<std::string> RawLineRing;     // 14
  std::vector<std::string> BltnList;        // STRING*86, msgs + 1
  std::vector<Single> StationNextSend;      // cap
  std::vector<basic::Integer> StationSendCount;  // cap
  std::vector<std::string> HistoryBuffer;   // STRING*80, 160
  std::vector<std::string> VectorFont;      // 36, glyphs of SYSTEM\CHARS.SYS

  Single ReadCount = 0, OutgoingCount = 0, StatusCount = 0, StationCount = 0, LogCount = 0,
         BltnCount = 0, HistoryCount = 0;
  int RawLineIndex = 0, DxSpotIndex = 0;

  // Start-up state and the screen state shared with all drawing code.
  Single RestoreAtStart = -1, NoHomePosition = 0, MousePresent = 0;
  Single ScreenMode = 9, TextRows = 43, RowsSetting = 25, RowHeight = 14, MapCenterY = 175,
         MapYFactor = 1, SecondFactor = 1, SecondPage = 0, VisiblePage = 0, DisplaySuppressed = 0;
  std::string CfgFileName, MapListExt, PageCode = "OTHR", FileName, CurrentRoutine;
  Single HookedStation = -1, LastKeyTime = 0;

  // The work record of the station update.
  std::string WorkLine = std::string(80, ' '), DecodedLine;
  Single StationReady = 0, CurrentStation = 0;
  std::string LastDecision;  // four-character code of the last TNC line
  std::string KeyBuffer, CommandBuffer;  // A$ and C$, shown in the error report
  ZorState zor;  // what the last Zor-E decode leaves for the receive path
};

}  // namespace qxto
