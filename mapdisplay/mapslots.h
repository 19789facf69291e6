// The three maps held in memory: which slot a load reuses, and the reading
// of a map file (any of its three codings) into a slot's points and labels.
#pragma once

#include <string>

#include "basic/basic.h"

namespace mapfile {
struct MapData;
}

namespace qxto {

struct Program;

// The slot the next load fills: 0, 1, 2 in turn, then the least-used one
// (all use counts are then reset to 1). Leaves it in NextSlot.
void ChooseNextSlot(Program& prog);
// Loads the map of list entry CurrentMapIndex into a slot; false when its
// file could not be opened (the display then falls back to slot 0).
bool LoadMapSlot(Program& prog);
// Stores the labels of a map read into DrawSlot.
void LoadMapLabels(Program& prog, const mapfile::MapData& map);
// Decodes one three-character point code; Y is scaled by MapYFactor.
void UnpackMapCoord(Program& prog, const std::string& code, basic::Integer& x, basic::Integer& y);

}  // namespace qxto
