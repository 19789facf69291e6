// Console routines the station plotter calls before they are built.
#pragma once

#include <string>

#include "basic/basic.h"
#include "console/pending_receive.h"  // IWYU pragma: export (CheckWxAlarm)

namespace qxto {

struct Program;

// The wind, temperature, rain and pressure texts of a weather string.
void FormatWxReport(Program& prog, const std::string& wx, std::string& wind, std::string& temperature,
                    std::string& rain, std::string& pressure);

}  // namespace qxto
