// Stand-ins until the label menu and the alert areas are built.
#include "mapdisplay/pending_weather.h"

namespace qxto {

void LabelFormatMenu(Program&) {}
void PlotAlertZones(Program&, int, int, const std::string&, int, basic::Single) {}

}  // namespace qxto
