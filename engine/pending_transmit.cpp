// Stand-ins for engine routines the transmit scheduler calls.
#include "engine/pending_transmit.h"

namespace qxto {

void SendDueMessages(Program&, const std::string&) {}

}  // namespace qxto
