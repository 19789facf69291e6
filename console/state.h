// The operator console's program-wide state: key dispatch, pages, devices.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"
#include "console/dfplots.h"
#include "console/morse.h"
#include "console/wxstation.h"

namespace qxto {

struct Console {
  std::vector<std::string> TelemetryTemplate;    // 1
  std::string LastKey;
  // -1 from the first-time set-up until the own position is first set.
  basic::Single FirstStartPending = 0;
  Morse morse;  // Morse output
  basic::Single StatusPageTop = 0;  // first row shown on the status list page
  WxDriver wx;       // the weather-station driver
  FadePoints fade;   // the fade points' configuration and running numbers
  bool DfDsrRead = false;  // the DSR-signalled DF unit was read in this low period
};

}  // namespace qxto
