#include "engine/bulletins.h"

#include <algorithm>
#include <string>

#include "console/morse.h"
#include "console/radiogram.h"
#include "engine/dispatch.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/statustexts.h"

namespace qxto {

using basic::Fixed;
using basic::Instr;
using basic::IsSet;
using basic::Left;
using basic::Mid;
using basic::Right;
using basic::RTrim;
using basic::Space;
using basic::Trim;

namespace {

int Length(const std::string& s) { return static_cast<int>(s.size()); }

}  // namespace

std::string BulletinKey(const std::string& call, const std::string& addressee) {
  const std::string from = Left(RTrim(call), 9);
  const std::string to = RTrim(addressee);
  const int n = Length(from);
  // A general bulletin's tag keeps as much of the addressee as fits 12.
  const std::string tag = Length(to) > 4 ? Mid(to, 4) : std::string(n > 6 ? "B" : " ") + Right(to, 10 - n);
  return Fixed(from + ">" + tag, 12);
}

bool BulletinGroupAccepted(Program& prog, const std::string& addressee) {
  const std::string& groups = prog.eng.BltnGroups;
  const std::string to = RTrim(addressee);
  size_t at = 0;
  for (;;) {
    const size_t comma = groups.find(',', at);
    // Blanks around an entry are layout ("WX, NTS"), never part of a group name.
    const std::string entry = Trim(groups.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (Mid(to, 5, Length(entry)) == entry) return true;
    if (comma == std::string::npos) return false;
    at = comma + 1;
  }
}

void StoreBulletin(Program& prog, const std::string& line, int p, const std::string& call,
                   const std::string& addressee) {
  auto& e = prog.eng;
  auto& b = e.bltn;
  const int cap = static_cast<int>(prog.edition.MsgCapacity);
  const int work = cap + 1;
  if (static_cast<int>(e.BltnList.size()) <= work) return;  // tables not allocated

  const std::string key = BulletinKey(call, addressee);
  if (Length(RTrim(addressee)) > 4 && !BulletinGroupAccepted(prog, addressee)) return;

  // The text from its ":" up to a message number in braces.
  const int start = std::max(1, p + 10);
  const int brace = Instr(start, line, "{");
  const std::string_view text = brace > 0 ? basic::MidView(line, start, brace - start) : basic::MidView(line, start);
  // The key as it is, the text blanked of control characters, made up in
  // the work row's own room.
  std::string& slot = e.BltnList[static_cast<size_t>(work)];
  slot.assign(key);
  slot += text;
  slot.resize(86, ' ');
  BlankControlChars(slot, key.size());

  const int count = std::min(static_cast<int>(e.BltnCount), cap);
  int insertAt = 1, known = -1;
  for (int i = 1; i <= count; ++i) {
    const std::string& old = e.BltnList[static_cast<size_t>(i)];
    if (old == slot) return;  // heard before: nothing to do
    if (old < slot) insertAt = i + 1;
    if (Left(old, 12) == key) {
      known = i;
      break;
    }
  }

  b.NewBltnFlag = -1;
  LogMessageLine(prog, key + Space(5) + Mid(slot, 13), LogKind::Bulletin);
  const std::string kept = slot;
  if (known > 0) {
    // The new text stands where the old one did: lines sort by their key.
    e.BltnList[static_cast<size_t>(known)] = kept;
  } else {
    e.BltnCount = static_cast<Single>(std::min(count + 1, cap));
    for (int j = static_cast<int>(e.BltnCount); j > insertAt; --j)
      e.BltnList[static_cast<size_t>(j)] = e.BltnList[static_cast<size_t>(j - 1)];
    e.BltnList[static_cast<size_t>(std::min(insertAt, work))] = kept;
    if (TimerSince(prog, b.LastQstTime) > 10) {
      b.LastQstTime = static_cast<Single>(prog.pf.clock->Timer());
      SendMorse(prog, "QST");
    }
    // A radiogram sent as bulletin, shown once its line is in the list.
    if (!prog.edition.IsMax && Mid(kept, 14, 3) == "NS\\" && !IsSet(e.DisplaySuppressed))
      ShowRadiogram(prog, 1, insertAt, -1);
  }
  if ((static_cast<int>(e.PrintMask) & 1) != 0 && prog.pf.printer) {
    const int err = prog.pf.printer->Print(RTrim(kept) + "\r\n");
    if (err != 0) prog.pf.trap.Raise(err);
  }
}

}  // namespace qxto
