// Stand-ins until the setup menus, the entries and the object editor are
// built.
#include "console/pending_setup.h"

#include "console/pending_log.h"

namespace qxto {

// The key buffer stays as the caller passed it, so no "SAVE" can originate here.
void SetupMenu(Program& prog, std::string&) { StandInCalled(prog, "SetupMenu"); }
void ControlsMenu(Program& prog, std::string&) { StandInCalled(prog, "ControlsMenu"); }
void QueryMenu(Program& prog) { StandInCalled(prog, "QueryMenu"); }
void PrintMenu(Program& prog) { StandInCalled(prog, "PrintMenu"); }
// The position text comes back unedited.
void EditLatLon(Program& prog, std::string&) { StandInCalled(prog, "EditLatLon"); }
void EditOwnStatus(Program& prog) { StandInCalled(prog, "EditOwnStatus"); }
void PickSymbol(Program& prog, std::string&) { StandInCalled(prog, "PickSymbol"); }
void SymbolChart(Program& prog) { StandInCalled(prog, "SymbolChart"); }

// Clearing `answer` keeps an old "Y" from passing as a confirmation; the station line itself is
// left alone.
void EditObject(Program& prog, std::string&, std::string& answer) {
  StandInCalled(prog, "EditObject");
  answer.clear();
}

}  // namespace qxto
