// Stand-ins until the message pages are built: nothing is drawn; reading
// the page clears the unread mark as the page will.
#include "engine/pending_messages.h"

#include "engine/program.h"

namespace qxto {

void ReadPage(Program& prog, basic::Single&) {
  prog.eng.CurrentRoutine = "READ";
  prog.eng.sched.UnreadMessages = 0;
}
void PromptBox(Program&, int, const std::string&, int) {}
void NumberOutgoingLines(Program&, basic::Single) {}

}  // namespace qxto
