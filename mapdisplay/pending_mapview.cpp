// Stand-ins until the DF plots, the scale line and the QXTOmax map extras
// are built.
#include "mapdisplay/pending_mapview.h"

namespace qxto {

void PlotDfsReports(Program&, basic::Single) {}
void DrawScaleLine(Program&) {}
void DrawMaxMapExtras(Program&) {}

}  // namespace qxto
