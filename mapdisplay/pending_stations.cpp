// Stand-ins until the cursor entry is built.
#include "mapdisplay/pending_stations.h"

namespace qxto {

void CursorTo(Program&) {}

}  // namespace qxto
