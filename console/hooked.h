// The hooked station: the station the operator selected (or the one merely
// shown at the cursor) put under the map cursor, ringed on the map, and its
// details on the three rows above the prompt row: call and path, position
// line, last status text, how it was last heard and its packets of the last
// six hours. The step keys walk through the station table showing each
// station in turn.
#pragma once

#include "basic/basic.h"

namespace qxto {

struct Program;

// Shows `row` as hooked when it is HookedStation (the caller sets that
// first), otherwise as the station at the cursor.
void HookStation(Program& prog, int row);
// The status-text row, the heard path and the hourly packet counts of the
// shown station, framed in `colour`.
void ShowHookedInfo(Program& prog, int colour, int row);
// The step keys "+ > ." and "- < ,": `row` is StepRow already moved by one.
// Walks on (for > . < ,) to the next station on the screen and shows it.
void StepCursor(Program& prog, basic::Single& row);

}  // namespace qxto
