// XMT-Query, which builds a query for the status box to send once, and
// FILE-Print, which chooses the kinds of received traffic echoed to the
// printer.
#pragma once

namespace qxto {

struct Program;

void QueryMenu(Program& prog);
void PrintMenu(Program& prog);

}  // namespace qxto
