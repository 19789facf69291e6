// Stand-ins until the console's page machinery lands.
#include "maxedition/pending_pages.h"

#include <cmath>

#include "engine/program.h"

namespace qxto {

void OpenPage(Program& prog, const std::string& code, int frameColour, int bandColour) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  RestoreScreen(prog);
  // An empty code draws the band but keeps the PageCode of the page before.
  if (!code.empty()) e.PageCode = code;
  const int bottom = static_cast<int>(std::lround(2.3 * e.RowHeight));
  s.FillBox(0, 0, 639, bottom, frameColour);
  s.FillBox(5, 5, 634, bottom - 5, bandColour);
  s.Locate(2, 3);
}

void PageRange(Program& prog, basic::Single& top, basic::Single count, basic::Single& end) {
  const basic::Single length = prog.eng.PageLength > 0 ? prog.eng.PageLength : 1;
  if (top > count) top = 0;
  // A negative top asks for the last page: 45 rows at 20 a page give 40, and end is cut from 60 to
  // 45. The length is at least 1, so the division never meets a zero.
  if (top < 0) top = static_cast<basic::Single>(basic::Int(count / length) * length);
  end = top + length;
  if (end > count) end = count;
  prog.pf.screen.Locate(6, 1);
}

}  // namespace qxto
