// The NTS radiogram: composed on a form like the paper radiogram (Alt-N)
// and sent as numbered messages, one per part, each tagged ("N#\" the
// preamble, "NA\" the address, "NP\" the phone, "NT\" a text line, "NS\"
// the signature, "NR\" the receipt kept to LOG); a radiogram received as
// messages or bulletins is shown on the same form.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The most lines one radiogram puts into the outgoing queue: preamble,
// address, phone, seven text lines, signature and the receipt.
constexpr int kRadiogramMaxLines = 12;

// Alt-N.
void SendNtsTraffic(Program& prog);
// Clears the screen and draws the empty form.
void DrawRadiogramForm(Program& prog);
// Shows the radiogram in lines 1..count of the bulletins (source non-zero)
// or of the received messages (source 0). `flag` is not read.
void ShowRadiogram(Program& prog, int source, int count, basic::Single flag = -1);
// The preamble fields and the four address lines of a tagged text ("N#\...",
// "NA\...") at their places on the form.
void NtsPreambleFields(Program& prog, const std::string& text);
void NtsAddressFields(Program& prog, const std::string& text);
// Asks a text (empty default), appends it and "\" to `line` and prints it.
void NtsPromptField(Program& prog, std::string& line, const std::string& prompt, int row, int column);
// The next "\"-separated field: position := position + length + 1, the
// field runs from there to before the next "\" (or to the end), length :=
// its length. Position 3 and length 0 on a tagged text give the fields
// after the tag in turn.
std::string NextField(const std::string& text, int& position, int& length);

}  // namespace qxto
