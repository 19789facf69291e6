// Stand-ins for console routines that the control module calls.
#include "console/pending_core.h"

#include "engine/program.h"

namespace qxto {

void DrawStatusBar(Program&) {}
void AskCfigExtension(Program&, std::string&) {}

}  // namespace qxto
