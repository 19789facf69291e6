// The operator console's program-wide state: key dispatch, pages, devices.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"
#include "console/morse.h"
#include "console/terminal.h"

namespace qxto {

struct Console {
  std::vector<basic::Integer> RainHistoryHours;  // 7
  std::vector<basic::Integer> RainHistoryDays;   // 26
  std::vector<std::string> TelemetryTemplate;    // 1
  std::string LastKey;
  // -1 from the first-time set-up until the own position is first set.
  basic::Single FirstStartPending = 0;
  Morse morse;  // Morse output
  TncTerminal term;  // the shared port and the TNC's digipeater path
  basic::Single StatusPageTop = 0;  // first row shown on the status list page
};

}  // namespace qxto
