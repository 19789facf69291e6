// Stand-ins for map-display routines the receive path calls.
#include "mapdisplay/pending_receive.h"

namespace qxto {

void CaptureTraffic(Program&, std::string&, int, const std::string&, const std::string&) {}

}  // namespace qxto
