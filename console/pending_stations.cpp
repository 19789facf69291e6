// Stand-ins until the Morse output is built.
#include "console/pending_stations.h"

namespace qxto {

void SendMorse(Program&, const std::string&) {}

}  // namespace qxto
