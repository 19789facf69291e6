// Routines of the console that the receive path and the state files call
// before they are built. Each stand-in does nothing.
#pragma once

#include <string>

#include "basic/basic.h"
#include "console/morse.h"             // IWYU pragma: export
#include "console/pending_core.h"      // IWYU pragma: export
#include "console/pending_stations.h"  // IWYU pragma: export

namespace qxto {

struct Program;

// `colour` comes back 12 when the weather record breaks an alarm limit.
void CheckWxAlarm(Program& prog, const std::string& record, basic::Single& colour);
// The TNC terminal: a connect notice ("T").
void TNCcomms(Program& prog, const std::string& mode, std::string& line);
// Restores the TNC settings from file 3 at quit.
void ExitRestoreTnc(Program& prog);
void FormatDfReport(Program& prog, basic::Single bearing, int kind, basic::Single quality,
                    const std::string& source, std::string& record);
void TelemetryPage(Program& prog, int mode);
void PlotDxSpot(Program& prog, std::string& line, int headerEnd);
void TablePointPosition(Program& prog, std::string& record);

}  // namespace qxto
