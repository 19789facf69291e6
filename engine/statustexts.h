// The status-text list (the latest status of each station, row 0 the own
// status) and the chronological log of received texts and own lines.
// StatusIndex and LogSavedMark are kept with the receive path's scalars
// (Engine::rx); LogFlushRequest asks the housekeeping tick for a flush.
#pragma once

#include <string>

namespace qxto {

struct Program;

// StatusIndex := the first row 0..StatusCount whose first 9 characters
// equal the 9-character call, or -1.
void FindStatusText(Program& prog, const std::string& call9);
// Appends a row for the call (call, blank, local stamp, 8 blanks) and sets
// StatusIndex to it; a full list drops its oldest station line first.
void AddStatusText(Program& prog, const std::string& call9);
// Removes row StatusIndex (never the own row 0).
void DeleteStatusText(Program& prog);
// Prints rows from..to of the list, one text row each, from the cursor's
// row on; after the last row of the list a blank row wipes what was there.
void PrintStatusTexts(Program& prog, int from, int to);
// What a log line is, beside its text: the printer echo goes by it. A
// bulletin is printed by the bulletin list under its own category, never
// again as a message, whatever its text holds.
enum class LogKind { Text, Bulletin };
// Appends a line to the log (scrolling it when full), echoes it to the
// printer by its category, and sounds a " %" Morse word embedded in it.
// True when the line went to the printer without a device error.
bool LogMessageLine(Program& prog, const std::string& line, LogKind kind = LogKind::Text);

}  // namespace qxto
