// Stand-ins until the scale line and the QXTOmax map extras are built.
#include "mapdisplay/pending_mapview.h"

namespace qxto {

void DrawScaleLine(Program&) {}
void DrawMaxMapExtras(Program&) {}

}  // namespace qxto
