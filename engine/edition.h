// The two editions of the main program come from one set of sources; the
// main chooses one of these values and hands it to the program.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Edition {
  bool IsMax = false;            // QXTOmax: larger tables, network analysis, aliases
  std::string VersionText;       // title text and the destination identifier
  basic::Single StationCapacity;  // station table rows
  basic::Single ListCapacity;     // status-text list and received-text log
  basic::Single MsgCapacity;      // message-line lists
  int LastMapSlot = 2;            // three map slots
  basic::Single MapListCapacity;  // last MAPLIST index
  int LastMapPoint = 3000;        // vector points of one map slot (last index)
  int HeardPathWidth;             // characters per station
};

inline Edition StandardEdition() { return {false, "874", 101, 79, 40, 2, 170, 3000, 50}; }
inline Edition LargeEdition() { return {true, "x75", 271, 177, 40, 2, 170, 3000, 60}; }

}  // namespace qxto
