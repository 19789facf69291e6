// The MAPLIST pass over every map screen: a cross at the centre of each map
// of about the view's range and, on request, each map's border box with its
// name, then the map labels.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The markers, borders, borders note and labels after the vector lines.
void DrawMapOverlays(Program& prog);
// MapBrdrs for every list entry, in order, in BorderMode.
void DrawAllMapBorders(Program& prog);
// One list entry's marker and border (mode non-zero: the filled pass).
void MapBrdrs(Program& prog, basic::Single& longitude, basic::Single& latitude, basic::Single& range,
              std::string& name, basic::Single& mode);
// The two-line note under the map while the borders show.
void ShowBordersNote(Program& prog);
// The border colour of a map of range r.
int BorderColour(basic::Single range);

}  // namespace qxto
