#include "engine/statustexts.h"

#include <algorithm>
#include <string>

#include "console/morse.h"
#include "engine/dispatch.h"
#include "engine/program.h"

namespace qxto {

using basic::Fixed;
using basic::Index;
using basic::Instr;
using basic::Left;
using basic::Mid;
using basic::RTrim;
using basic::Space;

namespace {

// Instr(19, line, " %"): the blank before a "%" from column 19 on. The "%"
// is rare, so it is what is looked for.
int MorseMark(const std::string& line) {
  for (size_t at = line.find('%', 19); at != std::string::npos; at = line.find('%', at + 1))
    if (line[at - 1] == ' ') return static_cast<int>(at);
  return 0;
}

}  // namespace

void FindStatusText(Program& prog, const std::string& call9) {
  auto& e = prog.eng;
  e.rx.StatusIndex = static_cast<Single>(e.StatusList.Find(call9, 0, static_cast<int>(e.StatusCount)));
}

void DeleteStatusText(Program& prog) {
  auto& e = prog.eng;
  // The own status in row 0 stays; a bad index removes nothing.
  if (e.StatusCount < 1 || e.rx.StatusIndex < 1 || e.rx.StatusIndex > e.StatusCount) return;
  e.StatusCount -= 1;
  if (prog.con.StatusPageTop > e.StatusCount) prog.con.StatusPageTop = e.StatusCount;
  e.StatusList.DropRow(static_cast<int>(e.rx.StatusIndex), static_cast<int>(e.StatusCount));
  if (Index(e.StatusCount + 1) < e.StatusList.size()) e.StatusList.Edit(Index(e.StatusCount + 1), [](std::string& row) {
    row.assign(80, ' ');
  });
}

void AddStatusText(Program& prog, const std::string& call9) {
  auto& e = prog.eng;
  e.LastDecision = "Add:";
  e.StatusCount += 1;
  if (e.StatusCount >= prog.edition.ListCapacity) {
    e.StatusCount = prog.edition.ListCapacity;
    e.rx.StatusIndex = 1;
    DeleteStatusText(prog);
  }
  e.rx.StatusIndex = e.StatusCount;
  e.StatusList.Edit(Index(e.StatusCount), [&](std::string& row) {
    basic::FixedTo(row, call9, 9);
    row += ' ';
    row += e.LocalStampField;
    row.resize(80, ' ');
  });
}

void PrintStatusTexts(Program& prog, int from, int to) {
  auto& e = prog.eng;
  pc::Screen& scr = prog.pf.screen;
  int row = scr.CursorRow() + (scr.CursorColumn() > 1 ? 1 : 0);
  const int last = static_cast<int>(e.TextRows);
  if (from < 0) from = 0;
  const int top = static_cast<int>(e.StatusList.size()) - 1;
  for (int i = from; i <= to && i <= top && row <= last; ++i, ++row) {
    scr.Locate(row, 1);
    scr.Print(NoControlChars(Fixed(e.StatusList[Index(i)], 80)));
  }
  if (to == e.StatusCount && row <= last) {
    scr.Locate(row, 1);
    scr.Print(Space(80));
  }
}

bool LogMessageLine(Program& prog, const std::string& line, LogKind kind) {
  auto& e = prog.eng;
  auto& rx = e.rx;
  const int cap = static_cast<int>(prog.edition.ListCapacity);
  e.LogCount += 1;
  if (e.LogCount >= cap) {
    // Lines about to scroll out that the log file has not had yet.
    if (rx.LogSavedMark.empty() || rx.LogSavedMark == e.LogBuffer[1] || rx.LogSavedMark == e.LogBuffer[2])
      e.LogFlushRequest = -1;
    e.LogCount = static_cast<Single>(cap - 1);
    if (e.files.LogWritten > 0) e.files.LogWritten -= 1;  // line 1 scrolls out
    // Rows 2..cap-1 move up by one; row cap-1 takes the new line below.
    e.LogBuffer.ScrollUp(static_cast<size_t>(cap - 1));
  }
  std::string& slot = e.LogBuffer[Index(e.LogCount)];
  slot.assign(line);
  slot.resize(80, ' ');
  BlankControlChars(slot);

  const char type = line.size() >= 18 ? line[17] : '\0';
  const int mask = static_cast<int>(e.PrintMask);
  bool print = false;
  if (type == ':') {
    print = (mask & 2) != 0 && kind != LogKind::Bulletin;
  } else if (type == '>' || type == '@' || type == '/') {
    print = (mask & 8) != 0;
  }
  bool printed = false;
  if (print && prog.pf.printer) {
    const int err = prog.pf.printer->Print(RTrim(NoControlChars(line)) + "\r\n");
    // LPT1 mapped nowhere takes the text without an error, but prints nothing.
    printed = err == 0 && !prog.pf.settings.printer.empty();
    if (err != 0) prog.pf.trap.Raise(err);
  }

  const int p = MorseMark(line);
  if (p > 0) {
    const int blank = Instr(p + 3, line, " ");
    SendMorse(prog, blank > 0 ? Mid(line, p + 2, blank - p - 2) : Mid(line, p + 2));
  }
  return printed;
}

}  // namespace qxto
