// The shared routines through which every part of the main program talks to
// the operator: the six status fields, the one-key question, the framed
// text and number prompts, the 30-second key wait, the pacing pause and two
// text helpers.
#pragma once

#include <string>
#include <string_view>

#include "basic/basic.h"

namespace qxto {

struct Program;

void ShowFieldTR(Program& prog, std::string_view text, int colour);
void ShowFieldTop(Program& prog, std::string_view text, int colour);
void ShowFieldR2(Program& prog, std::string_view text, int colour);
void ShowFieldBottom(Program& prog, std::string_view text, int colour);
// The same for a text already free of control characters (printed without
// another look at them).
void ShowFieldBottomPlain(Program& prog, std::string_view text, int colour);
void ShowFieldPrompt(Program& prog, std::string_view text, int colour);
void ShowFieldR4(Program& prog, const std::string& text, int colour);

// One key (upper-cased, "" for Enter or after 30 s) for a question.
std::string AskKey(Program& prog, const std::string& question);
std::string WaitKey(Program& prog);
void ShowPrompt(Program& prog, const std::string& defaultText, const std::string& prompt);
// The answer upper-cased; empty keeps the default; "N" gives "". `prompt`
// receives the line as typed.
std::string AskText(Program& prog, const std::string& defaultText, std::string& prompt, bool allowNone);
void AskNumber(Program& prog, basic::Single& number, const std::string& prompt);
// AskNumber for a prompt that states its range: the default is first held
// to lo..hi, and an answer outside it is refused with a bell and asked
// again, so Enter always leaves a value in range.
void AskNumberIn(Program& prog, basic::Single& number, const std::string& prompt, basic::Single lo, basic::Single hi);
void ClearPrompt(Program& prog);
// Waits; a short pause is stretched by the TNC's speed and model and the
// stretched value written back.
void Pause(Program& prog, basic::Single& seconds);
std::string PadNumber(basic::Single& number, int width);
std::string OwnCallSuffix(Program& prog);

}  // namespace qxto

namespace qxto {

// Seconds from a TIMER value to now, across midnight (TIMER falls back to 0).
double TimerSince(Program& prog, double start);
// Reads one line from the keyboard at the cursor, echoed, until Enter;
// Backspace removes the last character.
std::string LineInput(Program& prog);

}  // namespace qxto
