// Five of the dispatcher's letters open one-line menus: X (XMT), F (FILE),
// I (INPUT, with its INPUT MY submenu), M (MAPS) and O (OPERATIONS). Each
// asks one key and calls the routine that does the work; the answer is
// left in the key buffer.
#pragma once

namespace qxto {

struct Program;

void XmtMenu(Program& prog);
void FileMenu(Program& prog);
void InputMenu(Program& prog);
void InputMyMenu(Program& prog);
void MapsMenuAction(Program& prog);
void OperationsMenu(Program& prog);
// Stores the current view under the digit key 3, 5, 7 or 9.
void SaveView(Program& prog);

}  // namespace qxto
