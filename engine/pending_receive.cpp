// Stand-ins for routines of other packet-engine parts the receive path calls.
#include "engine/pending_receive.h"

#include "engine/program.h"

namespace qxto {

void MessageDispatcher(Program&, std::string&, int, const std::string&, int& result) { result = 0; }

}  // namespace qxto
