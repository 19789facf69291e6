// Stand-ins until the range rings and the PHG decoder are built.
#include "mapdisplay/pending_decoders.h"

namespace qxto {

void RR(Program&, basic::Single, basic::Single& distance) { distance = 0; }
void DecodePHG(Program&, const std::string&, basic::Single& direction, basic::Single& radius,
               basic::Single& radius2) {
  direction = 0;
  radius = 10;
  radius2 = 0;
}

}  // namespace qxto
