// Stand-ins until the receive path is built.
#include "engine/program.h"
#include "engine/receive.h"

namespace qxto {

void DoRcvPkt(Program&, std::string&) {}
void UpdateStation(Program&) {}

}  // namespace qxto
