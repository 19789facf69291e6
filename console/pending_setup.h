// Stand-ins for the SETUP, CONTROLS, QUERY and PRINT menus, the position
// and status entries, the symbol picker and the object editor, until those
// are built. Each notes that it ran (pending_log.h) and changes nothing.
#pragma once

#include <string>

namespace qxto {

struct Program;

// Alt-S; `answer` is the key buffer ("SAVE": write the configuration).
void SetupMenu(Program& prog, std::string& answer);
// The C key; `answer` the last key typed in it.
void ControlsMenu(Program& prog, std::string& answer);
void QueryMenu(Program& prog);
void PrintMenu(Program& prog);
// Edits an 18-character position text in place.
void EditLatLon(Program& prog, std::string& position);
void EditOwnStatus(Program& prog);
// The symbol picker: `symbol` becomes the two characters chosen, or stays.
void PickSymbol(Program& prog, std::string& symbol);
// HELP-Symbols: every symbol of both tables on one screen.
void SymbolChart(Program& prog);
// The object editor on a station line; `answer` ends as the last answer
// ("Y": the line was confirmed).
void EditObject(Program& prog, std::string& line, std::string& answer);

}  // namespace qxto
