// Stand-in until the list pages are built: the line in its colour, no
// flag colours and no row number.
#include "engine/pending_plotter.h"

#include "engine/program.h"

namespace qxto {

void PrintListLine(Program& prog, const std::string& line, basic::Single& colour, int) {
  pc::Screen& s = prog.pf.screen;
  if (prog.eng.ScreenMode >= 8) s.Color(static_cast<int>(colour));
  s.Print(line + "\n");
  if (prog.eng.ScreenMode >= 8) s.Color(static_cast<int>(prog.eng.MapForeColor));
}

}  // namespace qxto
