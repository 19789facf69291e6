// Stand-ins for console routines the receive path calls.
#include "console/pending_receive.h"

namespace qxto {

void CheckWxAlarm(Program&, const std::string&, basic::Single&) {}
void ActivityLamp(Program&, int) {}
void GameMoveLine(Program&, basic::Single) {}
void FormatDfReport(Program&, basic::Single, int, basic::Single, const std::string&, std::string&) {}
void TelemetryPage(Program&, int) {}
void PlotDxSpot(Program&, std::string&, int) {}
void TablePointPosition(Program&, std::string&) {}
void ShowListLine(Program&, std::string&, const std::string&) {}

}  // namespace qxto
