#include "maxedition/aliases.h"

#include <algorithm>

#include "engine/program.h"

namespace qxto {

using basic::Fixed;
using basic::IsSet;
using basic::Left;
using basic::Mid;

namespace {

constexpr int kFile = 3;
constexpr int kAliasWidth = 9;
// The HeardPath columns of the call and the alias.
constexpr int kCallColumn = 3, kAliasColumn = 13;

// Holds AliasLookupBusy for one read or search and clears it on every way
// out, also when the error trap unwinds to the main loop.
class Busy {
 public:
  explicit Busy(MaxEdition& m) : m_(m) { m_.AliasLookupBusy = -1; }
  ~Busy() { m_.AliasLookupBusy = 0; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  MaxEdition& m_;
};

void ReadAliasFile(Program& prog) {
  MaxEdition& m = prog.max;
  Engine& e = prog.eng;
  auto& dos = *prog.pf.dos;
  m.Aliases.clear();
  const std::string fileName = e.FileName;
  e.FileName = kAliasFile;
  if (!dos.Open(kFile, kAliasFile, pc::FileMode::Input)) {
    // The trap has shown the file-not-found mark; the look-ups that follow
    // give blank aliases and do not try again.
    m.AliasFileState = -1;
    e.FileName = fileName;
    return;
  }
  std::string heading;
  if (dos.LineInput(kFile, heading) && basic::Instr(heading, "MARS") > 0) m.MarsMode = -1;
  m.Aliases = dos.LineInputAll(kFile);
  dos.Close(kFile);
  m.AliasFileState = 1;
  e.FileName = fileName;
}

}  // namespace

void LoadAliases(Program& prog) {
  MaxEdition& m = prog.max;
  if (IsSet(m.AliasLookupBusy)) return;
  Busy busy(m);
  ReadAliasFile(prog);
}

std::string LookupAlias(Program& prog, const std::string& call) {
  MaxEdition& m = prog.max;
  std::string alias(kAliasWidth, ' ');
  if (IsSet(m.AliasLookupBusy)) return alias;
  Busy busy(m);
  // Switched on without a read (the file number taken by a file being
  // loaded): read it now when the number is free.
  if (m.AliasFileState == 0 && !prog.pf.dos->IsOpen(kFile)) ReadAliasFile(prog);
  const int dash = basic::Instr(call, "-");
  const std::string key = Fixed(Left(call, dash > 0 ? std::min(dash - 1, 6) : 6), 6);
  if (basic::Trim(key).empty()) return alias;
  for (const std::string& line : m.Aliases) {
    if (Left(line, 6) == key) {
      alias = Fixed(Mid(line, 8, kAliasWidth), kAliasWidth);
      break;
    }
  }
  return alias;
}

void GroupAliases(Program& prog) {
  Engine& e = prog.eng;
  // Switched on: the file is read now, once for every row.
  LoadAliases(prog);
  const int last = std::min(static_cast<int>(e.StationCount), static_cast<int>(e.HeardPath.size()) - 1);
  for (int r = 0; r <= last; ++r) {
    std::string& path = e.HeardPath[static_cast<size_t>(r)];
    path = Fixed(path, prog.edition.HeardPathWidth);
    std::string call = Mid(path, kCallColumn, 6);
    // A path in the short layout has the header where the call would be.
    const int gt = basic::Instr(call, ">");
    if (gt >= 3) call = Left(call, gt - 1);
    const std::string alias = LookupAlias(prog, call);
    if (!basic::Trim(alias).empty()) basic::MidAssign(path, kAliasColumn, alias, kAliasWidth);
  }
}

bool DrawMarsEmblem(Program& prog, int row, int column) {
  const MaxEdition& m = prog.max;
  if (!IsSet(m.AliasesOn) || !IsSet(m.MarsMode)) return false;
  pc::Screen& s = prog.pf.screen;
  s.Locate(row, column);
  // Centred on the word: 8 pixels to a column, and the text row's height
  // (8 in 43 rows) to a row.
  const int h = static_cast<int>(prog.eng.RowHeight);
  const int x = 8 * (column + 1), y = h * row - 3;
  s.Circle(x, y, 23, 4);
  s.Paint(x, y, 4, 4);
  s.Color(1);
  s.Print("MARS");
  s.Color(15);
  s.Circle(x, y, 19, 1);
  // White up to the blue ring. The word may cover the centre, so the fill
  // also starts above and below it.
  const int reach = static_cast<int>(19 * s.DefaultAspect() * 0.8);
  for (int seed : {y, y - reach, y + reach})
    if (s.Point(x, seed) != 1 && s.Point(x, seed) != 15) s.Paint(x, seed, 15, 1);
  s.SetPen(x, y);
  s.Draw("bd5c12d6u6bl12c9r8br8r8bd5bl6h3bl5g3");
  return true;
}

}  // namespace qxto
