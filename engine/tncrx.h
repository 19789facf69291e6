// Reading one monitored line from the TNC: into the ring of raw lines, to
// the received-packet decoder, and on to the station update.
#pragma once

#include <string>

namespace qxto {

struct Program;

constexpr int kRawLineSlots = 13;  // slots 0-12 of RawLineRing hold lines
constexpr size_t kRawLineRoom = 256;  // characters a slot holds without growing

void ReceiveTncLine(Program& prog);
// Its steps once a line is read: the flags cleared before the read, then
// the line into the ring, through the decoder and on to the station update.
void ClearLineFlags(Program& prog);
void TakeTncLine(Program& prog, std::string& line);
// What the main loop asks before ReceiveTncLine: more than 5 characters
// wait on the TNC port, or a whole line is already held from the last read.
bool TncLineWaiting(Program& prog);
// Shows text on the prompt row from the column.
void ShowRawPacket(Program& prog, int column, const std::string& text);
// Files a line into the raw-line ring when it is longer than 2 characters.
void KeepRawLine(Program& prog, const std::string& line);

}  // namespace qxto
