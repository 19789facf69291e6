// Stand-ins until the message help page, the station list lines and the
// text pages are built.
#include "console/pending_messages.h"

#include <algorithm>

#include "console/pages.h"
#include "console/pending_log.h"
#include "console/pending_transmit.h"
#include "engine/pending_plotter.h"
#include "engine/program.h"
#include "engine/statustexts.h"
#include "mapdisplay/plotter.h"

namespace qxto {

using basic::Single;

namespace {

// An index outside the table yields 80 blanks instead of a bad access. The blank line is static
// because the function returns a reference, which must outlive the call.
const std::string& RowOf(const std::vector<std::string>& table, int row) {
  static const std::string blank(80, ' ');
  return row >= 0 && static_cast<size_t>(row) < table.size() ? table[static_cast<size_t>(row)] : blank;
}

void PrintAt(Program& prog, int row, int column, const std::string& text) {
  prog.pf.screen.Locate(row, column);
  prog.pf.screen.Print(text);
}

}  // namespace

void MessagesHelpPage(Program& prog) {
  StandInCalled(prog, "MessagesHelpPage");
  OpenPage(prog, "", 13, 5);
  prog.pf.screen.Print(" MESSAGES TO/FROM YOU and MSGgroups " + prog.eng.MsgGroups);
}

// Prints from wherever the cursor stands, so the caller places it first. A negative `first` starts
// at row 0, and a `last` beyond the table stops at its end.
void StationListPage(Program& prog, int first, int last) {
  StandInCalled(prog, "StationListPage");
  const Engine& e = prog.eng;
  for (int r = std::max(first, 0); r <= last && static_cast<size_t>(r) < e.StationLine.size(); ++r) {
    Single colour = 15;
    // White (15) is the starting colour; StationColour gets the line to choose from before it is
    // printed.
    StationColour(e.StationLine[static_cast<size_t>(r)], colour);
    PrintListLine(prog, basic::Left(e.StationLine[static_cast<size_t>(r)], 80), colour, r);
  }
  // Only the page that ends exactly at StationCount gets a blank line after its last station.
  if (last == e.StationCount) prog.pf.screen.Print(basic::Space(80));
}

// Turns a pixel row into a list index, with text row 6 showing `first`. With RowHeight 16, first 1
// and y 88, (88 - 72 + 2) / 16 rounds down to 1, which gives index 1 and screenRow 6.
int ListRow(Program& prog, Single& index, Single y, Single first, Single& screenRow) {
  // A row height of zero or less becomes 1, since the height is a divisor below.
  const Single h = prog.eng.RowHeight > 0 ? prog.eng.RowHeight : 1;
  index = static_cast<Single>(first - 1 + basic::Int((y - 4.5f * h + 2) / h));
  screenRow = index - first + 6;
  // With 25 text rows, 6 to 22 are accepted. On failure screenRow still holds the rejected row, so
  // callers test the result or index first.
  if (screenRow < 6 || screenRow > prog.eng.TextRows - 3) {
    index = -2;
    return -1;
  }
  return 0;
}

void ListFromStation(Program& prog, const std::string&) { StandInCalled(prog, "ListFromStation"); }

void StatusPage(Program& prog) {
  StandInCalled(prog, "StatusPage");
  Engine& e = prog.eng;
  Console& c = prog.con;
  OpenPage(prog, "LSL", 2, 2);
  prog.pf.screen.Print(" STATUS PACKET (RECEIVED is LOCAL time.  z is UTC)");
  PrintAt(prog, 4, 1, "CALL/NAME RECVED @" + e.UtcStamp + "STATUS TEXT ");
  PrintAt(prog, 5, 1, "--------- ------ ---------------------------------------------------------------");
  // Must precede PrintStatusTexts, which takes the top and end of the range from the same two
  // fields.
  PageRange(prog, c.StatusPageTop, e.StatusCount, c.StatusPageEnd);
  PrintStatusTexts(prog, static_cast<int>(c.StatusPageTop), static_cast<int>(c.StatusPageEnd));
}

void HeardPage(Program& prog, const std::string&) {
  StandInCalled(prog, "HeardPage");
  Engine& e = prog.eng;
  Console& c = prog.con;
  OpenPage(prog, "POH", 4, 4);
  prog.pf.screen.Print(" HEARD @" + e.UtcStamp + " (per hr for last 23 hrs) ");
  PrintAt(prog, 5, 1, "--------- ----------------------------------------------------------------------");
  std::string hours;
  // Row 0 of the history supplies the hour headings, not a station. Ten label columns plus 23
  // cells of three characters make 79, which fits the 80-column screen.
  HourRow(prog, 0, hours, 23);
  PrintAt(prog, 4, 1, "Time(Hrs) " + hours);
  Single end = 0;
  PageRange(prog, c.PosPageTop, e.StationCount, end);
  int first = static_cast<int>(c.PosPageTop);
  int row = 6;
  // At the top of the list the query counts, kept two rows past StationCapacity, take the place of
  // row 0. Stations then start at index 1 on text row 7.
  if (first == 0) {
    HourRow(prog, static_cast<int>(prog.edition.StationCapacity) + 2, hours, 23);
    PrintAt(prog, row++, 1, "QUERIES   " + hours);
    first = 1;
  }
  for (int r = first; r <= end; ++r) {
    HourRow(prog, r, hours, 23);
    // A row missing from both tables prints as ten blanks, because RowOf supplies blanks and
    // HourRow leaves its text empty.
    PrintAt(prog, row++, 1, basic::Left(RowOf(e.StationLine, r), 10) + hours);
  }
}

void ShowDigiPaths(Program& prog, const std::string&) {
  StandInCalled(prog, "ShowDigiPaths");
  Engine& e = prog.eng;
  Console& c = prog.con;
  OpenPage(prog, "POD", 6, 6);
  prog.pf.screen.Print(" DIGI-PATH/Header.  Use JUST command to search.  alt-C to clear *'s");
  PrintAt(prog, 4, 1, "* FROM      >TO..,DIGI-1,DIGI-2,DIGI-3*....:           |<= Memory truncated here");
  PrintAt(prog, 5, 1, "-------------------------------------------------------|------------------------");
  Single end = 0;
  PageRange(prog, c.PosPageTop, e.StationCount, end);
  int row = 6;
  for (int r = static_cast<int>(c.PosPageTop); r <= end; ++r, ++row) {
    const std::string& path = RowOf(e.HeardPath, r);
    const int p = basic::Instr(path, ">");
    // A path without ">" leaves its text row unprinted, but the loop still advances `row`, so
    // screen rows stay in step with indexes.
    if (p == 0) continue;
    // Splits the path at ">" to line up with the ruler. "*ABC>XYZ" prints "*", a blank, "ABC"
    // padded to ten, then ">XYZ" from column 13.
    PrintAt(prog, row, 1,
            basic::Left(path, 1) + " " + basic::Mid(basic::Left(path, p - 1) + basic::Space(8), 2, 10) +
                basic::RTrim(basic::Left(basic::Mid(path, p), 69)));
  }
}

void LogPageHeader(Program& prog) {
  StandInCalled(prog, "LogPageHeader");
  OpenPage(prog, "ALL", 2, 4);
  prog.pf.screen.Print(" LOG of new STATUS, MSGS and BLTNS Chronologically");
}

// Settles the page range and hands its end back through `end`; no log lines are printed. A zero
// `withHeader` leaves the title out.
void LogPageBody(Program& prog, Single& end, int withHeader) {
  StandInCalled(prog, "LogPageBody");
  if (withHeader != 0) LogPageHeader(prog);
  PageRange(prog, prog.con.LogPageTop, prog.eng.LogCount, end);
}

void BulletinPage(Program& prog) {
  StandInCalled(prog, "BulletinPage");
  // Whether BltnGroups is empty decides both the title and the last OpenPage argument.
  const bool groups = !prog.eng.BltnGroups.empty();
  OpenPage(prog, "BLTN", 5, groups ? 6 : 2);
  prog.pf.screen.Print(groups ? "BULLETINS ONLY TO " + prog.eng.BltnGroups : " BULLETINS OF GENERAL INTEREST  ");
  prog.eng.bltn.NewBltnFlag = 0;
}

// Ignores the ring and write index it is given; it only sets the page code and restores the
// screen.
void ViewRawPackets(Program& prog, const std::vector<std::string>&, int) {
  StandInCalled(prog, "ViewRawPackets");
  prog.eng.PageCode = "VIEW";
  RestoreScreen(prog);
}

void NextItem(Program& prog) { StandInCalled(prog, "NextItem"); }
void HelpBar(Program& prog, int) { StandInCalled(prog, "HelpBar"); }
void GameMoveLine(Program& prog) { StandInCalled(prog, "GameMoveLine"); }

}  // namespace qxto
