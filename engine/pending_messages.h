// Routines of the message and list pages that the message routines call
// before those pages are built.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The READ overlay: outgoing and incoming message lines above the prompt
// rows; `top` gets the area's top row. Marks the messages read.
void ReadPage(Program& prog, basic::Single& top);
// A prompt over the newest outgoing line, framed, with the cursor at the
// column for the keyboard input that follows.
void PromptBox(Program& prog, int colour, const std::string& text, int column);
// The numbers 1..OutgoingCount over the outgoing lines from row `top`.
void NumberOutgoingLines(Program& prog, basic::Single top);

}  // namespace qxto
