// Engine routines the transmit scheduler calls before their parts exist.
#pragma once

#include <string>

namespace qxto {

struct Program;

// The outgoing message queue's pass: "B" bulletins only, "M" messages only,
// anything else both.
void SendDueMessages(Program& prog, const std::string& kinds);

}  // namespace qxto
