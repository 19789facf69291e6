// Stand-in until the scale line is built.
#include "mapdisplay/pending_mapview.h"

namespace qxto {

void DrawScaleLine(Program&) {}

}  // namespace qxto
