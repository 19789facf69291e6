// Display filters: the classes of stations a filter word lets onto the
// map and the positions list, and the JUST list of those that pass.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// pass -1 when the station of `row` with `symbol` passes the filter word.
void StationFilter(Program& prog, int row, const std::string& symbol, const std::string& word,
                   basic::Single& pass);
// One page of the stations that pass, optionally into FileName ("O" none).
void JustSelect(Program& prog, const std::string& word);

}  // namespace qxto
