// Stand-ins until the prompt routines are built.
#include "engine/program.h"
#include "engine/prompts.h"

namespace qxto {

// Answers every prompt call at once, without drawing or reading a key. AskText returns its default
// text, AskNumber leaves the caller's value alone, and the other text routines return an empty
// string, so callers go on as if the operator had accepted what was offered.
void ShowFieldTR(Program&, const std::string&, int) {}
void ShowFieldTop(Program&, const std::string&, int) {}
void ShowFieldR2(Program&, const std::string&, int) {}
void ShowFieldBottom(Program&, const std::string&, int) {}
void ShowFieldPrompt(Program&, const std::string&, int) {}
void ShowFieldR4(Program&, const std::string&, int) {}
std::string AskKey(Program&, const std::string&) { return {}; }
std::string WaitKey(Program&) { return {}; }
void ShowPrompt(Program&, const std::string&, const std::string&) {}
std::string AskText(Program&, const std::string& d, std::string&, bool) { return d; }
void AskNumber(Program&, basic::Single&, const std::string&) {}
void ClearPrompt(Program&) {}
void Pause(Program&, basic::Single&) {}
// The result is empty for any number, so a field built from it has no digits.
std::string PadNumber(basic::Single&, int) { return {}; }
std::string OwnCallSuffix(Program&) { return {}; }

}  // namespace qxto
