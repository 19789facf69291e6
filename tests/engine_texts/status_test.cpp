/*
 * Checks the status list and the message log through the state their functions share in the
 * engine. FindStatusText and AddStatusText leave their result in rx.StatusIndex, and
 * DeleteStatusText takes its row from there, so the order of calls matters. In both tables new
 * lines go in from row 1 up, and once full they drop row 1 to make room; row 0 of the status list
 * holds the own station and is not counted. The log tests also cover the flush request, the
 * printer echo and the Morse word that a logged line can trigger.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/morse.h"
#include "engine/receive.h"
#include "engine/stations.h"
#include "engine/statustexts.h"
#include "engine/tables.h"
#include "tests/engine_texts/texts.h"

namespace {

using basic::Fixed;
using basic::RTrim;
using textstest::Pad;
using textstest::Texts;

// Padded to 9 characters like the call field of a row, so it compares directly with substr(0, 9).
std::string Call(int i) { return Fixed("K" + std::to_string(1000 + i), 9); }

TEST(StatusList, AddFindAndTheOwnLine) {
  Texts t;
  auto& e = t.eng();
  qxto::FindStatusText(*t.prog, "N0OWN    ");
  // 0 is the own row and -1 means not found, so a caller must not take 0 for a failure.
  EXPECT_EQ(e.rx.StatusIndex, 0);
  qxto::FindStatusText(*t.prog, "K1ABC    ");
  EXPECT_EQ(e.rx.StatusIndex, -1);

  qxto::AddStatusText(*t.prog, "K1ABC    ");
  EXPECT_EQ(e.LastDecision, "Add:");
  EXPECT_EQ(e.StatusCount, 1);
  EXPECT_EQ(e.rx.StatusIndex, 1);
  // The call's 9 characters and a blank, then the stamp that Texts fixed: the text of a status
  // starts at column 18.
  EXPECT_EQ(e.StatusList[1], Pad("K1ABC     251300 "));
  qxto::AddStatusText(*t.prog, "K2XYZ    ");
  qxto::FindStatusText(*t.prog, "K1ABC    ");
  EXPECT_EQ(e.rx.StatusIndex, 1);
  // A call is matched on all 9 characters: K1AB is not K1ABC.
  qxto::FindStatusText(*t.prog, "K1AB     ");
  EXPECT_EQ(e.rx.StatusIndex, -1);
}

TEST(StatusList, ReceivedStatusReplacesTheStationsLine) {
  Texts t;
  auto& e = t.eng();
  e.MYCALL = "N0OWN";
  e.StationLine[0] = qxto::NewStationLine("N0OWN    ", e.UtcStamp);
  e.OtherFilter = 0;
  // Taken by value, so DoRcvPkt gets a string of its own that it may change. StatusPending is
  // cleared first so that nothing left from one packet carries over into the next.
  auto hear = [&](std::string line) {
    t.Advance(20);
    e.StatusPending = 0;
    qxto::DoRcvPkt(*t.prog, line);
  };
  hear("K1ABC>QXT874:>first words");
  hear("K2XYZ>QXT874:>other station");
  hear("K1ABC>QXT874:>second words");
  // Three packets from two stations give two rows but three log lines. K1ABC keeps row 1 with its
  // newer text and does not move behind K2XYZ.
  EXPECT_EQ(e.StatusCount, 2);
  EXPECT_EQ(RTrim(e.StatusList[1]), "K1ABC     251300 >second words");
  EXPECT_EQ(e.LogCount, 3);
  // The same text again is not logged a second time.
  hear("K1ABC>QXT874:>second words");
  EXPECT_EQ(e.LogCount, 3);
  EXPECT_EQ(RTrim(e.StatusList[0]), "N0OWN     251300 >own status");
}

TEST(StatusList, FullListDropsTheOldestStation) {
  for (bool large : {false, true}) {
    Texts t(large);
    auto& e = t.eng();
    const int cap = static_cast<int>(t.prog->edition.ListCapacity);
    // Row 0 takes one of the capacity's rows, so cap - 1 stations fill the list.
    for (int i = 1; i < cap; ++i) qxto::AddStatusText(*t.prog, Call(i));
    ASSERT_EQ(e.StatusCount, cap - 1);
    // The next different station makes room by dropping row 1.
    qxto::AddStatusText(*t.prog, Call(cap));
    EXPECT_EQ(e.StatusCount, cap - 1);
    EXPECT_EQ(e.rx.StatusIndex, cap - 1);
    // Each remaining station moved up one row: Call(2) went from row 2 to row 1, and the new one
    // took the freed row cap - 1.
    EXPECT_EQ(e.StatusList[1].substr(0, 9), Call(2));
    EXPECT_EQ(e.StatusList[static_cast<size_t>(cap - 1)].substr(0, 9), Call(cap));
    EXPECT_EQ(RTrim(e.StatusList[0]), "N0OWN     251300 >own status");
  }
}

TEST(StatusList, DeleteKeepsTheOwnRowAndPullsThePageTopBack) {
  Texts t;
  auto& e = t.eng();
  for (int i = 1; i <= 3; ++i) qxto::AddStatusText(*t.prog, Call(i));
  // The page starts at the last row. After the deletion only two rows remain, so the top must come
  // back to 2 or it would point past the list.
  t.prog->con.StatusPageTop = 3;
  e.rx.StatusIndex = 2;
  qxto::DeleteStatusText(*t.prog);
  EXPECT_EQ(e.StatusCount, 2);
  EXPECT_EQ(e.StatusList[2].substr(0, 9), Call(3));
  // The row freed at the end is blanked, so the moved station does not appear twice.
  EXPECT_EQ(e.StatusList[3], std::string(80, ' '));
  EXPECT_EQ(t.prog->con.StatusPageTop, 2);
  // The own row, the "not found" result and a row past the count are all ignored, so a delete
  // after a failed find changes nothing.
  for (basic::Single bad : {0.0f, -1.0f, 7.0f}) {
    e.rx.StatusIndex = bad;
    qxto::DeleteStatusText(*t.prog);
    EXPECT_EQ(e.StatusCount, 2) << bad;
  }
  EXPECT_EQ(RTrim(e.StatusList[0]), "N0OWN     251300 >own status");
}

TEST(StatusList, PrintRowsThenABlankRowAfterTheLast) {
  Texts t;
  auto& e = t.eng();
  auto& scr = t.hp.pf->screen;
  for (int i = 1; i <= 3; ++i) qxto::AddStatusText(*t.prog, Call(i));
  scr.Locate(5, 1);
  // The x's show which screen rows a call writes and which it leaves alone.
  scr.Print(std::string(80, 'x'));
  scr.Locate(6, 1);
  scr.Print(std::string(80, 'x'));
  scr.Locate(3, 1);
  qxto::PrintStatusTexts(*t.prog, 1, 2);  // not the last: no blank row
  EXPECT_EQ(scr.TextRow(3), e.StatusList[1]);
  EXPECT_EQ(scr.TextRow(4), e.StatusList[2]);
  EXPECT_EQ(scr.TextRow(5), std::string(80, 'x'));
  scr.Locate(3, 1);
  qxto::PrintStatusTexts(*t.prog, 0, 3);
  EXPECT_EQ(scr.TextRow(3), e.StatusList[0]);
  EXPECT_EQ(scr.TextRow(6), e.StatusList[3]);
  // Row 6 still shows the third station from the call before. Rows 2 and 3 now go to screen rows 4
  // and 5, so the blank row has to land on that old text.
  scr.Locate(4, 1);
  qxto::PrintStatusTexts(*t.prog, 2, 3);
  EXPECT_EQ(scr.TextRow(5), e.StatusList[3]);
  EXPECT_EQ(scr.TextRow(6), std::string(80, ' ')) << "the blank row wipes the longer list";
}

TEST(Log, ScrollsWhenFullAndAsksForAFlushOfUnsavedLines) {
  Texts t;
  auto& e = t.eng();
  const int cap = static_cast<int>(t.prog->edition.ListCapacity);
  // Fills the log to its last usable row without a scroll, so no flush is asked for yet.
  for (int i = 1; i < cap; ++i) qxto::LogMessageLine(*t.prog, Call(i) + " 251300 >status " + std::to_string(i));
  EXPECT_EQ(e.LogCount, cap - 1);
  EXPECT_EQ(e.LogFlushRequest, 0);
  // Never written: the first scroll asks for a flush.
  qxto::LogMessageLine(*t.prog, Call(cap) + " 251300 >newest");
  EXPECT_EQ(e.LogCount, cap - 1);
  EXPECT_EQ(e.LogFlushRequest, -1);
  EXPECT_EQ(e.LogBuffer[1].substr(0, 9), Call(2));
  EXPECT_EQ(e.LogBuffer[static_cast<size_t>(cap - 1)], Pad(Call(cap) + " 251300 >newest"));

  // Written up to a line well past the front: scrolling loses nothing unsaved.
  e.LogFlushRequest = 0;
  e.rx.LogSavedMark = e.LogBuffer[40];
  qxto::LogMessageLine(*t.prog, Call(200) + " 251300 >more");
  EXPECT_EQ(e.LogFlushRequest, 0);
  // The mark now stands in line 1 or 2: the next scroll would lose unsaved lines.
  e.rx.LogSavedMark = e.LogBuffer[2];
  qxto::LogMessageLine(*t.prog, Call(201) + " 251300 >more");
  EXPECT_EQ(e.LogFlushRequest, -1);
}

TEST(Log, ScrollingRowsReadInTheOrderTheyCameAfterManyTurns) {
  // Rows 1..5 turn; row 0 and row 6 never move.
  qxto::ScrollRows rows;
  rows.assign(7, "");
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = std::to_string(i);
  std::vector<std::string> model{"0", "1", "2", "3", "4", "5", "6"};
  auto scroll = [&](size_t last, const std::string& text) {
    rows.ScrollUp(last);
    // Turns rows 1 to last by one place: with last = 5, "1 2 3 4 5" becomes "2 3 4 5 1". The old
    // first row, now at the end, is then overwritten with the new text.
    std::rotate(model.begin() + 1, model.begin() + 2, model.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    rows[last] = model[last] = text;
  };
  // 13 scrolls over 5 rows are two full turns and three more, so the shorter span below starts
  // from the middle of a turn.
  for (int n = 0; n < 13; ++n) scroll(5, "n" + std::to_string(n));
  for (size_t i = 0; i < model.size(); ++i) EXPECT_EQ(rows[i], model[i]) << i;
  // A shorter turning span lays the rows out again first.
  for (int n = 0; n < 4; ++n) scroll(3, "m" + std::to_string(n));
  for (size_t i = 0; i < model.size(); ++i) EXPECT_EQ(rows[i], model[i]) << i;
  rows.assign(3, "x");
  EXPECT_EQ(rows.size(), 3u);
  rows[2] = "y";
  // The rows are "x", "x", "y": rows 1 and 2 change places and row 0 stays.
  rows.ScrollUp(9);  // cut to the rows there are
  EXPECT_EQ(rows[1], "y");
  EXPECT_EQ(rows[2], "x");
}

TEST(Log, LinesAreCutToEightyAndLoseControlCharacters) {
  Texts t;
  auto& e = t.eng();
  // The literal is split after \x07 because a hex escape takes in every hex digit that follows,
  // and "\x07b" would be the single character 0x7B.
  qxto::LogMessageLine(*t.prog, "K1ABC     251300 >a\x07" "b" + std::string(100, 'c'));
  EXPECT_EQ(e.LogBuffer[1], Pad("K1ABC     251300 >a b" + std::string(100, 'c')));
}

TEST(Log, PrinterEchoByCategory) {
  using qxto::LogKind;
  struct Row {
    const char* line;
    LogKind kind;
    basic::Single mask;
    bool printed;
  };
  // The character in column 18 sets the category: ":" is a message under mask 2, while ">", "@"
  // and "/" come under mask 8. Telemetry, with "T" there, is not printed even with mask 15.
  // Bulletins also have ":" in that column, so only the LogKind argument tells them apart.
  const Row rows[] = {
      {"K1ABC     251300 :hello there", LogKind::Text, 2, true},
      {"K1ABC     251300 :hello there", LogKind::Text, 8, false},
      // A message is a message whatever its words: " B" is no bulletin key.
      {"K1ABC     251300 :see you at Bob's", LogKind::Text, 2, true},
      {"K1ABC     251300 :tell >Bob", LogKind::Text, 2, true},
      // Bulletins are printed by the bulletin list, never as messages.
      {"K1ABC> BLN1      :net tonight", LogKind::Bulletin, 2, false},
      {"KA1BCDE>BLN1     :net tonight", LogKind::Bulletin, 2, false},
      {"K1ABC>1WX        :storm watch", LogKind::Bulletin, 2, false},
      {">K1ABC    251300 :own line", LogKind::Text, 2, true},
      {"K1ABC     251300 >status", LogKind::Text, 8, true},
      {"K1ABC     251300 @position", LogKind::Text, 8, true},
      {"K1ABC     251300 /position", LogKind::Text, 8, true},
      {"K1ABC     251300 >status", LogKind::Text, 2, false},
      {"K1ABC     251300 T#005,1,2,3", LogKind::Text, 15, false},
  };
  for (const Row& r : rows) {
    Texts t;
    t.eng().PrintMask = r.mask;
    // The line goes in padded to 80 but is expected on the printer without the trailing blanks.
    // The return value must agree with what was printed.
    EXPECT_EQ(qxto::LogMessageLine(*t.prog, Pad(r.line), r.kind), r.printed) << r.line;
    EXPECT_EQ(t.Printed(), r.printed ? std::string(r.line) + "\r\n" : "") << r.line;
  }
}

TEST(Log, MorseWordAfterBlankPercent) {
  struct Row {
    const char* line;
    const char* word;  // "" sends nothing
  };
  // The word runs to the next blank or the end of the line. In "> %QRT x" the blank is at column
  // 19 and counts; with "%" itself at column 19 the blank would be at 18, before the search
  // starts.
  const Row rows[] = {
      {"K1ABC     251300 >calling %CQ on 145.79", "CQ"},
      {"K1ABC     251300 >calling %CQ", "CQ"},
      {"K1ABC     251300 >ends with %", ""},
      {"K1ABC     251300 >no word 100%", ""},
      {"K1ABC     251300 >%QST at the start", ""},  // " %" searched from column 19
      {"K1ABC     251300  %QRT at column 19", ""},
      {"K1ABC     251300 > %QRT x", "QRT"},
      {"K1ABC     251300 >a%b then %QRZ", "QRZ"},  // the first "%" has no blank before it
  };
  for (const Row& r : rows) {
    Texts t;
    qxto::LogMessageLine(*t.prog, r.line);
    // A second program sends the expected word directly, so its tones are the reference and do not
    // mix with those of the logged line.
    Texts ref;
    qxto::SendMorse(*ref.prog, r.word);
    // Must stop on a difference, since the loop below indexes both logs by the length of the
    // first.
    ASSERT_EQ(t.Tones(), ref.Tones()) << r.line;
    const auto& a = *t.hp.pf->speaker->Log();
    const auto& b = *ref.hp.pf->speaker->Log();
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].ticks, b[i].ticks) << r.line;
  }
}

}  // namespace
