/*
 * Decides which stations a filter word lets through and lists the ones that pass, a page at a
 * time. StationFilter sorts a station into classes by its symbol, its heard-path tag and single
 * columns of its row, then answers with a flag. JustSelect runs the station table through it,
 * prints each passing row and copies it to a file or printer if one was chosen. JustStart carries
 * the place in the table from one call to the next.
 */
#include "engine/msgpages.h"
#include "mapdisplay/filters.h"

#include <algorithm>

#include "console/outputname.h"
#include "console/pages.h"
#include "engine/program.h"
#include "mapdisplay/plotter.h"

namespace qxto {

using basic::Instr;
using basic::Mid;
using basic::Single;

namespace {

bool InSet(const char* set, char c) { return Instr(set, std::string(1, c)) > 0; }

}  // namespace

void StationFilter(Program& prog, int row, const std::string& symbol, const std::string& word, Single& pass) {
  pass = 0;
  const Engine& e = prog.eng;
  // Padding to two characters makes both indexes below valid even for an empty symbol, and a
  // filter word that is itself a symbol is compared with this padded form.
  const std::string sym = basic::Fixed(symbol, 2);
  const char table = sym[0], code = sym[1];
  const bool primary = table == '/';
  // "_" and "W" are weather symbols in the primary table, so they count as digis only outside it.
  const bool digi = InSet("#&I_W", code) && !(primary && (code == '_' || code == 'W'));
  const bool movingP = primary && InSet(";'<=>()*0COPRSUXY[^abefgjkpsuv", code);
  const bool movingA = !primary && InSet("/0>AKS^mnsuv", code);
  const bool weather = primary ? (code == '_' || code == 'W') : InSet("(*:[<@BDEFGHIJTUW_efgptwy{", code);
  const size_t r = static_cast<size_t>(row);
  // A row outside the table yields an empty tag, which is not HF and therefore passes "DoV".
  const std::string tag = row >= 0 && r < e.HeardPath.size() ? Mid(e.HeardPath[r], 1, 1) : "";
  const bool hf = tag == "h" || tag == "g" || tag == "1";
  bool ok = false;
  if (word == "DoD") ok = digi;
  else if (word == "DoH") ok = hf;
  else if (word == "DoL") ok = tag == "*";
  else if (word == "DoV") ok = !hf;
  else if (word == "DoW") ok = weather;
  else if (word == "DoM" || word == "DoA") ok = movingP || movingA;
  else if (word == "DoN") ok = movingP || movingA || weather;
  else if (word == "DoT" || word.empty() || word == sym) ok = true;
  else if (word == "DoU") ok = !(digi || movingP || movingA || weather);
  else if (prog.edition.IsMax && word == "DoG" && row >= 0 && r < e.HeardPath.size())
    ok = !basic::Trim(Mid(e.HeardPath[r], 13, 9)).empty();
  const std::string line = row >= 0 && r < e.StationLine.size() ? e.StationLine[r] : std::string();
  // This test and the next can only add a pass, never withdraw one. Padding lets a row too short
  // for the column read as blank instead of failing at index 0.
  if (word == "spcl" && InSet("TASR", basic::Fixed(Mid(line, 10, 1), 1)[0])) ok = true;
  if ((word == "obj" || word == "DoA") && InSet("+*", basic::Fixed(Mid(line, 11, 1), 1)[0])) ok = true;
  // Row 0 passes whatever the filter word is.
  if (row == 0) ok = true;
  pass = basic::Flag(ok);
}

void JustSelect(Program& prog, const std::string& word) {
  Engine& e = prog.eng;
  Plotter& pl = prog.map.plot;
  pc::Screen& s = prog.pf.screen;
  auto& dos = *prog.pf.dos;
  prog.con.LastKey = "J";
  PositionsHeader(prog);
  e.PageCode = "POS-J";
  constexpr int kFile = 3;
  // The list goes to the printer or a text file, as the J menu resolved
  // the name the operator typed ("O": neither).
  const bool toPrinter = IsPrinterName(e.FileName);
  bool toFile = false;
  if (e.FileName != "O" && !toPrinter) {
    prog.pf.trap.LastError = 0;
    // A failed open leaves toFile false, and the list then goes to the screen alone.
    toFile = dos.Open(kFile, e.FileName, pc::FileMode::Output);
  }
  // At least 1, because the page number printed at the end divides by it.
  const int page = e.PageLength > 0 ? static_cast<int>(e.PageLength) : 1;
  int count = 0;
  bool broke = false;
  const int last = std::min(static_cast<int>(e.StationCount), static_cast<int>(e.StationLine.size()) - 1);
  for (int i = std::max(0, static_cast<int>(pl.JustStart)); i <= last; ++i) {
    const std::string& line = e.StationLine[static_cast<size_t>(i)];
    const std::string symbol = basic::Fixed(Mid(line, 27, 1), 1) + basic::Fixed(Mid(line, 37, 1), 1);
    Single pass = 0;
    StationFilter(prog, i, symbol, word, pass);
    const std::string mark = Mid(line, 26, 1);
    // "DoA" also takes in rows with a character above "Z" in column 26, such as a lower-case
    // letter, whatever StationFilter answered.
    if (word == "DoA" && !mark.empty() && mark[0] > 'Z') pass = -1;
    if (basic::IsSet(pass)) {
      ++count;
      Single colour = 0;
      StationColour(line, colour);
      PrintListLine(prog, line, colour, i);
      if (toFile) dos.Print(kFile, basic::RTrim(line) + "\r\n");
      if (toPrinter && prog.pf.printer) {
        if (const int err = prog.pf.printer->Print(basic::RTrim(line) + "\r\n"); err != 0) prog.pf.trap.Raise(err);
      }
      // The list stops once one row more than a page has been printed, and JustStart keeps that
      // row. With a page of 20, the 21st passing row ends this list and heads the next.
      if (count > page) {
        pl.JustStart = static_cast<Single>(i);
        broke = true;
        break;
      }
    }
  }
  if (toFile) dos.Close(kFile);
  // Reaching the end of the table makes the next JUST start again from the top.
  if (!broke) pl.JustStart = 0;
  s.Locate(2, 3);
  s.Print(" JUST SELECTED STATIONS through page" +
          basic::PrintNumber(static_cast<Single>(basic::Int(pl.JustStart / page) + 1)) +
          ".  Hit JUST command again for more...");
}

}  // namespace qxto
