#include "console/querymenu.h"

#include <algorithm>
#include <string>

#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/statusline.h"

namespace qxto {

using basic::Fixed;
using basic::Left;
using basic::Single;
using basic::Str;

namespace {

// The heard-history row whose first character counts this hour's queries.
void CountQuery(Program& prog) {
  auto& h = prog.eng.HeardHistory;
  const auto row = static_cast<size_t>(prog.edition.StationCapacity) + 2;
  if (row >= h.size()) return;
  h[row] = Fixed(h[row], 23);
  const auto n = static_cast<unsigned char>(h[row][0]);
  h[row][0] = static_cast<char>(std::min<int>(std::max<int>(n, 32) + 1, 127));
}

// The letter part of a directed query: what is asked of the station.
std::string QueryLetter(Program& prog, const std::string& kind, const std::string& target) {
  if (kind.size() == 1 && basic::Instr("PMOSDT", kind) > 0) return kind;
  if (kind == "H") {
    std::string prompt = "Enter station or object to query " + target + " for";
    return "H " + Fixed(basic::UCase(AskText(prog, "", prompt, false)), 9);
  }
  return "?";  // A, and anything else: a general query to that station
}

}  // namespace

void QueryMenu(Program& prog) {
  Engine& e = prog.eng;
  const std::string kind =
      AskKey(prog, "Query for: All, Directs, Heard-other, Msgs, Objects, Posit, Rng, Status, Trace");
  // Through a gateway the radius means nothing: such a query goes to one
  // station.
  if (kind == "R" && basic::Instr(e.TncDigiPath, "GATE") == 0) {
    Single radius = basic::IsSet(e.HfBand) ? 4096 : 64;
    CountQuery(prog);
    AskNumber(prog, radius, "Enter Query radius in miles");
    const Projection& p = prog.map.proj;
    // The longitude goes out with east positive.
    e.OneShotText = "?QXTO?" + Left(Str(p.CursorLat), 6) + "," + Left(Str(-p.CursorLon) + "  ", 7) + "," + Str(radius);
  } else {
    std::string prompt = "Station to Query";
    const std::string target = basic::Trim(AskText(prog, prog.con.LastQueryTarget, prompt, false));
    prog.con.LastQueryTarget = target;
    // A message to no one would go out to nine blanks.
    if (target.empty()) return;
    const std::string letter = QueryLetter(prog, kind, target);
    e.OneShotText = ":" + Fixed(target, 9) + ":?QXTO" + letter + " }" + e.msg.ReplyAckText;
  }
  e.OneShotPending = 1;  // the status box sends it on its next run
}

void PrintMenu(Program& prog) {
  Engine& e = prog.eng;
  const std::string a = AskKey(prog, "PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, Wx, None");
  const int bit = a.size() == 1 ? basic::Instr("BMOSTWP", a) : 0;
  if (bit > 0) {
    e.PrintMask = static_cast<Single>(static_cast<int>(e.PrintMask) ^ (1 << (bit - 1)));
  } else if (a == "A") {
    e.PrintMask = 23;  // bulletins, messages, objects and traffic
  } else if (a == "N") {
    e.PrintMask = 0;
    ShowFieldR2(prog, "", 0);
  }
  StatusBox(prog);
}

}  // namespace qxto
