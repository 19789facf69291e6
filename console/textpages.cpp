/*
 * Draws the full-screen text pages and a few single-line displays. A page function typically opens
 * its page, prints headings at fixed rows, lists its rows and ends with a prompt field. The paged
 * lists call PageRange first, which settles the top row kept in Console and the end of the page;
 * LastInUse then holds the loop within the array. Received text goes out through PrintLine, so it
 * cannot disturb the cursor that the next line depends on. PageCode tells NextItem and
 * ActivityLamp which page is showing.
 */
#include "console/textpages.h"

#include <algorithm>

#include "console/hooked.h"
#include "console/pages.h"
#include "console/radiogram.h"
#include "console/statusbar.h"
#include "console/wxreports.h"
#include "engine/dispatch.h"
#include "engine/msgpages.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/statusline.h"
#include "engine/statustexts.h"
#include "engine/tncrx.h"
#include "mapdisplay/projection.h"

namespace qxto {

using basic::Index;
using basic::Left;
using basic::Mid;
using basic::Single;

namespace {

// A line of a page at the text cursor: received text never moves the
// cursor, rings or clears.
void PrintLine(pc::Screen& s, const std::string& text) { s.Print(NoControlChars(text) + "\n"); }

bool SixteenColours(const Engine& e) { return e.ScreenMode >= 8; }

// Whether a row's path matches a search of the digipeater-path page: a
// text found in the path of a station whose call begins with a letter or
// a digit (not a blank or a mark), "H" for the HF, gateway and port-1
// tags, or the tag itself.
bool PathMatches(const std::string& path, const std::string& tag, const std::string& search) {
  // A search of one character skips the text search and can only match a tag. The path's first
  // character is the tag, so the call begins at the second.
  if (search.size() > 1 && basic::Instr(path, search) > 0) {
    const std::string first = Mid(path, 2, 1);
    const char c = first.empty() ? ' ' : first[0];
    if (c >= 'A' || (c >= '0' && c <= '9')) return true;
  }
  if (search == "H" && (tag == "H" || tag == "G" || tag == "1")) return true;
  return search == tag;
}

// The ruler at the limit CONTROLS-Filter sets on the length of a path.
void PathLimitRuler(Program& prog) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  const Single limit = e.DigiPathLimit;
  const int colour = limit >= 21 && limit <= 40 ? 10 : 12;
  if (SixteenColours(e)) s.Color(colour);
  // Only a column that exists on the screen moves the cursor; the note is printed in either case.
  const int l = static_cast<int>(basic::Int(19 + limit));
  if (l < 81) s.Locate(6, l);
  // The note shrinks so that the number still fits. At 39 the text starts in column 58 and the
  // long note ends in 76, leaving four columns; at 53 it starts in 72 and the short one ends in 76
  // too.
  std::string note;
  if (limit < 40) note = " <= CNTRL-FLTR-LMIT";
  else if (limit < 54) note = " <CFL";
  s.Print(note + basic::PrintNumber(static_cast<Single>(basic::Int(limit))));
  // Columns are 8 pixels wide, so the line stands on the right edge of column l, from the top of
  // row 6 down.
  s.Box(8 * l - 1, ScreenPixel(5 * e.RowHeight), 8 * l, ScreenPixel((e.TextRows - 2) * e.RowHeight), colour);
  if (SixteenColours(e)) s.Color(static_cast<int>(e.MapForeColor));
}

}  // namespace

void HelpBar(Program& prog, int colour) {
  // Colour 0 leaves the bottom field as it is and rewrites the prompt only, as the log page wants.
  if (colour != 0) ShowFieldBottom(prog, " Move cursor down and hit ENTER for more options. ", colour);
  ShowFieldPrompt(prog,
                  prog.edition.IsMax
                      ? " DISPLAYS: B,D,H,L,P,R,T,V,F1-H  |  MENUS: Cntrls File Input Map Ops WX @Setup  "
                      : " DISPLAYS: B,D,H,L,P,V,F1-H     |   MENUS: Cntrls File Input Map Ops WX @Setup  ",
                  12);
}

void LogHeader(Program& prog) {
  auto& s = prog.pf.screen;
  s.Locate(4, 1);
  s.Print("CALL/NAME RECVED @" + prog.eng.UtcStamp + "STATUS TEXT ");
  s.Locate(5, 1);
  s.Print("--------- ------ ---------------------------------------------------------------");
}

void LogPageHeader(Program& prog) {
  auto& s = prog.pf.screen;
  OpenPage(prog, "ALL", 2, 4);
  s.Print(" LOG of new STATUS, MSGS and BLTNS Chronologically");
  LogHeader(prog);
  // Comes after LogHeader because the notice is written over the heading in row 4.
  if (!basic::IsSet(prog.eng.LogOn)) {
    AlertTone(prog, 1);
    s.Locate(4, 33);
    s.Print("[ LOG is off.  This will NOT be saved to disk ]");
  }
  HelpBar(prog, 0);
}

void LogPageBody(Program& prog, Single& end, int withHeader) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  if (withHeader != 0) LogPageHeader(prog);
  // Sets `end` for the caller as well, even when a hooked station replaces the listing below.
  PageRange(prog, prog.con.LogPageTop, e.LogCount, end);
  // A station hooked or shown at the cursor: its lines only.
  if (e.HookedStation > -1) {
    if (e.HookedStation < static_cast<Single>(e.StationLine.size()))
      ListFromStation(prog, e.StationLine[Index(static_cast<int>(e.HookedStation))]);
    return;
  }
  const int last = LastInUse(e.LogBuffer, end);
  for (int i = std::max(static_cast<int>(prog.con.LogPageTop), 0); i <= last; ++i)
    PrintLine(s, Left(e.LogBuffer[Index(i)], 80));
  // Blanks the row after the last line, where a redraw without the header could leave old text.
  s.Print(basic::Space(80));
}

void StatusPage(Program& prog) {
  Console& c = prog.con;
  OpenPage(prog, "LSL", 2, 2);
  prog.pf.screen.Print(" STATUS PACKET (RECEIVED is LOCAL time.  z is UTC)");
  LogHeader(prog);
  // Must run before the texts are printed: the top and end passed to PrintStatusTexts are read
  // back from Console.
  PageRange(prog, c.StatusPageTop, prog.eng.StatusCount, c.StatusPageEnd);
  PrintStatusTexts(prog, static_cast<int>(c.StatusPageTop), static_cast<int>(c.StatusPageEnd));
  HelpBar(prog, 2);
}

void BulletinPage(Program& prog) {
  Engine& e = prog.eng;
  Console& c = prog.con;
  auto& s = prog.pf.screen;
  // Groups stand apart by a blank line while the page has room for the
  // blank lines of the last display too.
  bool separators = false;
  // With 15 bulletins and 4 blank lines last time the sum is 19 and the groups are separated. With
  // 19 bulletins it is 23, so they are not; the count of 4 is kept, and the blank lines return
  // once 18 or fewer bulletins remain.
  if (c.BulletinSeparators + e.BltnCount <= 22 || e.TextRows == 43) {
    separators = true;
    c.BulletinSeparators = 0;
  }
  ShowFieldTop(prog, "", 0);
  const bool groups = !e.BltnGroups.empty();
  OpenPage(prog, "BLTN", 5, groups ? 6 : 2);
  s.Print(groups ? "BULLETINS ONLY TO " + e.BltnGroups : " BULLETINS OF GENERAL INTEREST  ");
  s.Locate(2, 47);
  s.Print(prog.edition.IsMax ? " alt-E to ERASE " : " alt-E to ERASE, N for NTS ");
  s.Locate(4, 1);
  const int last = LastInUse(e.BltnList, e.BltnCount);
  for (int i = 1; i <= last; ++i) {
    // Groups are told apart by the first four characters. The first bulletin is compared with slot
    // 0, which must therefore exist.
    if (separators && Left(e.BltnList[Index(i)], 4) != Left(e.BltnList[Index(i - 1)], 4)) {
      s.Print("\n");
      c.BulletinSeparators += 1;
    }
    PrintLine(s, Left(e.BltnList[Index(i)], 80));
  }
  e.bltn.NewBltnFlag = 0;
  ShowFieldBottom(prog, "To exclude all BLTN groups except selected ones, use INPUT-MY-BLNgrps ", 6);
}

void HourRow(Program& prog, int row, std::string& text, int n) {
  text.clear();
  const auto& history = prog.eng.HeardHistory;
  if (row < 0 || Index(row) >= history.size()) return;
  for (int i = 1; i <= n; ++i) {
    // Each hour is one character, its code being the count plus 32: "%" is 37 and prints as 5, a
    // blank is 0 and prints as a dot. A cell takes three columns with its gap, so 23 hours fill
    // 69. A row outside the history leaves the text empty.
    const int v = basic::Asc(Mid(history[Index(row)], i, 1)) - 32;
    // Two columns a cell: a count of three digits would read as another.
    if (v >= 100) text += "**";
    else if (v > 0) text += basic::Right(basic::Str(static_cast<Single>(v)), 2);
    else text += " .";
    text += " ";
  }
}

void HeardPage(Program& prog, const std::string& selection) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  OpenPage(prog, "POH", 4, 4);
  s.Print(" HEARD @" + e.UtcStamp + " (per hr for last 23 hrs) ");
  s.Locate(2, 60);
  s.Print(" Use F1 for HELP ");
  s.Locate(5, 1);
  s.Print("--------- ----------------------------------------------------------------------");
  std::string hours;
  HourRow(prog, 0, hours, 23);  // row 0 holds the hour labels
  s.Locate(4, 1);
  s.Print("Time(Hrs) " + hours + "\n\n");

  Single end = e.StationCount;
  int first = 1;
  const bool all = selection.empty();
  if (all) {
    PageRange(prog, prog.con.PosPageTop, e.StationCount, end);
    first = static_cast<int>(prog.con.PosPageTop);
    // Only a page that starts at the very top shows the queries, kept two rows past the station
    // capacity; the stations then start at row 1.
    if (first == 0) {
      HourRow(prog, static_cast<int>(prog.edition.StationCapacity) + 2, hours, 23);
      s.Print("QUERIES   " + hours + "\n");
      first = 1;
    }
  }
  // The loop reads both the station line and the path of a row, so the shorter array sets the
  // limit.
  const int last = std::min(LastInUse(e.StationLine, end), static_cast<int>(e.HeardPath.size()) - 1);
  for (int r = std::max(first, 0); r <= last; ++r) {
    // A selection lists the stations heard on HF, through a gateway or on
    // port 1, whatever it names.
    const std::string tag = Left(e.HeardPath[Index(r)], 1);
    if (!all && (tag.empty() || basic::Instr("hg1", tag) == 0)) continue;
    HourRow(prog, r, hours, 23);
    PrintLine(s, Left(e.StationLine[Index(r)], 10) + hours);
  }
  s.Print("\n");
  HelpBar(prog, 4);
  s.Locate(static_cast<int>(e.TextRows) - 2, 61);
  s.Print("ID's this Hour:" + basic::Str(e.TncIdCount));
}

void ShowDigiPaths(Program& prog, const std::string& search) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  OpenPage(prog, "POD", 6, 6);
  s.Print(" DIGI-PATH/Header.  Use JUST command to search.  alt-C to clear *'s");
  s.Locate(4, 1);
  s.Print("* FROM      >TO..,DIGI-1,DIGI-2,DIGI-3*....:           |<= Memory truncated here");
  s.Locate(5, 1);
  s.Print("-------------------------------------------------------|------------------------");

  Single end = 0;
  PageRange(prog, prog.con.PosPageTop, e.StationCount, end);
  // A search ignores the page position and goes through all stations from row 1.
  const bool all = search.empty();
  const int first = all ? static_cast<int>(prog.con.PosPageTop) : 1;
  const int last = LastInUse(e.HeardPath, all ? end : e.StationCount);
  for (int r = std::max(first, 0); r <= last; ++r) {
    const std::string& path = e.HeardPath[Index(r)];
    const int p = basic::Instr(path, ">");
    if (!all && !PathMatches(path, basic::UCase(Left(path, 1)), search)) continue;
    // The tag, a blank and ten columns of sender put ">" in column 13, under the one in the
    // heading. "hABC>XYZ" prints as "h ABC", seven blanks and ">XYZ".
    if (p > 0) {
      // The tag, the sender in ten columns, the path from ">" on.
      PrintLine(s, Left(path, 1) + " " + Mid(Left(path, p - 1) + basic::Space(8), 2, 10) +
                       basic::RTrim(Left(Mid(path, p), 69)));
    } else if (all) {
      // A station without a path keeps its line on the paged listing, while a search drops it.
      s.Print("\n");
    }
  }
  // Drawn after the rows so that the ruler and its note lie on top of them.
  PathLimitRuler(prog);
  DrawStatusBar(prog);
  HelpBar(prog, 6);
}

void ViewRawPackets(Program& prog, const std::vector<std::string>& ring, int writeIndex) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  e.rx.ViewDataOnly = AskKey(prog, "View PATHS or DATA") == "D" ? -1 : 0;
  // Has to be set before ActivityLamp is called, which draws nothing under another page code.
  e.PageCode = "VIEW";
  RestoreScreen(prog);
  s.Locate(static_cast<int>(e.TextRows) - 1, 1);
  s.Print(" *** LAST 12 packets in VIEW BUFFER:\n");
  ActivityLamp(prog, 12);
  // From the oldest slot on; printing at the bottom scrolls the page, so
  // the newest line ends just above the bottom row.
  const int start = writeIndex >= 0 && writeIndex < kRawLineSlots ? writeIndex : 0;
  // A write index of 5 prints slot 5 to the last slot, then 0 to 4. Slots the ring does not have
  // print as blank lines, so the number of lines stays the same.
  for (int k = 0; k < kRawLineSlots; ++k) {
    const size_t i = Index((start + k) % kRawLineSlots);
    PrintLine(s, " " + Left(i < ring.size() ? ring[i] : std::string(), 79));
  }
}

void NextItem(Program& prog) {
  Engine& e = prog.eng;
  // QXTOmax has no radiograms.
  if (!prog.edition.IsMax) {
    if (e.PageCode == "BLTN") {
      ShowRadiogram(prog, 1, static_cast<int>(e.BltnCount), 0);
      return;
    }
    if (basic::Right(e.PageCode, 4) == "READ") {
      ShowRadiogram(prog, 0, static_cast<int>(e.ReadCount), 0);
      return;
    }
  }
  const int last = LastInUse(e.StationLine, e.StationCount);
  int found = -1;
  // Goes on from the row after the last one shown. When nothing is found the stored row becomes
  // -1, which makes the next search begin at 0.
  for (int r = std::max(static_cast<int>(e.WxWatchRow) + 1, 0); r <= last && found < 0; ++r) {
    const std::string code = Mid(e.StationLine[Index(r)], 37, 1);
    if (code == "_" || code == "W") found = r;
  }
  e.WxWatchRow = static_cast<Single>(found);
  if (found < 0) {
    ShowFieldTop(prog, "", 0);  // the next N starts from the top again
    return;
  }
  ShowStationWx(prog, found);
  // Cleared first, so that HookStation starts with no station hooked.
  e.HookedStation = -1;
  HookStation(prog, found);
}

void GameMoveLine(Program& prog) {
  const Console& c = prog.con;
  ShowFieldR2(prog, "My Move #" + basic::Str(c.GameOwnMove) + "    His #" + basic::Str(c.GameOtherMove), 14);
}

void GameMoveLine(Program& prog, Single otherMove) {
  // The number must be stored before the redraw, which reads both moves from Console.
  prog.con.GameOtherMove = otherMove;
  GameMoveLine(prog);
}

void ActivityLamp(Program& prog, int colour) {
  const Engine& e = prog.eng;
  if (e.PageCode != "VIEW") return;
  // Frames row TextRows - 2 across the full width, one pixel outside it above and below, so the
  // text in that row stays readable.
  prog.pf.screen.Box(0, ScreenPixel((e.TextRows - 3) * e.RowHeight) - 1, 639, ScreenPixel((e.TextRows - 2) * e.RowHeight), colour);
}

}  // namespace qxto
