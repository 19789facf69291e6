// The message area and the list lines: the READ overlay with its rows and
// frames, the MESSAGES help page, the prompt box and the numbers of the
// message entry, the station list lines in their colours with the legend,
// the log lines of one station and the list row under the marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/pages.h"
#include "console/textpages.h"
#include "engine/msgpages.h"
#include "tests/console_pages/pagerig.h"

namespace pagetest {
namespace {

// Two outgoing lines (one numbered, one to REPLY, which carries no number)
// and four received ones.
void FillMessages(Rig& r) {
  // The lists are filled from slot 1, with the counts set to match. The braces at the end of a
  // line hold its message number: ReadPage hides "{10}", "{12}" and "{3}" but shows "{ABCDE}", so
  // the texts cover both outcomes.
  qxto::Engine& e = r.eng();
  const std::vector<std::string> out = {"To K0DEF    :Hello there{10}", "To REPLY    :Gone fishing"};
  const std::vector<std::string> in = {"K0DEF    :Hi back{12}", "ALL:W0GRP    :Net at 8{3}", "K0ABC    :No number",
                                       "K0ABC    :Long number{ABCDE}"};
  for (size_t i = 0; i < out.size(); ++i) e.OutgoingQueue[i + 1] = out[i];
  for (size_t i = 0; i < in.size(); ++i) e.ReadList[i + 1] = in[i];
  e.OutgoingCount = static_cast<float>(out.size());
  e.ReadCount = static_cast<float>(in.size());
}

// ReadPage places the lines so that the last one ends at row rows - 3. Six lines therefore start
// at rows - 8: rows 17 to 22 on a screen of 25, rows 35 to 40 on one of 43.
TEST(ReadPage, OutgoingThenReceivedLinesEndAboveThePromptRows) {
  for (const int rows : {25, 43}) {
    SCOPED_TRACE(rows);
    Rig r;
    Rows(r, rows);
    FillMessages(r);
    // The page below comes first because ReadPage is an overlay: it appends READ to the code it
    // finds, here LSL.
    qxto::StatusListPage(*r.prog);
    // Set to unread beforehand, so that the 0 checked below can only come from ReadPage.
    r.eng().sched.UnreadMessages = -1;
    float top = 0;
    qxto::ReadPage(*r.prog, top);
    EXPECT_EQ(top, rows - 8);
    const std::vector<std::string> want = {
        "To K0DEF    :Hello there",
        "To REPLY    :Gone fishing",
        "Fm K0DEF    :Hi back",
        "Fm ALL:W0GRP    :Net at 8",
        "Fm K0ABC    :No number",
        "Fm K0ABC    :Long number{ABCDE}",  // the "{" stands before the last six characters
    };
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(Line(r, rows - 8 + static_cast<int>(i)), want[i]) << i;
    EXPECT_EQ(r.eng().PageCode, "LSLREAD");
    EXPECT_EQ(r.con().ReadOverlayOn, -1);
    EXPECT_EQ(r.eng().sched.UnreadMessages, 0);
    EXPECT_EQ(r.eng().CurrentRoutine, "READ");
    // The frames: around the whole area and around the outgoing lines.
    const int h = static_cast<int>(r.eng().RowHeight), upper = (rows - 9) * h;
    // Row n begins at pixel (n - 1) * h, so upper is the top edge of the first message row, 224 at
    // 25 rows. The line two rows further down closes the frame of the two outgoing lines; the
    // point at x 638 lies on the right side of the outer frame.
    EXPECT_EQ(r.screen().Point(320, upper), 13);
    EXPECT_EQ(r.screen().Point(320, upper + 2 * h), 13);
    EXPECT_EQ(r.screen().Point(638, upper + 4 * h), 13);
    if (rows == 25) Picture(r, "read_overlay");
    // Drawn again, the page code keeps one suffix.
    qxto::ReadPage(*r.prog, top);
    // The second call found LSLREAD already in place. Appending without a check would give
    // LSLREADREAD, and code that compares page codes would no longer match.
    EXPECT_EQ(r.eng().PageCode, "LSLREAD");
  }
}

TEST(ReadPage, MoreLinesThanRowsStartAtTheTopAndNeverScroll) {
  Rig r;
  Rows(r, 25);
  qxto::Engine& e = r.eng();
  for (int i = 1; i <= 14; ++i) e.OutgoingQueue[static_cast<size_t>(i)] = "To K0DEF    :out " + std::to_string(i) + "{1" + std::to_string(i % 10) + "}";
  for (int i = 1; i <= 16; ++i) e.ReadList[static_cast<size_t>(i)] = "K0DEF    :in " + std::to_string(i);
  e.OutgoingCount = 14;
  e.ReadCount = 16;
  float top = 0;
  qxto::ReadPage(*r.prog, top);
  EXPECT_EQ(top, 1);
  EXPECT_EQ(Line(r, 1), "To K0DEF    :out 1");
  EXPECT_EQ(Line(r, 14), "To K0DEF    :out 14");
  EXPECT_EQ(Line(r, 15), "Fm K0DEF    :in 1");
  EXPECT_EQ(Line(r, 25), "Fm K0DEF    :in 11");
}

TEST(MessagesHelpPage, TheGroupsAndTheHelpLinesInEachEdition) {
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "QXTOmax" : "QXTOdos");
    Rig r(large);
    Rows(r, 25);
    r.eng().MsgGroups = "ALL, CQ, QST";
    // The page does not set a code of its own, so the caller's must survive the drawing; a later
    // ReadPage builds its suffix on it.
    r.eng().PageCode = " MP";
    qxto::MessagesHelpPage(*r.prog);
    EXPECT_EQ(r.eng().PageCode, " MP") << "the page keeps its code";
    EXPECT_EQ(Line(r, 2), "   MESSAGES TO/FROM YOU and MSGgroups ALL, CQ, QST");
    EXPECT_EQ(Line(r, 4), "QXTO has one page for FROM/TO messages.  More msgs will be rejected.   Use S to");
    EXPECT_EQ(Line(r, 10), "is next xmission.  OPS-FIND-# will find msg originator.");
    EXPECT_EQ(Line(r, 11), "");
    EXPECT_EQ(Line(r, 12), large ? "" : "Hit N to see NTS traffic and ALT-N to send NTS traffic.");
    // Only the first twelve characters are compared, because the help bars of the two editions
    // differ further along the line.
    EXPECT_EQ(Line(r, 25).substr(0, 12), " DISPLAYS: B");
    EXPECT_EQ(r.screen().Point(2, 2), 13) << "the frame";
    EXPECT_EQ(r.screen().Point(320, 8), 5) << "the band";
    if (!large) {
      FillMessages(r);
      float top = 0;
      qxto::ReadPage(*r.prog, top);
      Picture(r, "messages_help");
    }
  }
}

TEST(MessageEntry, PromptBoxAndLineNumbersOverTheOutgoingLines) {
  Rig r;
  Rows(r, 25);
  FillMessages(r);
  float top = 0;
  // ReadPage hands back the first message row in top, 17 here, and NumberOutgoingLines needs that
  // value to find the lines. Each number takes the three columns of "To ", so the calls stay where
  // they were.
  qxto::ReadPage(*r.prog, top);
  qxto::NumberOutgoingLines(*r.prog, top);
  EXPECT_EQ(Line(r, 17), " 1 K0DEF    :Hello there");
  EXPECT_EQ(Line(r, 18), " 2 REPLY    :Gone fishing");
  // The prompt stands on the newest outgoing line, the cursor after it.
  qxto::PromptBox(*r.prog, 14, "To:K0DEF    ", 4);
  // The prompt is twelve characters long and covers just " 2 REPLY    ". The old text from the
  // colon on stays visible until it is typed over.
  EXPECT_EQ(Line(r, 18), "To:K0DEF    :Gone fishing");
  EXPECT_EQ(r.screen().CursorRow(), 18);
  EXPECT_EQ(r.screen().CursorColumn(), 4);
  // Row 17 starts at pixel 224 and row 18 at 238, so the points at upper + h lie on the top edge
  // of the prompt's row.
  const int h = static_cast<int>(r.eng().RowHeight), upper = 16 * h;
  EXPECT_EQ(r.screen().Point(296, upper + h), 7);
  EXPECT_EQ(r.screen().Point(464, upper + h), 7);
  EXPECT_EQ(r.screen().Point(639, upper + h), 14);
  EXPECT_EQ(r.screen().Point(320, upper), 14);
  Picture(r, "message_entry");
}

// Stations are stored from slot 1 while the list starts with slot 0 on row 6, so the first station
// added appears on row 7 and the fourth on row 10.
TEST(StationListPage, LinesInTheirColoursWithRowNumbersAndTheLegend) {
  Rig r;
  Rows(r, 25);
  r.AddStation("K0ONE", 39.0, 94.5);                 // "@": white
  r.AddStation("K0RAD", 39.1, 94.5, "/-", 'R');      // flag R: colour 14
  r.AddStation("K0OBJ", 39.2, 94.5, "/-", ' ', '*');  // an object: colour 13
  r.AddStation("K0WX", 39.3, 94.5, "/_", 'W');       // flag W: colour 10
  // With 80 history entries the legend must read 50%.
  r.eng().HistoryCount = 80;
  qxto::PositionsListPage(*r.prog);
  EXPECT_EQ(Line(r, 7).substr(0, 20), "K0ONE     @251200z39");
  // The number goes into columns 76 to 79, where a padded station line holds only blanks.
  EXPECT_EQ(r.screen().TextAt(7, 76, 4), " 1  ") << "the row number over the blanks";
  EXPECT_EQ(r.screen().TextAt(10, 76, 4), " 4  ");
  EXPECT_EQ(Line(r, 11), "") << "a blank row after the last station";
  EXPECT_EQ(Ink(r, 7, 1), 15);
  EXPECT_EQ(Ink(r, 8, 1), 14);
  EXPECT_EQ(Ink(r, 9, 1), 13);
  EXPECT_EQ(Ink(r, 10, 1), 10);
  EXPECT_EQ(Line(r, 23), " =@/! Posits, *+ OBJ's, -_ Killed, I Igate, R Radar, S Spcl, A Alarm,  T Track");
  EXPECT_EQ(basic::RTrim(r.screen().TextAt(24, 65, 16)), " Track Mem 50%");
  EXPECT_EQ(r.screen().Point(516, 23 * 14), 11) << "the frame of the history fill";
  Picture(r, "positions");
}

// The flag is the tenth character of the line. It changes the colour only when the line has more
// than 36 characters; each long line here has at least 44, the short one 21. An empty wantText
// means that only the colour is checked.
TEST(PrintListLine, TheFlagColumnGivesTheColourOfALongLine) {
  struct Row {
    std::string line;
    int row;
    float colour, wantColour;
    std::string wantText;
  };
  const std::string body = "@251200z3900.00N/09430.00W-comment";
  const Row rows[] = {
      {basic::Fixed("K0A      R" + body, 80), 3, 15, 14, basic::Fixed("K0A      R" + body, 75) + " 3 "},
      {basic::Fixed("K0A      T" + body, 80), 3, 15, 11, ""},
      {basic::Fixed("K0A      A" + body, 80), 3, 15, 12, ""},
      {basic::Fixed("K0A      S" + body, 80), 3, 15, 13, ""},
      {basic::Fixed("K0A      W" + body, 80), 3, 15, 10, ""},
      {basic::Fixed("K0A      I" + body, 80), 3, 15, 15, ""},  // not a colour flag
      {"K0A      R short line", 3, 6, 6, "K0A      R short line"},  // 36 characters or fewer
      {basic::Fixed("K0A       " + body, 80), 0, 15, 15, basic::Fixed("K0A       " + body, 80)},  // row 0: no number
      {"K0A       " + body + "  x", 5, 15, 15, "K0A       " + body + "  x"},  // no blanks at the end
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    Rig r;
    Rows(r, 25);
    r.screen().Locate(6, 1);
    // The colour is passed by reference: it goes in as the default and comes back as the colour
    // used, unchanged when no flag applies.
    float colour = row.colour;
    qxto::PrintListLine(*r.prog, row.line, colour, row.row);
    EXPECT_EQ(colour, row.wantColour);
    EXPECT_EQ(Ink(r, 6, 1), row.wantColour);
    if (!row.wantText.empty()) {
      EXPECT_EQ(r.screen().TextRow(6), basic::Fixed(row.wantText, 80));
    }
    // A full line of 80 characters must move the cursor down by one row only. A wrap plus a line
    // end would leave a blank row between list lines.
    EXPECT_EQ(r.screen().CursorRow(), 7);
  }
}

TEST(ListFromStation, OnlyThatStationsLogLinesUnderItsCall) {
  Rig r;
  Rows(r, 25);
  qxto::Engine& e = r.eng();
  e.LogBuffer[1] = basic::Fixed("K0ABC     251200 :first", 80);
  // This call begins with the wanted one, so comparing only the first five characters would list
  // it too.
  e.LogBuffer[2] = basic::Fixed("K0ABCD    251201 :another station", 80);
  e.LogBuffer[3] = basic::Fixed("K0ABC     251202 :second", 80);
  e.LogCount = 3;
  // A station that has no status line: the note still names it.
  e.rx.StatusIndex = -1;
  qxto::LogPageHeader(*r.prog);
  // The call is handed over padded to 80 characters, yet the note shows it in a field of nine
  // columns and the search still matches.
  qxto::ListFromStation(*r.prog, basic::Fixed("K0ABC", 80));
  EXPECT_EQ(r.screen().TextAt(2, 22, 31), "ONLY FROM THE STATION K0ABC    ");
  EXPECT_EQ(Line(r, 6), "K0ABC     251200 :first");
  EXPECT_EQ(Line(r, 7), "K0ABC     251202 :second");
  EXPECT_EQ(Line(r, 8), "");
  EXPECT_EQ(r.screen().Point(300, 29), 10) << "the bar";
  Picture(r, "log_of_one_station");
}

// The row is the whole part of y / h plus 1, and the index is row - 6 + first. For y = 6.5 * 14 =
// 91 and first = 16 that gives row 7 and index 17. Outside rows 6 to 22 the index is -2 and the
// result -1, but the row is still reported.
TEST(ListRow, TheMarkersRowGivesTheIndexInsideTheListRowsOnly) {
  struct Row {
    float y, first;
    float wantIndex, wantRow;
    int result;
  };
  const float h = 14;
  const Row rows[] = {
      {5.5f * h, 0, 0, 6, 0},      // the first list row
      {6.5f * h, 0, 1, 7, 0},
      {6.5f * h, 16, 17, 7, 0},    // on the second page
      {4.5f * h, 0, -2, 5, -1},    // on the ruler
      {21.5f * h, 0, 16, 22, 0},   // the last list row of 25
      {22.5f * h, 0, -2, 23, -1},  // the legend row below it
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.y);
    Rig r;
    Rows(r, 25);
    // The 99 is no valid outcome here, so an index that ListRow failed to set would show up.
    float index = 99, screenRow = 0;
    EXPECT_EQ(qxto::ListRow(*r.prog, index, row.y, row.first, screenRow), row.result);
    EXPECT_EQ(index, row.wantIndex);
    EXPECT_EQ(screenRow, row.wantRow);
  }
}

}  // namespace
}  // namespace pagetest
