// Routines of other packet-engine parts that the receive path calls before
// they are built. Each stand-in does nothing.
#pragma once

#include <string>

#include "basic/basic.h"
#include "engine/queries.h"     // IWYU pragma: export
#include "engine/scheduler.h"   // IWYU pragma: export
#include "engine/statefile.h"   // IWYU pragma: export
#include "engine/statusline.h"  // IWYU pragma: export
#include "engine/tncrx.h"       // IWYU pragma: export
#include "engine/transmit.h"    // IWYU pragma: export

namespace qxto {

struct Program;

// A message to someone; `result` its outcome number.
void MessageDispatcher(Program& prog, std::string& line, int headerEnd, const std::string& sender9, int& result);

}  // namespace qxto
