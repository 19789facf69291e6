#include "console/pages.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "console/listcursor.h"
#include "console/textpages.h"
#include "engine/dispatch.h"
#include "engine/msgpages.h"
#include "engine/program.h"
#include "engine/prompts.h"

namespace qxto {

using basic::Left;
using basic::Mid;
using basic::Single;

namespace {

int Px(Single v) { return static_cast<int>(std::lround(v)); }

// The marker's column on each list page.
constexpr Single kStatusMarkerX = 131, kPositionsMarkerX = 75, kHeardMarkerX = 76;

// The bottom field's 80 columns, blank.
constexpr std::array<char, 80> kBlankField = [] {
  std::array<char, 80> a{};
  a.fill(' ');
  return a;
}();

}  // namespace

bool IsMapPage(const std::string& pageCode) { return Left(pageCode, 3) == " MP"; }

bool IsListPage(const std::string& pageCode) {
  if (pageCode == "POS-J") return false;
  const std::string two = Left(pageCode, 2);
  return two == "LS" || two == "HE" || two == "PO";
}

void OpenPage(Program& prog, const std::string& code, int frameColour, int bandColour) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  RestoreScreen(prog);
  if (!code.empty()) e.PageCode = code;
  const Single bottom = 2.3f * e.RowHeight;
  s.FillBox(0, 0, 639, Px(bottom), frameColour);
  s.FillBox(5, 5, 634, Px(bottom - 5), bandColour);
  s.Locate(2, 3);
}

void PageRange(Program& prog, Single& top, Single count, Single& end) {
  const Single length = prog.eng.PageLength > 0 ? prog.eng.PageLength : 1;
  auto& s = prog.pf.screen;
  if (top > count) top = 0;
  if (top < 0) top = static_cast<Single>(basic::Int(count / length) * length);
  end = top + length;
  if (end > count) end = count;
  if (count > length) {
    s.Locate(5, 70);
    s.Print("Pg" + basic::PrintNumber(static_cast<Single>(basic::Int((top + 14) / length) + 1)) + "of" +
            basic::Str(static_cast<Single>(basic::Int(count / length) + 1)));
  }
  s.Locate(6, 1);
}

void StatusListPage(Program& prog) {
  StatusPage(prog);
  prog.con.ListMarkerX = kStatusMarkerX;
  ListCursor(prog);
}

void PositionsListPage(Program& prog) {
  Console& c = prog.con;
  PositionsHeader(prog);
  PageRange(prog, c.PosPageTop, prog.eng.StationCount, c.PosPageEnd);
  StationListPage(prog, static_cast<int>(c.PosPageTop), static_cast<int>(c.PosPageEnd));
  c.ListMarkerX = kPositionsMarkerX;
  ListCursor(prog);
}

void HeardListPage(Program& prog) {
  HeardPage(prog, "");
  prog.con.ListMarkerX = kHeardMarkerX;
  ListCursor(prog);
}

void DigiPathPage(Program& prog) {
  if (prog.edition.IsMax && prog.max.ShowDigiPathsMax) {
    prog.max.ShowDigiPathsMax(prog, "");
  } else {
    ShowDigiPaths(prog, "");
  }
  prog.con.ListMarkerX = kHeardMarkerX;
  ListCursor(prog);
}

void PositionsHeader(Program& prog) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  const bool filter = basic::IsSet(e.PosFilter);
  int band = filter ? 4 : 3;
  if (prog.con.LastKey == "J") band = 14;
  OpenPage(prog, "POS", 11, band);
  s.Print(filter ? " PFilter=30 ft and all WX/DF data will be saved. " : " POSITIONS  (80 yard Pos filter is on)  ");
  s.Locate(4, 1);
  s.Print("CALL/NAME @" + e.UtcStamp + "  LAT      LONG    CSE SPD Comments ");
  s.Locate(5, 1);
  s.Print("--------- -------z--------T---------$--- --- -----------------------------------");
  s.Locate(2, 52);
  s.Print("Use J cmd for symbol groups");
  HelpBar(prog, band);
  s.Locate(6, 1);
}

void ShowPosLine(Program& prog, const std::string& line) { ShowFieldBottom(prog, " POS: " + Left(line, 74), 11); }

void ShowListLine(Program& prog, const std::string& line, std::string_view kind, Single pageTop) {
  Engine& e = prog.eng;
  // The kinds and page codes are short words, compared as views in place.
  const std::string_view page = e.PageCode;
  const bool status = kind == " Bcn", position = !status && kind == " Pos";
  int colour = 0;
  bool indexed = false;
  Single index = 0;
  if (status) {
    colour = 10;
    if (page == "LSL") {
      indexed = true;
      index = e.rx.StatusIndex;
    }
  } else if (position) {
    colour = 11;
    if (page == "POS") {
      indexed = true;
      index = e.CurrentStation;
    }
  }
  if (basic::IsSet(e.DisplaySuppressed)) return;
  if (indexed) {
    // Only inside the page body: below the title band and the ruler, above
    // the prompt rows and the message lines at the bottom.
    const Single row = index - pageTop + 6;
    if (row >= 6 && row <= e.TextRows - 3 && row < e.TextRows - 1 - e.ReadCount - e.OutgoingCount) {
      auto& s = prog.pf.screen;
      s.Locate(static_cast<int>(row), 1);
      s.Print(NoControlChars(Left(line, 80)));
    }
    return;
  }
  if (page != "VIEW") {
    // The kind, a colon and the line's first 74 characters, blanked, made
    // up on the stack already padded to the field's width: the field changes
    // with every report received, and a full field is shown as it stands.
    std::array<char, 80> field = kBlankField;
    size_t n = std::min(kind.size(), field.size());
    std::copy_n(kind.data(), n, field.data());
    if (n < field.size()) field[n++] = ':';
    CopyBlanked(basic::LeftView(line, std::min<int>(74, static_cast<int>(field.size() - n))), field.data() + n);
    const std::string_view shown(field.data(), field.size());
    // The two kinds are plain words: the field is then free of control
    // characters. Any other kind is looked at.
    if (status || position || !HasControlChars(kind)) ShowFieldBottomPlain(prog, shown, colour);
    else ShowFieldBottom(prog, shown, colour);
  } else {
    ActivityLamp(prog, colour);
  }
}

void ShowListLine(Program& prog, const std::string& line, std::string_view kind) {
  ShowListLine(prog, line, kind, kind == " Bcn" ? prog.con.StatusPageTop : prog.con.PosPageTop);
}

}  // namespace qxto
