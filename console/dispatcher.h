// The operator's entry into the program: one key a pass (typed, made by
// the mouse, or queued by another routine) to its menu, page, cursor move
// or switch, then the notices every key is followed by.
#pragma once

#include <string>

namespace qxto {

struct Program;

// One key: `key` is the key buffer A$, which the main loop may have filled
// with a mouse key; a waiting queued key comes next, then the keyboard. The
// buffer is empty afterwards.
void DispatchKey(Program& prog, std::string& key);
// The zoom and paging keys in the key buffer, then the page or map they
// call for drawn again; any other extended key changes nothing.
void RefreshPage(Program& prog);
// The mouse pointer at the map centre.
void CentreMousePointer(Program& prog);
// Ctrl-N: the net-control object cycle on (asking its period) or off.
void ToggleNetControl(Program& prog);

}  // namespace qxto
