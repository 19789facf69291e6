// The operator console's program-wide state: key dispatch, pages, devices.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"
#include "console/morse.h"

namespace qxto {

struct Console {
  std::vector<basic::Integer> RainHistoryHours;  // 7
  std::vector<basic::Integer> RainHistoryDays;   // 26
  std::vector<std::string> TelemetryTemplate;    // 1
  std::string LastKey;
  // -1 from the first-time set-up until the own position is first set.
  basic::Single FirstStartPending = 0;
  Morse morse;  // Morse output
  basic::Single StatusPageTop = 0;  // first row shown on the status list page
  basic::Single PosPageTop = 0;     // first row shown on the station list pages
};

}  // namespace qxto
