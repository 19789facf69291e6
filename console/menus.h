// Five of the dispatcher's letters open one-line menus: X (XMT), F (FILE),
// I (INPUT, with its INPUT MY submenu), M (MAPS) and O (OPERATIONS). Each
// asks one key and calls the routine that does the work; the answer is
// left in the key buffer.
#pragma once

#include <string>

namespace qxto {

struct Program;

void XmtMenu(Program& prog);
void FileMenu(Program& prog);
void InputMenu(Program& prog);
void InputMyMenu(Program& prog);
void MapsMenuAction(Program& prog);
// What the MAPS key does for the option the MAPS questions returned;
// `zoomKey` is the zoom key option 4 hands on.
void MapsMenuOption(Program& prog, int option, const std::string& zoomKey);
void OperationsMenu(Program& prog);
// OPS-Find's page or map place for the result FindCallOrGrid left in
// FindResult and FindRow; FindResult is 0 afterwards.
void ShowFound(Program& prog);
// Stores the current view under the digit key 3, 5, 7 or 9.
void SaveView(Program& prog);

}  // namespace qxto
