/*
 * Asks for a text, works out what it names and leaves the caller a result code and screen row to
 * act on. A grid locator recentres the map; a single non-zero digit is first replaced by the
 * sender of that received message; other text is looked up in both the station table and the
 * status list. The page in use then decides which of the two hits counts. The hits stay in
 * CurrentStation and StatusIndex, and the text in LastFind, for the rest of the program.
 */
#include "mapdisplay/find.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/hooked.h"
#include "console/pages.h"
#include "engine/gridsq.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "mapdisplay/navigation.h"

namespace qxto {

using basic::Left;
using basic::RTrim;
using basic::Single;
using basic::UCase;

namespace {

// The last of rows 1..count whose first n characters, upper-cased, are `text`.
template <typename Rows>
int LastMatch(const Rows& rows, Single count, const std::string& text) {
  // Row 0 is not searched, and carrying on after a hit lets the last duplicate win. The match is
  // by prefix, so "K1AB" also finds "K1ABC"; an empty text would match every row, so the caller
  // must rule it out.
  const int last = std::min(static_cast<int>(count), static_cast<int>(rows.size()) - 1);
  const int n = static_cast<int>(text.size());
  int found = -1;
  for (int i = 1; i <= last; ++i)
    if (UCase(Left(rows[static_cast<size_t>(i)], n)) == text) found = i;
  return found;
}

// A locator: the map centre to its square. False when it gives no position.
bool CentreOnSquare(Program& prog, const std::string& locator) {
  Engine& e = prog.eng;
  std::string position, comment;
  parseGdSq(prog, "[" + locator, 0, basic::Fixed("ABCD", 9), position, comment);
  if (RTrim(position).empty()) return false;
  // The 18 filler characters stand for call, blank, type and stamp, which puts the position at
  // column 19 as in a station row.
  const StationPos p = ParseStationPos("abcdefghi @123456/" + position);
  e.MapCenterLat = static_cast<Single>(p.lat);
  e.MapCenterLon = static_cast<Single>(p.lon);
  // A range of 100 becomes 64 and one of 1000 becomes 512, while 128 to 512 stays as it is.
  if (e.MapRange < 128) e.MapRange = 64;
  if (e.MapRange > 512) e.MapRange = 512;
  KeepCentreOnGlobe(prog);
  return true;
}

// The scroll position that shows index i of a list page, and i's screen row.
Single PageTopFor(Program& prog, Single index, Single& row) {
  const Single length = prog.eng.PageLength > 0 ? prog.eng.PageLength : 1;
  // With a page length of 20, index 45 gives top 40 and row 10; the first entry of a page is on
  // row 5.
  const Single top = static_cast<Single>(basic::Int(index / length) * length);
  row = index - top + 5;
  return top;
}

void NotFound(Program& prog, const std::string& text) {
  Engine& e = prog.eng;
  const Single h = e.RowHeight;
  ShowPrompt(prog, "", "STATION " + text + " NOT FOUND!" + basic::Chr(7));
  prog.pf.screen.Box(0, static_cast<int>(std::lround((e.TextRows - 3) * h)) - 1, 639,
                     static_cast<int>(std::lround((e.TextRows - 2) * h)), 12);
}

}  // namespace

void FindCallOrGrid(Program& prog, Single& code, Single& row) {
  Engine& e = prog.eng;
  Console& c = prog.con;
  std::string prompt = "Enter CALL or Grid or Rcvd Msg #";
  const std::string typed = AskText(prog, c.LastFind, prompt, false);
  c.LastFind = typed;
  const double v = basic::Val(typed);
  code = kFindNone;
  row = 0;
  Single lat = 0, lon = 0, grid = 0;
  // The locator test runs on the typed text, before a message number is replaced by a call, so a
  // sender's call is never taken for a locator.
  GridSubSquare(c.LastFind, 3, lat, lon, grid);
  // A single digit names a received message: its sender is looked up.
  bool known = !basic::Trim(typed).empty();
  // "0" is left as ordinary text to look up. A number beyond the list, or a message with a blank
  // sender, ends as not found.
  if (known && typed.size() == 1 && v != 0) {
    known = v >= 1 && v <= e.ReadCount && v < static_cast<double>(e.ReadList.size());
    if (known) c.LastFind = RTrim(Left(e.ReadList[static_cast<size_t>(v)], 9));
    known = known && !c.LastFind.empty();
  }

  if (known && basic::IsSet(grid)) {
    if (CentreOnSquare(prog, c.LastFind)) code = kFindGridSquare;
  } else if (known) {
    const std::string text = UCase(c.LastFind);
    // Both indexes are overwritten even on a miss, with -1, so the previous current station is not
    // kept.
    e.rx.StatusIndex = static_cast<Single>(LastMatch(e.StatusList, e.StatusCount, text));
    e.CurrentStation = static_cast<Single>(LastMatch(e.StationLine, e.StationCount, text));
    const bool station = e.CurrentStation >= 1, status = e.rx.StatusIndex >= 1;
    if (!IsMapPage(e.PageCode)) {
      // On a positions page the station hit wins; on other list pages the status hit does, and the
      // station serves only when there is no status.
      if (station && (Left(e.PageCode, 2) == "PO" || !status)) {
        c.PosPageTop = PageTopFor(prog, e.CurrentStation, row);
        code = e.PageCode == "POH" ? kFindHeardPage : e.PageCode == "POD" ? kFindPathsPage : kFindPositionsPage;
      } else if (status) {
        c.StatusPageTop = PageTopFor(prog, e.rx.StatusIndex, row);
        code = kFindStatusPage;
      }
    } else if (station) {
      code = kFindOnMap;
      c.LastKey = " ";
    } else if (status) {
      code = kFindStatusOnMap;
      auto& s = prog.pf.screen;
      s.Locate(static_cast<int>(e.TextRows) - 3, 1);
      s.Print(" CALL:  " + Left(e.StatusList[static_cast<size_t>(e.rx.StatusIndex)], 9) + basic::Space(24));
      ShowHookedInfo(prog, 10, -1);
    }
  }
  // Results that set no list row still hold 0 here, and they become 4, as does a row within the
  // last two of the screen.
  if (row < 4 || row > e.TextRows - 2) row = 4;
  if (code == kFindNone) NotFound(prog, c.LastFind);
}

}  // namespace qxto
