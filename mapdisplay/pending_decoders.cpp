// Stand-ins until the range rings are built.
#include "mapdisplay/pending_decoders.h"

namespace qxto {

void RR(Program&, basic::Single, basic::Single& distance) { distance = 0; }

}  // namespace qxto
