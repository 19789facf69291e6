/*
 * Lets the operator enter the own status text and edit a position text. A new status is built into
 * the 80-column line at StatusList[0], timed to go out, then shown and logged. A position is
 * edited in place as 18 fixed columns and asked for again until LatLonFormatOk accepts it; a
 * cursor position is first thinned by BlankForRange.
 */
#include "console/ownentries.h"

#include "console/pages.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/statustexts.h"

namespace qxto {

using basic::Mid;
using basic::MidAssign;
using basic::Single;

void ShowStatusText(Program& prog) {
  const Engine& e = prog.eng;
  const std::string own = e.StatusList.empty() ? std::string() : e.StatusList[0];
  ShowFieldBottom(prog, " Status Text is: " + Mid(own, 18, 63), 10);
}

void EditOwnStatus(Program& prog) {
  Engine& e = prog.eng;
  ShowStatusText(prog);
  std::string typed = "Enter your STATUS text";
  const std::string answer = AskText(prog, "", typed, true);
  if (answer.empty() || basic::IsSet(e.MapLock)) return;
  if (e.StatusList.empty()) e.StatusList.assign(1, std::string(80, ' '));
  // Call, local stamp, then ">" and the UTC stamp before the text, as
  // typed (case kept).
  std::string line = basic::Left(basic::Fixed(e.MYCALL, 9) + " " + e.LocalStampField, 17) + ">" + e.UtcStamp + typed +
                     basic::Space(53);
  e.StatusList[0] = basic::Fixed(line, 80);
  ShowStatusText(prog);
  e.StatusInterval = 8;
  e.NextStatusTime = static_cast<Single>(prog.pf.clock->Timer());  // it goes out now
  // ShowListLine takes the row on the LSL page from StatusIndex, so this must point at entry 0
  // before that call.
  e.rx.StatusIndex = 0;
  ShowListLine(prog, e.StatusList[0], " Bcn");
  LogMessageLine(prog, e.StatusList[0]);
}

// Latitude minutes start at column 3, longitude minutes at column 13, and more of them go as the
// range grows: 3859.12N loses its last digit from 4, both decimals from 32, the 9 as well from 256
// and all its minutes from 2048.
void BlankForRange(std::string& position, Single range) {
  if (range >= 2048) {
    MidAssign(position, 3, "  .  ");
    MidAssign(position, 13, "  .  ");
  } else if (range >= 256) {
    MidAssign(position, 4, " .  ");
    MidAssign(position, 14, " .  ");
  } else if (range >= 32) {
    MidAssign(position, 6, "  ");
    MidAssign(position, 16, "  ");
  } else if (range >= 4) {
    MidAssign(position, 7, " ");
    MidAssign(position, 17, " ");
  }
}

bool LatLonFormatOk(const std::string& p) {
  // The latitude's hemisphere is checked too: the message asks for it, and
  // a position without one would be read as no position at all.
  const std::string ns = Mid(p, 8, 1), ew = Mid(p, 18, 1);
  return p.size() == 18 && (ew == "E" || ew == "W") && (ns == "N" || ns == "S") && Mid(p, 10, 1) < "2";
}

void EditLatLon(Program& prog, std::string& position, bool cursorPosition) {
  position = basic::Fixed(position, 18);
  if (cursorPosition) BlankForRange(position, prog.eng.MapRange);
  for (;;) {
    std::string prompt = "Latitude";
    std::string answer = AskText(prog, basic::Left(position, 8), prompt, false);
    if (!answer.empty()) {
      // The pattern clears the old digits but not column 8, so a short answer such as 3859 gets
      // its point and keeps the former hemisphere letter.
      MidAssign(position, 1, "00  .  ");
      MidAssign(position, 1, answer);
    }
    prompt = "Longitude";
    answer = AskText(prog, Mid(position, 10), prompt, false);
    if (!answer.empty()) {
      MidAssign(position, 10, "000  .  ");
      MidAssign(position, 10, answer);
    }
    if (LatLonFormatOk(position)) return;
    ShowFieldPrompt(prog, "BAD FORMAT! Include leading zeros... and N/S or E/W", 12);
    prog.pf.screen.Print("\x07");
    Single wait = 2;
    Pause(prog, wait);
  }
}

}  // namespace qxto
