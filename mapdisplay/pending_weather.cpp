// Stand-ins until the label menu and the traffic and alert areas are built.
#include "mapdisplay/pending_weather.h"

namespace qxto {

void LabelFormatMenu(Program&) {}
void PlotAlertZones(Program&, int, int, const std::string&, int, basic::Single) {}
void NewNumberedObject(Program&, std::string&, const std::string&) {}

}  // namespace qxto
