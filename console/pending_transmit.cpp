// Stand-ins for console routines the transmit side calls. HourRow already
// writes its cells, so a heard-history answer carries them.
#include "console/pending_transmit.h"

#include "engine/program.h"

namespace qxto {

void HourRow(Program& prog, int row, std::string& text, int n) {
  text.clear();
  const auto& h = prog.eng.HeardHistory;
  if (row < 0 || static_cast<size_t>(row) >= h.size()) return;
  for (int i = 1; i <= n; ++i) {
    const int v = basic::Asc(basic::Mid(h[static_cast<size_t>(row)], i, 1)) - 32;
    text += (v > 0 ? basic::Right(basic::Str(static_cast<basic::Single>(v)), 2) : std::string(" .")) + " ";
  }
}

}  // namespace qxto
