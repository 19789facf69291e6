#include "engine/gridsq.h"

#include <cctype>
#include <cmath>

#include "console/morse.h"
#include "engine/program.h"
#include "engine/rawwx.h"
#include "mapdisplay/projection.h"

namespace qxto {

using basic::Single;

namespace {

int Code(const std::string& text, int position) { return basic::Asc(basic::MidView(text, position, 1)); }

bool IsAlnum(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

void GridSubSquare(const std::string& work, int position, Single& latitude, Single& longitude, Single& valid) {
  const int a = Code(work, position), b = Code(work, position + 1);
  if (a >= '0' && a <= '9' && b >= '0' && b <= '9') {
    longitude -= 2 * static_cast<Single>(a - '0');
    latitude += static_cast<Single>(b - '0');
    valid = basic::kTrue;
  } else {
    valid = basic::kFalse;
  }
}

void parseGdSq(Program& prog, const std::string& line, int start, const std::string& sender,
               std::string& posText, std::string& comment) {
  prog.eng.CurrentRoutine = "Inside parseGdSq";
  const std::string given = basic::UCase(basic::Mid(line, start + 1, 8));
  std::string work = "[JJ55LL]";
  basic::MidAssign(work, 1, given);

  Single longitude = 1480 - 20 * static_cast<Single>(Code(work, 2));
  Single latitude = 10 * static_cast<Single>(Code(work, 3)) - 740;
  Single valid = 0;
  GridSubSquare(work, 4, latitude, longitude, valid);

  // The call's letters place the station inside the square; odd calls are
  // held to the square's own range.
  const Single letter = static_cast<Single>(Clamp(Code(sender, 4) - 65, 0, 25));
  const Single digit = static_cast<Single>(Clamp(Code(sender, 2) - 48, 0, 42));

  // The locator ends at the first character that is neither letter nor
  // digit; one that ends before its sub-square is a 4-character locator.
  // A locator the line ends inside keeps the template's tail.
  bool four = work[5] == ']' || work[5] == ' ';
  for (int k = 6; k <= 7; ++k)
    if (static_cast<int>(given.size()) >= k && !IsAlnum(Code(given, k))) four = true;

  int mark;
  if (four) {
    longitude -= letter / 27;
    latitude += digit / 44;
    comment = "q" + basic::Mid(line, start + 7);
    mark = 128;
  } else {
    if (basic::Mid(work, 6, 2) < "AA") valid = basic::kFalse;
    longitude = longitude - static_cast<Single>(Code(work, 6) - 65) * 5 / 60 - 0.005f;
    latitude = latitude + static_cast<Single>(Code(work, 7) - 65) * 2.5f / 60 + 0.005f;
    longitude -= letter / 600;
    latitude += digit / 1300;
    const int n = static_cast<int>(line.size());
    if (n < 3 || basic::Mid(line, n - 2, 1) != "^") {
      comment = "G" + basic::Mid(line, start + 9);
    } else {
      int h = Code(line, n - 1) - 48;
      if (h > 16) h -= 7;
      const int p = Code(line, n) - 48;
      const int power = (p > 0 && p < 10) ? (1 << p) * 100 : 0;
      const int heading = (h > 0 && h < 37) ? h * 10 : 0;
      // Powers of four digits and more are written whole, not cut to three.
      const std::string watts = power >= 1000 ? std::to_string(power) : PadField(power, 3);
      comment = "G" + PadField(heading, 3) + "/" + watts + " watts Meteor Scatter!";
    }
    mark = 8;
  }

  if (std::fabs(latitude) < 90 && std::fabs(longitude) < 180 && basic::IsSet(valid)) {
    PosText(latitude, longitude, "/", posText);
    if (CwOnSetting(prog)) SendMorse(prog, basic::Mid(line, start + 2, 4));
    if (mark == 8) {
      basic::MidAssign(posText, 6, "  ");
      basic::MidAssign(posText, 16, "  ");
    } else {
      basic::MidAssign(posText, 4, " .  ");
      basic::MidAssign(posText, 14, " .  ");
    }
    comment += basic::String(36, '.');
  } else {
    posText.clear();
    comment = "c";
  }
  prog.eng.CurrentRoutine = "GS done";
}

bool GridReportStep(Program& prog, const std::string& line, int senderEnd, int headerEnd,
                    const std::string& sender, int cqStar, bool spaceOrMeteor) {
  // Most texts that come here are no grid report: read them in place.
  const std::string_view info = basic::MidView(line, headerEnd + 1);
  const std::string_view type = basic::LeftView(info, 1);
  bool grid = basic::MidView(info, 8, 2) == "] ";
  bool statusForm = false;
  if (type == ">" && !grid && basic::MidView(info, 10, 1) == " ") grid = statusForm = true;
  if (basic::MidView(info, 2, 2) < "AA") grid = false;
  const int skip = (type == "]" && basic::MidView(info, 3, 1) == "[") ? 3 : 0;
  int start = headerEnd;
  if (skip == 3 || spaceOrMeteor) {
    grid = true;
    start = senderEnd;
  } else if (cqStar > 0) {
    start = cqStar;
  }
  if (!grid) return false;

  std::string pos, comment;
  parseGdSq(prog, line, start, sender, pos, comment);
  if (pos.empty()) return false;
  std::string symbol = basic::Fixed(basic::Mid(line, start + 8, 1), 1);
  if (cqStar > 0 && start == cqStar) symbol = "G";
  if (symbol == " ") symbol = "/";
  if (statusForm) {
    basic::MidAssign(pos, 9, basic::Fixed(basic::Mid(info, 8, 1), 1));
    symbol = basic::Fixed(basic::Mid(info, 9, 1), 1);
  }
  Engine& e = prog.eng;
  // The sender, type "/", the stamp, the position, the symbol and the text,
  // made up in the decoded line's own room (the line is another text).
  std::string& d = e.DecodedLine;
  basic::FixedTo(d, sender, 9);
  d += " /";
  d.append(basic::LeftView(prog.eng.UtcStamp, 7));
  d.resize(18, ' ');
  d += pos;
  d += symbol;
  d.append(basic::MidView(info, 1 + skip));
  if (skip == 3) basic::MidAssign(e.DecodedLine, 37, basic::Fixed(basic::Mid(info, 2, 1), 1));
  e.StationReady = basic::kTrue;
  e.LastDecision = "GdSq";
  return true;
}

}  // namespace qxto
