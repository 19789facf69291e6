#include "engine/msgpages.h"
#include "mapdisplay/texts.h"

#include "engine/program.h"
#include "mapdisplay/symbols.h"

namespace qxto {

using basic::Cint;
using basic::Single;

void MapText(Program& prog, Single y, Single rowShift, Single x, Single colShift, std::string& text, Single& ok) {
  const Engine& e = prog.eng;
  ok = 0;
  // The last three text rows belong to the status and prompt lines.
  if (y < e.RowHeight - 8 * rowShift || y > (e.TextRows - 3) * e.RowHeight) return;
  if (x < 8 * (1 - colShift) || x > 640 - 8 * colShift) return;
  const double h = e.RowHeight > 0 ? e.RowHeight : 14;
  // A label carried a row lower must not land on the status rows either.
  const int row = Cint(y / h + rowShift);
  if (row < 1 || row > e.TextRows - 3) return;
  prog.pf.screen.Locate(row, Cint(x / 8 + colShift));
  const int fit = Cint((648 - x) / 8 - colShift);
  text = basic::RTrim(basic::Left(text, fit > 0 ? fit : 0));
  ok = -1;
}

void docalls(Program& prog, Single x, Single y, const std::string& symbol, Single, const std::string& flag,
             const std::string& label, const std::string& second) {
  prog.eng.CurrentRoutine = "indocalls";
  // Overlaid and alternate symbols carry their label a row lower.
  const Single rowShift = basic::Left(symbol, 1) != "/" && symbol != "\\m" ? 1 : 0;
  std::string text = label;
  Single ok = 0;
  MapText(prog, y + 1, rowShift, x, 3, text, ok);
  if (!basic::IsSet(ok)) return;
  if (basic::Trim(flag).empty() && prog.con.LastKey == "*") return;
  pc::Screen& s = prog.pf.screen;
  s.Print(text);
  if (!prog.edition.IsMax || second.empty()) return;
  std::string more = second;
  s.Color(12);
  // One text row lower, whatever the row height (y + 9 in 43 rows).
  MapText(prog, y + prog.eng.RowHeight + 1, rowShift, x, 3, more, ok);
  if (basic::IsSet(ok)) s.Print(more);
  s.Color(static_cast<int>(prog.eng.MapForeColor));
}

namespace {

// A hexadecimal colour character; 0 and anything unreadable give 7.
Single LabelColour(char c) {
  int v = 0;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return static_cast<Single>(v == 0 ? 7 : v);
}

}  // namespace

void dolabels(Program& prog, Single x, Single y, std::string& text, Single rowShift, Single& colour) {
  prog.eng.CurrentRoutine = "in dolabels";
  int at = 0;
  if (basic::Left(text, 1) == "$") {
    at = 3;
    basic::MidAssign(text, 1, "/");
  } else if (basic::Left(text, 1) == "#") {
    at = 4;
  }
  if (at > 0 && static_cast<int>(text.size()) >= at) {
    colour = LabelColour(text[static_cast<size_t>(at - 1)]);
    std::string sym = basic::Mid(text, at - 2, 2);
    DrawSymbol(prog, sym, 0, 0, x, y, colour, 0, "");
    text = basic::Mid(text, at + 1);
  }
  Single ok = 0;
  MapText(prog, y, -rowShift, x, -static_cast<Single>(text.size()), text, ok);
  if (basic::IsSet(ok)) PrintListLine(prog, text, colour, 0);
}

}  // namespace qxto
