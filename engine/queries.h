// Answers to the queries of other stations: a general query makes the own
// reports due soon; a directed one does that for one kind or answers with
// the path, the heard history or the stations heard direct.
#pragma once

#include <string>

namespace qxto {

struct Program;

// `offset`: the query letter of a directed query stands at offset + 16, the
// area of a general query begins at offset + 7. `spread` multiplies the
// random part of the answer delay.
void QueryResponder(Program& prog, std::string& line, int offset, const std::string& sender9, int spread);

}  // namespace qxto
