// Text on the map, written into the text overlay on the cell nearest a
// screen point and cut where the screen ends.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Places the text cursor for `text` at a screen point and cuts the text to
// what fits; ok -1. When it does not fit, ok 0 and nothing changes.
void MapText(Program& prog, basic::Single y, basic::Single rowShift, basic::Single x, basic::Single colShift,
             std::string& text, basic::Single& ok);
// A station's label to the right of its symbol; in QXTOmax a second text
// (the alias) below it in light red.
void docalls(Program& prog, basic::Single x, basic::Single y, const std::string& symbol, basic::Single age,
             const std::string& flag, const std::string& label, const std::string& second = {});
// A map label ending at x, with its symbol prefix drawn ("$" code colour,
// "#" table code colour). colour returns the symbol's colour.
void dolabels(Program& prog, basic::Single x, basic::Single y, std::string& text, basic::Single rowShift,
              basic::Single& colour);

}  // namespace qxto
