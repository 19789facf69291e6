/*
 * Draws text pages and list lines straight onto the screen by row and column. The message area is
 * stacked upwards from row TextRows - 3, with outgoing lines above received ones, and its layout
 * is not stored: each drawing function works it out again from the two queues. A change in either
 * queue therefore moves the rows, and the area must be redrawn with ReadPage before PromptBox or
 * NumberOutgoingLines can match it. ReadPage hands back the top row that the numbering takes.
 * Station rows pass one by one through PrintListLine, which may override their colour.
 */
#include "engine/msgpages.h"

#include <algorithm>

#include "console/pages.h"
#include "console/textpages.h"
#include "engine/dispatch.h"
#include "engine/program.h"
#include "engine/statusline.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"

namespace qxto {

using basic::Index;
using basic::Left;
using basic::Mid;
using basic::Single;

namespace {

// A message line as the page shows it: without its number in braces (a
// "{" among the last six characters), and never a control character.
std::string WithoutNumber(const std::string& line) {
  // The min covers lines shorter than six characters. "HELLO{12" has n = 8 and "{" at place 4 of
  // its last six, so 8 - 6 + 4 - 1 = 5 characters stay: "HELLO".
  const int n = static_cast<int>(line.size());
  const int p = basic::Instr(basic::Right(line, 6), "{");
  return NoControlChars(p > 0 ? Left(line, n - std::min(n, 6) + p - 1) : line);
}

// The top row of the message area before it is raised to row 1; the area
// ends on row TextRows - 3.
int AreaTop(const Engine& e) {
  // With 25 text rows, 2 received and 3 outgoing lines this gives 18: outgoing on 18 to 20,
  // received on 21 and 22. Long queues take it to zero or below, so a caller that prints here must
  // clamp it.
  return static_cast<int>(e.TextRows - 2 - LastInUse(e.ReadList, e.ReadCount) - LastInUse(e.OutgoingQueue, e.OutgoingCount));
}

}  // namespace

void ReadPage(Program& prog, Single& top) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  e.CurrentRoutine = "READ";
  e.sched.UnreadMessages = 0;
  const int outgoing = LastInUse(e.OutgoingQueue, e.OutgoingCount);
  const int received = LastInUse(e.ReadList, e.ReadCount);
  const int textRows = static_cast<int>(e.TextRows);
  const Single h = e.RowHeight;
  int row = AreaTop(e);
  // Taken before the clamp below; text rows count from 1 and pixel rows from 0, hence row - 1.
  const Single upper = static_cast<Single>(row - 1) * h;
  row = std::max(row, 1);
  top = static_cast<Single>(row);

  // More lines than rows: the area runs on into the prompt rows, but the
  // page never scrolls.
  auto line = [&](const std::string& text) {
    if (row <= textRows) {
      s.Locate(row, 1);
      s.Print(text);
    }
    ++row;
  };
  // Padding to the full 80 columns overwrites whatever the page had on that row.
  for (int i = 1; i <= outgoing; ++i) line(basic::Fixed(WithoutNumber(e.OutgoingQueue[Index(i)]), 80));
  // The page keeps its code; the suffix says the message lines are on it.
  if (basic::Right(e.PageCode, 4) != "READ") e.PageCode += "READ";
  prog.con.ReadOverlayOn = -1;
  // "Fm " and 77 characters again fill 80 columns.
  for (int i = 1; i <= received; ++i) line("Fm " + basic::Fixed(WithoutNumber(e.ReadList[Index(i)]), 77));

  // The first frame spans the whole area, the second only the outgoing lines; both start at the
  // same upper edge.
  s.Box(0, ScreenPixel(upper), 638, ScreenPixel((e.TextRows - 3) * h), 13);
  s.Box(0, ScreenPixel(upper), 639, ScreenPixel(upper + static_cast<Single>(outgoing) * h), 13);
}

void MessagesHelpPage(Program& prog) {
  auto& s = prog.pf.screen;
  static const char* const kHelp[] = {
      "QXTO has one page for FROM/TO messages.  More msgs will be rejected.   Use S to",
      "send, E to erase your lines or K to kill old msgs.  Use F2 to REPLY to last msg",
      "To copy a msg, enter a single digit line#.  Send shorterm Bulletins to BLN# and",
      "longterm announcements to BLNA, or to groups as BLN#GRP.  Msgs are saved on the",
      "LIST-LOG page & LOGS directory if LOG is on.  Messgs to LOG & MSG are saved but",
      "not sent. If 1st msg is to REPLY, QXTO AutoAnswers incoming msgs.  W shows WHEN",
      "is next xmission.  OPS-FIND-# will find msg originator.",
  };
  OpenPage(prog, "", 13, 5);
  s.Print(" MESSAGES TO/FROM YOU and MSGgroups " + prog.eng.MsgGroups);
  int row = 4;
  for (const char* text : kHelp) {
    s.Locate(row++, 1);
    s.Print(text);
  }
  // QXTOmax carries no radiograms.
  if (!prog.edition.IsMax) {
    // The help text ends on row 10 and leaves row at 11, so this goes on row 12 after a blank row.
    s.Locate(row + 1, 1);
    s.Print("Hit N to see NTS traffic and ALT-N to send NTS traffic.");
  }
  HelpBar(prog, 0);
}

void PromptBox(Program& prog, int colour, const std::string& text, int column) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  // The last outgoing row, directly above the received lines: 25 - 3 - 2 = 20 in a 25-row screen
  // with two received.
  const int row = static_cast<int>(e.TextRows - 3 - LastInUse(e.ReadList, e.ReadCount));
  s.Locate(row, 1);
  s.Print(text);
  const Single h = e.RowHeight;
  const Single upper = static_cast<Single>(AreaTop(e) - 1) * h;
  const Single lower = upper + static_cast<Single>(LastInUse(e.OutgoingQueue, e.OutgoingCount)) * h;
  s.Box(296, ScreenPixel(upper), 464, ScreenPixel(lower), 7);
  s.Box(0, ScreenPixel(upper), 639, ScreenPixel(lower), colour);
  AlertTone(prog, 2);
  // Must come last, since printing the prompt has moved the cursor.
  s.Locate(row, column);
}

void NumberOutgoingLines(Program& prog, Single top) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  const int outgoing = LastInUse(e.OutgoingQueue, e.OutgoingCount);
  // Stops at the last text row, as ReadPage does when the queues are longer than the screen.
  for (int i = 1; i <= outgoing && top + i - 1 <= e.TextRows; ++i) {
    s.Locate(static_cast<int>(top) + i - 1, 1);
    s.Print(basic::PrintNumber(static_cast<Single>(i)));
  }
}

void StationListPage(Program& prog, int first, int last) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  const int end = std::min(last, static_cast<int>(e.StationLine.size()) - 1);
  for (int r = std::max(first, 0); r <= end; ++r) {
    // Reset for each row, because both calls below can change it through the reference.
    Single colour = 15;
    StationColour(e.StationLine[Index(r)], colour);
    PrintListLine(prog, Left(e.StationLine[Index(r)], 80), colour, r);
  }
  if (last == e.StationCount) s.Print(basic::Space(80));

  const int rows = static_cast<int>(e.TextRows);
  // The fill is a percentage: 80 stored lines give 80 / 1.6 = 50.
  s.Locate(rows - 1, 65);
  // HistoryBuffer holds 160 lines.
  s.Print(" Track Mem" + basic::Str(static_cast<Single>(basic::Int(e.HistoryCount / 1.6))) + "% ");
  s.Box(516, ScreenPixel(e.LineRm2), 639, ScreenPixel(e.LineRm1Less1), 11);
  s.Locate(rows - 2, 1);
  s.Print(" =@/! Posits, *+ OBJ's, -_ Killed, I Igate, R Radar, S Spcl, A Alarm,  T Track ");
  s.Box(0, ScreenPixel(e.PromptBoxTop) - 1, 639, ScreenPixel(e.LineRm2), 11);
}

void PrintListLine(Program& prog, const std::string& line, Single& colour, int row) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  // The flag letter of column 10 gives the line its own colour.
  if (line.size() > 36) {
    const int flag = basic::Instr("WTASR", Mid(line, 10, 1));
    // W gives colour 10, T 11, A 12, S 13 and R 14; the caller's variable changes too.
    if (flag > 0) colour = static_cast<Single>(9 + flag);
  }
  const bool colours = e.ScreenMode >= 8;
  if (colours) s.Color(static_cast<int>(colour));
  const std::string shown = NoControlChars(line);
  // Four trailing blanks mean the end of the line is free, so cutting at 75 leaves five of 80
  // columns for the number. Row 0 is never numbered.
  if (basic::Right(shown, 4) == "    " && row != 0) {
    s.Print(Left(shown, 75) + basic::PrintNumber(static_cast<Single>(row)) + "\n");
  } else {
    s.Print(shown + "\n");
  }
  // Text printed afterwards would otherwise keep this line's colour.
  if (colours) s.Color(static_cast<int>(e.MapForeColor));
}

void ListFromStation(Program& prog, const std::string& call) {
  Engine& e = prog.eng;
  auto& s = prog.pf.screen;
  const int y = ScreenPixel(28 * e.SecondFactor);
  s.FillBox(176, y, 464, y + 3, 10);
  // The note names the call whose lines follow: the station may have no
  // status line, and the status row last looked at may be another's.
  const std::string call9 = basic::Fixed(Left(call, 9), 9);
  s.Locate(2, 22);
  s.Print("ONLY FROM THE STATION " + NoControlChars(call9));
  s.Locate(6, 1);
  const int last = LastInUse(e.LogBuffer, e.LogCount);
  for (int i = 1; i <= last; ++i) {
    const std::string& line = e.LogBuffer[Index(i)];
    // Both sides are padded to nine characters, so "ABC" does not match a line from "ABCD". The
    // comparison uses the raw text; control characters are dropped only for printing.
    if (basic::Fixed(Left(line, 9), 9) == call9) s.Print(basic::RTrim(NoControlChars(line)) + "\n");
  }
  s.Print("\n");
}

int ListRow(Program& prog, Single& index, Single y, Single first, Single& screenRow) {
  // A row height of zero would divide by zero below.
  const Single h = prog.eng.RowHeight > 0 ? prog.eng.RowHeight : 1;
  // The first list line stands on text row 6. With h = 14, first = 21 and y = 90, (90 - 63 + 2) /
  // 14 cuts to 2, so index is 22 and screenRow 7.
  index = static_cast<Single>(first - 1 + basic::Int((y - 4.5f * h + 2) / h));
  screenRow = index - first + 6;
  // Only the screen row is tested, not the length of the list. On rejection screenRow keeps its
  // computed value.
  if (screenRow < 6 || screenRow > prog.eng.TextRows - 3) {
    index = -2;
    return -1;
  }
  return 0;
}

}  // namespace qxto
