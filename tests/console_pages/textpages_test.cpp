// The text pages on filled tables, by their text rows: the log, the status
// list, the bulletins, heard per hour, the digipeater paths with their
// search and limit ruler, and the raw packets; the help bar, the N key's
// walk, the game move line, the activity lamp; and received text that
// holds control characters, which no page lets act.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/pages.h"
#include "console/textpages.h"
#include "engine/msgpages.h"
#include "tests/console_pages/pagerig.h"

namespace pagetest {
namespace {

// The two extra keys of the larger edition are taken out of the blanks around the bar. Both lines
// are 78 characters long and MENUS starts at column 37 in each.
const char* const kDosHelp = " DISPLAYS: B,D,H,L,P,V,F1-H     |   MENUS: Cntrls File Input Map Ops WX @Setup";
const char* const kMaxHelp = " DISPLAYS: B,D,H,L,P,R,T,V,F1-H  |  MENUS: Cntrls File Input Map Ops WX @Setup";

// Colour 0 asks for the help line alone. Another value also prints the hint on row 24 and draws a
// line in that colour along the row's top edge, pixel 23 * 14 = 322.
TEST(HelpBar, TheHintOfTheListPagesAndTheHelpLineOfEachEdition) {
  for (const bool large : {false, true}) {
    for (const int colour : {0, 4}) {
      SCOPED_TRACE(std::to_string(large) + " " + std::to_string(colour));
      Rig r(large);
      Rows(r, 25);
      qxto::OpenPage(*r.prog, "POH", 4, 4);
      qxto::HelpBar(*r.prog, colour);
      EXPECT_EQ(Line(r, 25), large ? kMaxHelp : kDosHelp);
      EXPECT_EQ(Ink(r, 25, 2), 12);
      EXPECT_EQ(Line(r, 24), colour ? " Move cursor down and hit ENTER for more options." : "");
      if (colour != 0) {
        EXPECT_EQ(r.screen().Point(320, 23 * 14), colour);
      }
    }
  }
}

// A title at row 2, column 3 and a note at a column of the same row.
std::string TitleRow(const std::string& title, int column, const std::string& note) {
  // The title is padded or cut to column - 1 characters, so the note starts exactly at the given
  // column: for 47, after 46 characters. The result is trimmed because Line() trims the screen row
  // as well.
  return basic::RTrim(basic::Fixed("  " + title, column - 1) + note);
}

std::string LogLine(int i) { return basic::Fixed("K0S" + std::to_string(i), 10) + "251200 :text " + std::to_string(i); }

void FillLog(Rig& r, int n) {
  qxto::Engine& e = r.eng();
  // Slot 0 stays untouched. The log page shows it on its first list row, so entry i appears on row
  // 6 + i.
  for (int i = 1; i <= n; ++i) e.LogBuffer[static_cast<size_t>(i)] = basic::Fixed(LogLine(i), 80);
  e.LogCount = static_cast<float>(n);
}

// A page of 25 rows has 17 list rows, 6 to 22, which hold slots 0 to 16. The page therefore ends
// at 16, and the 30 entries need a second page.
TEST(LogPage, TheLinesOfOnePageUnderTheHeadsWithTheLogNote) {
  for (const float logOn : {0.0f, -1.0f}) {
    SCOPED_TRACE(logOn);
    Rig r;
    Rows(r, 25);
    r.eng().UtcStamp = "251830z";
    r.eng().LogOn = logOn;
    FillLog(r, 30);
    float end = 0;
    qxto::LogPageBody(*r.prog, end, 1);
    EXPECT_EQ(r.eng().PageCode, "ALL");
    EXPECT_EQ(end, 16);
    EXPECT_EQ(Line(r, 2), "   LOG of new STATUS, MSGS and BLTNS Chronologically");
    EXPECT_EQ(Line(r, 4), logOn != 0 ? "CALL/NAME RECVED @251830zSTATUS TEXT"
                                     : "CALL/NAME RECVED @251830zSTATUS [ LOG is off.  This will NOT be saved to disk ]");
    const std::string ruler = "--------- ------ " + std::string(63, '-');
    // The ruler is 17 + 63 = 80 characters long. The page note replaces its last eleven, from
    // column 70 on.
    EXPECT_EQ(Line(r, 5), ruler.substr(0, 69) + "Pg 1 of 2--") << "the page note over the ruler";
    EXPECT_EQ(Line(r, 6), "") << "line 0 of the log is empty";
    EXPECT_EQ(Line(r, 7), LogLine(1));
    EXPECT_EQ(Line(r, 22), LogLine(16));
    EXPECT_EQ(Line(r, 23), "");
    EXPECT_EQ(Line(r, 25), kDosHelp);
    if (logOn == 0) Picture(r, "log");
  }
}

TEST(StatusPage, TheStatusLinesOfOnePage) {
  Rig r;
  Rows(r, 25);
  qxto::Engine& e = r.eng();
  e.UtcStamp = "251830z";
  e.StatusList[1] = basic::Fixed("K0ABC     251200  >On the air", 80);
  e.StatusList[2] = basic::Fixed("W0XYZ     251205  >Net control tonight", 80);
  e.StatusCount = 2;
  qxto::StatusListPage(*r.prog);
  EXPECT_EQ(e.PageCode, "LSL");
  EXPECT_EQ(Line(r, 2), "   STATUS PACKET (RECEIVED is LOCAL time.  z is UTC)");
  EXPECT_EQ(Line(r, 4), "CALL/NAME RECVED @251830zSTATUS TEXT");
  // Slot 0 is compared with whatever the table holds there, so the check concerns its place on the
  // page and not its content.
  EXPECT_EQ(Line(r, 6), basic::RTrim(e.StatusList[0]));
  EXPECT_EQ(Line(r, 7), "K0ABC     251200  >On the air");
  EXPECT_EQ(Line(r, 8), "W0XYZ     251205  >Net control tonight");
  EXPECT_EQ(Line(r, 24), " Move cursor down and hit ENTER for more options.");
  EXPECT_EQ(r.screen().Point(320, 23 * 14), 2);
  Picture(r, "status");
}

void FillBulletins(Rig& r, const std::vector<std::string>& lines) {
  qxto::Engine& e = r.eng();
  // Bulletin lines are stored 86 characters wide, more than the 80 columns of a row.
  for (size_t i = 0; i < lines.size(); ++i) e.BltnList[i + 1] = basic::Fixed(lines[i], 86);
  e.BltnCount = static_cast<float>(lines.size());
}

// A blank row goes before the first line of each sender group, also before the first group, so
// rows 4 and 7 are empty.
TEST(BulletinPage, SendersApartByABlankLineWhileThereIsRoom) {
  Rig r;
  Rows(r, 25);
  qxto::Engine& e = r.eng();
  FillBulletins(r, {"K0AAA> BLN1 :Net tonight at 8", "K0AAA> BLN2 :Bring a radio", "W0BBB> BLNA :Hamfest Saturday"});
  // The flag is raised first, to show that displaying the page is what clears it.
  e.bltn.NewBltnFlag = -1;
  qxto::BulletinPage(*r.prog);
  EXPECT_EQ(e.PageCode, "BLTN");
  EXPECT_EQ(Line(r, 2), TitleRow(" BULLETINS OF GENERAL INTEREST  ", 47, " alt-E to ERASE, N for NTS "));
  EXPECT_EQ(Line(r, 4), "");
  EXPECT_EQ(Line(r, 5), "K0AAA> BLN1 :Net tonight at 8");
  EXPECT_EQ(Line(r, 6), "K0AAA> BLN2 :Bring a radio");
  EXPECT_EQ(Line(r, 7), "");
  EXPECT_EQ(Line(r, 8), "W0BBB> BLNA :Hamfest Saturday");
  EXPECT_EQ(Line(r, 24), "To exclude all BLTN groups except selected ones, use INPUT-MY-BLNgrps");
  EXPECT_EQ(Ink(r, 24, 1), 6);
  EXPECT_EQ(r.screen().Point(320, 8), 2) << "the band";
  EXPECT_EQ(e.bltn.NewBltnFlag, 0);
  // The page stores how many separators it used. The next display adds this number to the line
  // count to decide whether there is room for them.
  EXPECT_EQ(r.con().BulletinSeparators, 2);
  Picture(r, "bulletins");
}

// On 25 rows the separators are used only if the lines plus the stored number of separators come
// to 22 or fewer. While they are off the stored number is not renewed, so it stays at 2 even
// though this list would need only one.
TEST(BulletinPage, OnTwentyFiveRowsTheSeparatorsStayOffUntilTheListShrinks) {
  Rig r;
  Rows(r, 25);
  // One sender group: one separator, before the first line.
  std::vector<std::string> lines;
  // The calls differ in their fifth character and still form one group, so the grouping does not
  // look at the whole call.
  for (int i = 0; i < 21; ++i) lines.push_back("K0AA" + std::string(1, static_cast<char>('A' + i)) + "> BLN1 :b" + std::to_string(i));
  FillBulletins(r, lines);
  r.con().BulletinSeparators = 2;  // the display before had two
  qxto::BulletinPage(*r.prog);
  EXPECT_EQ(Line(r, 4), "K0AAA> BLN1 :b0") << "21 and 2 are more than 22: no separators";
  EXPECT_EQ(Line(r, 5), "K0AAB> BLN1 :b1");
  EXPECT_EQ(r.con().BulletinSeparators, 2);
  qxto::BulletinPage(*r.prog);
  EXPECT_EQ(Line(r, 4), "K0AAA> BLN1 :b0") << "still off";
  // 20 + 2 is 22, which fits, and the display then stores the real number, 1. With that number
  // even 21 lines would fit, which is why the earlier value matters.
  r.eng().BltnCount = 20;
  qxto::BulletinPage(*r.prog);
  EXPECT_EQ(Line(r, 4), "") << "20 and 2: on again";
  EXPECT_EQ(Line(r, 5), "K0AAA> BLN1 :b0");
  EXPECT_EQ(r.con().BulletinSeparators, 1);
  // With 43 rows they are always used.
  Rows(r, 43);
  r.eng().BltnCount = 21;
  // 21 + 5 is 26, well over the limit of 22, so this proves that the limit does not apply on 43
  // rows.
  r.con().BulletinSeparators = 5;
  qxto::BulletinPage(*r.prog);
  EXPECT_EQ(Line(r, 4), "");
  EXPECT_EQ(Line(r, 5), "K0AAA> BLN1 :b0");
}

// With groups set, the title names them and the band changes from colour 2 to 6. The larger
// edition leaves out the hint about N.
TEST(BulletinPage, GroupsAndTheLargeEdition) {
  for (const bool large : {false, true}) {
    Rig r(large);
    Rows(r, 25);
    r.eng().BltnGroups = "WX,ARES";
    FillBulletins(r, {"K0AAA>1WX    :Storm watch"});
    qxto::BulletinPage(*r.prog);
    EXPECT_EQ(Line(r, 2), TitleRow("BULLETINS ONLY TO WX,ARES", 47,
                                   large ? " alt-E to ERASE " : " alt-E to ERASE, N for NTS "));
    EXPECT_EQ(r.screen().Point(320, 8), 6) << "the band of group bulletins";
  }
}

// A count is stored as one character with code 32 + count. 41 therefore reads as 9 and 131 as 99;
// codes of 32 and below show a dot, and codes from 132 up show two stars.
TEST(HourRow, EachCellInThreeColumns) {
  struct Row {
    int code;
    std::string cell;
  };
  const Row rows[] = {
      {32, " . "}, {31, " . "}, {33, " 1 "}, {41, " 9 "}, {42, "10 "}, {131, "99 "},
      {132, "** "},  // 100 packets: three digits would shift every cell after it
      {159, "** "}, {255, "** "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    Rig r;
    // Where char is signed, a code of 128 or more is negative in the string. HourRow has to read
    // it as unsigned, or a busy hour such as 132 would show as a dot. The "!" after it is a count
    // of 1 and shows that the next cell keeps its place.
    r.eng().HeardHistory[1] = std::string(1, static_cast<char>(row.code)) + "!";
    std::string text;
    qxto::HourRow(*r.prog, 1, text, 2);
    EXPECT_EQ(text, row.cell + " 1 ");
  }
  Rig r;
  std::string text = "old";
  // A negative row gives an empty text and must also remove what the caller's string held before.
  qxto::HourRow(*r.prog, -1, text, 3);
  EXPECT_EQ(text, "");
}

// Heard counts: row 0 the hour labels, rows 1-3 stations (K0HF heard on
// HF, K0GW through a gateway), the query counter row.
void FillHeard(Rig& r) {
  qxto::Engine& e = r.eng();
  r.AddStation("K0ONE", 39.0, 94.5);
  r.AddStation("K0HF", 39.1, 94.5);
  r.AddStation("K0GW", 39.2, 94.5);
  // The first character of a path is its tag: h for HF, g for a gateway.
  e.HeardPath[2][0] = 'h';
  e.HeardPath[3][0] = 'g';
  std::string labels;
  // The labels use the same coding as the counts and run backwards from hour 18. Adding 24 keeps
  // the remainder from going negative: at i = 19 it gives 23. Hour 0 is coded as 32 and so appears
  // as a dot in the heading.
  for (int i = 0; i < 23; ++i) labels += static_cast<char>(32 + (18 - i + 24) % 24);
  e.HeardHistory[0] = labels;
  e.HeardHistory[1] = basic::Fixed("%  !", 23);   // 5, none, none, 1
  e.HeardHistory[2] = basic::Fixed("\x84\"", 23);  // 100 and more, 2
  e.HeardHistory[3] = basic::Fixed(" #", 23);
  // The queries are counted in a row beyond the stations, at the capacity plus 2. "$" is code 36,
  // which makes 4.
  e.HeardHistory[static_cast<size_t>(r.prog->edition.StationCapacity) + 2] = basic::Fixed("$", 23);
  e.TncIdCount = 3;
  e.UtcStamp = "251830z";
}

// A heard row: the cells given, then " ." up to 23 cells.
std::string Hours(const std::string& head, const std::string& cells) {
  std::string all = cells;
  while (all.size() < 69) all += " . ";
  // Ten columns of call and 23 cells of three make 79, so a row fits on the screen without
  // wrapping.
  return basic::RTrim(basic::Fixed(head, 10) + all);
}

// The query row takes row 6, so the stations follow from row 7 in table order. Hours without
// packets still take a full cell, which keeps the counts under their labels.
TEST(HeardPage, EveryStationPerHourWithTheQueriesFirst) {
  Rig r;
  Rows(r, 25);
  FillHeard(r);
  qxto::HeardListPage(*r.prog);
  EXPECT_EQ(r.eng().PageCode, "POH");
  EXPECT_EQ(Line(r, 2), TitleRow(" HEARD @251830z (per hr for last 23 hrs) ", 60, " Use F1 for HELP "));
  EXPECT_EQ(Line(r, 4), "Time(Hrs) 18 17 16 15 14 13 12 11 10  9  8  7  6  5  4  3  2  1  . 23 22 21 20");
  EXPECT_EQ(Line(r, 5), "--------- ----------------------------------------------------------------------");
  EXPECT_EQ(Line(r, 6), Hours("QUERIES", " 4 "));
  EXPECT_EQ(Line(r, 7), Hours("K0ONE", " 5  .  .  1 "));
  EXPECT_EQ(Line(r, 8), Hours("K0HF", "**  2 "));
  EXPECT_EQ(Line(r, 9), Hours("K0GW", " .  3 "));
  EXPECT_EQ(Line(r, 10), "");
  EXPECT_EQ(Line(r, 23), "                                                            ID's this Hour: 3");
  EXPECT_EQ(Line(r, 24), " Move cursor down and hit ENTER for more options.");
  Picture(r, "heard");
}

TEST(HeardPage, ASelectionListsTheStationsOnHfAGatewayOrPortOne) {
  Rig r;
  Rows(r, 25);
  FillHeard(r);
  r.AddStation("K0P1", 39.3, 94.5);
  r.eng().HeardPath[4][0] = '1';
  // Only paths tagged h, g or 1 are listed. K0ONE has none of these tags and is missing, the query
  // row is left out too, and the hits move up without gaps.
  qxto::HeardPage(*r.prog, "DoW");
  EXPECT_EQ(Line(r, 6).substr(0, 10), "K0HF      ");
  EXPECT_EQ(Line(r, 7).substr(0, 10), "K0GW      ");
  EXPECT_EQ(Line(r, 8).substr(0, 10), "K0P1      ");
  EXPECT_EQ(Line(r, 9), "");
}

// Paths: a station heard direct, one digipeated, one through a gateway
// whose call begins with a digit, and a row without a path.
void FillPaths(Rig& r) {
  qxto::Engine& e = r.eng();
  // The path width depends on the edition, so the rows are padded to the width that the program
  // itself uses.
  const int width = r.prog->edition.HeardPathWidth;
  r.AddStation("K0ONE", 39.0, 94.5);
  r.AddStation("W0TWO-9", 39.1, 94.5);
  r.AddStation("2E0ABC", 39.2, 94.5);
  r.AddStation("K0NONE", 39.3, 94.5);
  e.HeardPath[1] = basic::Fixed(" K0ONE>QXT874,WIDE2-2:", width);
  e.HeardPath[2] = basic::Fixed("*W0TWO-9>QXT874,K0DIG*,WIDE2-1:", width);
  e.HeardPath[3] = basic::Fixed("g2E0ABC>QXT874,TCPIP,GATE,WIDE2-1:", width);
  e.HeardPath[4] = basic::Space(width);
  // Slot 0 is the own row. Without a path it prints as an empty line, which leaves row 6 free for
  // the limit text in the tests below.
  e.HeardPath[0] = basic::Space(width);
}

// Each slot keeps its row even without a path, so a screen row still leads to the right station:
// slot n is on row 6 + n.
TEST(DigiPathPage, EveryPathOfOnePageWithTheLimitRuler) {
  Rig r;
  Rows(r, 25);
  FillPaths(r);
  r.eng().DigiPathLimit = 39;
  qxto::DigiPathPage(*r.prog);
  EXPECT_EQ(r.eng().PageCode, "POD");
  EXPECT_EQ(Line(r, 2), "   DIGI-PATH/Header.  Use JUST command to search.  alt-C to clear *'s");
  EXPECT_EQ(Line(r, 4), "* FROM      >TO..,DIGI-1,DIGI-2,DIGI-3*....:           |<= Memory truncated here");
  // Row 6 holds the own row (no path) under the limit text, column 58 on.
  EXPECT_EQ(Line(r, 6), std::string(57, ' ') + " <= CNTRL-FLTR-LMIT 39");
  EXPECT_EQ(Line(r, 7), "  K0ONE     >QXT874,WIDE2-2:");
  EXPECT_EQ(Line(r, 8), "* W0TWO-9   >QXT874,K0DIG*,WIDE2-1:");
  EXPECT_EQ(Line(r, 9), "g 2E0ABC    >QXT874,TCPIP,GATE,WIDE2-1:");
  EXPECT_EQ(Line(r, 10), "") << "no path: an empty line keeps the rows";
  EXPECT_EQ(Ink(r, 6, 60), 10) << "green inside 21..40";
  EXPECT_EQ(r.screen().Point(8 * 58, 10 * 14), 10) << "the ruler";
  EXPECT_EQ(Line(r, 24), " Move cursor down and hit ENTER for more options.");
  Picture(r, "digipaths");
}

// The text starts at column limit + 19, so 39 gives 58 and 53 gives 72. It gets shorter as it
// moves to the right: the long form at 45 would run to column 85. At 62 the start would be column
// 81, so the text goes on a line of its own.
TEST(DigiPathPage, TheLimitRulerByItsValue) {
  struct Row {
    float limit;
    int column;  // where the text starts; 0: after the last printed line
    std::string text;
    int colour;
  };
  const Row rows[] = {
      {39, 58, " <= CNTRL-FLTR-LMIT 39", 10},
      {20, 39, " <= CNTRL-FLTR-LMIT 20", 12},
      {45, 64, " <CFL 45", 12},
      {53, 72, " <CFL 53", 12},
      {54, 73, " 54", 12},
      {62, 0, " 62", 12},  // column 81 lies beyond the row
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.limit);
    Rig r;
    Rows(r, 25);
    FillPaths(r);
    r.eng().DigiPathLimit = row.limit;
    qxto::ShowDigiPaths(*r.prog, "");
    if (row.column > 0) {
      EXPECT_EQ(basic::RTrim(r.screen().TextAt(6, row.column, 80)), row.text);
      // The text begins with a blank, which has no ink, so the colour is read two columns further
      // on.
      EXPECT_EQ(Ink(r, 6, row.column + 2), row.colour);
    } else {
      EXPECT_EQ(Line(r, 11), row.text) << "below the last row printed";
    }
  }
}

// "G" is matched against the tag and not the text: K0DIG contains a G, but W0TWO-9 is not found.
// The case does not matter, since the stored tag is a small g. "H" covers the gateway for the same
// reason as the selection on the heard page.
TEST(DigiPathPage, SearchesByTextAndByTag) {
  struct Row {
    std::string search;
    std::vector<std::string> calls;
  };
  const Row rows[] = {
      {"WIDE2", {"K0ONE", "W0TWO-9", "2E0ABC"}},  // a call beginning with a digit is found too
      {"GATE", {"2E0ABC"}},
      {"K0DIG", {"W0TWO-9"}},
      {"*", {"W0TWO-9"}},
      {"G", {"2E0ABC"}},
      {"H", {"2E0ABC"}},  // HF, gateway or port 1
      {"NOWHERE", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.search);
    Rig r;
    Rows(r, 25);
    FillPaths(r);
    r.eng().DigiPathLimit = 39;  // its note stands right of the senders
    qxto::ShowDigiPaths(*r.prog, row.search);
    for (size_t i = 0; i < row.calls.size(); ++i)
      EXPECT_EQ(basic::RTrim(r.screen().TextAt(6 + static_cast<int>(i), 3, 10)), row.calls[i]);
    // The row after the last hit must be empty in the call columns, which catches a path listed by
    // mistake.
    EXPECT_EQ(basic::RTrim(r.screen().TextAt(6 + static_cast<int>(row.calls.size()), 3, 10)), "");
  }
}

// The ring uses slots 0 to 12. The index passed, 5, is the oldest line, so the rows show slots 5
// to 12 and then 0 to 4, with slot 4, the newest, on row 24.
TEST(ViewRawPackets, TheRingFromTheOldestLineWithTheNewestAboveTheBottomRow) {
  for (const std::string answer : {"D", "\r"}) {
    SCOPED_TRACE(answer);
    Rig r;
    Rows(r, 25);
    std::vector<std::string> ring(14);
    for (int i = 0; i < 13; ++i) ring[static_cast<size_t>(i)] = "K0S" + std::to_string(i) + ">QXT874:line " + std::to_string(i);
    // The key is queued before the call because the page reads its answer while it runs. D selects
    // data only, Enter does not.
    r.pf().input.PushKey(answer);
    r.eng().PageCode = " MP";
    qxto::ViewRawPackets(*r.prog, ring, 5);
    EXPECT_EQ(r.eng().PageCode, "VIEW");
    EXPECT_EQ(r.eng().rx.ViewDataOnly, answer == "D" ? -1 : 0);
    EXPECT_EQ(Line(r, 11), " *** LAST 12 packets in VIEW BUFFER:");
    for (int k = 0; k < 13; ++k) {
      const int i = (5 + k) % 13;
      EXPECT_EQ(Line(r, 12 + k), " K0S" + std::to_string(i) + ">QXT874:line " + std::to_string(i));
    }
    EXPECT_EQ(Line(r, 25), "");
    if (answer == "D") Picture(r, "view");
  }
}

TEST(ActivityLamp, OnlyOnTheRawPacketPage) {
  for (const std::string page : {"VIEW", "POS"}) {
    Rig r;
    Rows(r, 25);
    qxto::OpenPage(*r.prog, page, 2, 2);
    qxto::ActivityLamp(*r.prog, 11);
    // The pixel is the last one of row 22, at 22 * 14 - 1 = 307. On another page the lamp would
    // draw into that page's content, so nothing may change there.
    EXPECT_EQ(r.screen().Point(320, 22 * 14 - 1), page == "VIEW" ? 11 : 0) << page;
  }
}

// Weather stations at rows 2 and 4 (symbol code "_" at column 37).
void WeatherStations(Rig& r) {
  r.AddStation("K0ONE", 39.0, 94.5);
  r.AddStation("K0WX1", 39.1, 94.5, "/_");
  r.AddStation("K0TWO", 39.2, 94.5);
  r.AddStation("K0WX2", 39.3, 94.5, "/_");
}

// One rig serves all the steps because the walk continues from WxWatchRow. After the last weather
// station the row becomes -1 and the status field is cleared, and the next call begins again at
// row 2.
TEST(NextItem, WalksTheWeatherStationsAndStartsAgain) {
  Rig r;
  WeatherStations(r);
  struct Step {
    float row;
    std::string top;  // the top status field
  };
  const Step steps[] = {{2, "K0WX1    No WX reported"}, {4, "K0WX2    No WX reported"}, {-1, ""},
                        {2, "K0WX1    No WX reported"}};
  const int callRow = static_cast<int>(r.eng().TextRows) - 3;
  for (const Step& step : steps) {
    qxto::NextItem(*r.prog);
    EXPECT_EQ(r.eng().WxWatchRow, step.row);
    EXPECT_EQ(basic::RTrim(r.screen().TextAt(1, 12, 43)), step.top);
    if (step.row > 0) {
      // The label takes eight columns and the call six, so five-character calls are compared
      // together with the blank after them.
      EXPECT_EQ(r.screen().TextAt(callRow, 1, 14), " Cursr@ " + step.top.substr(0, 6)) << "shown at the cursor";
    }
    EXPECT_EQ(r.eng().HookedStation, -1);
  }
}

// In the smaller edition N has another use on the bulletin page and wherever READ is shown, so the
// weather walk must not move and the row stays at -1. LSL without the overlay walks as usual.
TEST(NextItem, TheRadiogramPagesOfQxtodosOnly) {
  struct Row {
    std::string page;
    bool large;
    float wantRow;
  };
  const Row rows[] = {
      {"BLTN", false, -1}, {"LSLREAD", false, -1}, {" MPREAD", false, -1},
      {"BLTN", true, 2},   {"LSLREAD", true, 2},   {"LSL", false, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.page + (row.large ? " QXTOmax" : ""));
    Rig r(row.large);
    WeatherStations(r);
    r.eng().PageCode = row.page;
    qxto::NextItem(*r.prog);
    EXPECT_EQ(r.eng().WxWatchRow, row.wantRow);
  }
}

// The own move number comes from the console state and the other one from the argument, which is
// also stored. The text is padded to 27 columns, 54 to 80, so nothing of a longer earlier text
// remains.
TEST(GameMoveLine, BothMoveNumbersInTheRightField) {
  Rig r;
  r.con().GameOwnMove = 3;
  qxto::GameMoveLine(*r.prog, 7);
  EXPECT_EQ(r.screen().TextAt(2, 54, 27), "My Move # 3    His # 7     ");
  EXPECT_EQ(Ink(r, 2, 54), 14);
  EXPECT_EQ(r.con().GameOtherMove, 7);
}

// Text as it might come off the air: a bell, a tab, cursor moves, a form
// feed and a carriage return.
const std::string kHostile = "ring\a tab\t up\x1e left\x1d ff\x0c cr\r end";
// Each control character becomes one blank, so the text keeps its length and the columns after it
// stay in place. The blank after each hex escape above is needed: in "\x1d ff" the letters would
// otherwise be read as more hex digits.
const std::string kShown = "ring  tab  up  left  ff  cr  end";

// Each entry fills one table, draws the page that shows it and names the row where the text must
// appear. A bell would be counted, and a cursor move, form feed or carriage return would put the
// rest of the text elsewhere.
TEST(ReceivedText, NoPageLetsItsControlCharactersAct) {
  struct Page {
    const char* name;
    void (*fill)(Rig&);
    void (*draw)(Rig&);
    int row;
    std::string want;
  };
  const Page pages[] = {
      {"log", [](Rig& r) { r.eng().LogBuffer[1] = basic::Fixed("K0ABC     251200 :" + kHostile, 80); r.eng().LogCount = 1; },
       [](Rig& r) { float end = 0; qxto::LogPageBody(*r.prog, end, 1); }, 7, "K0ABC     251200 :" + kShown},
      {"status", [](Rig& r) { r.eng().StatusList[1] = basic::Fixed("K0ABC     251200  >" + kHostile, 80); r.eng().StatusCount = 1; },
       [](Rig& r) { qxto::StatusPage(*r.prog); }, 7, "K0ABC     251200  >" + kShown},
      {"bulletins", [](Rig& r) { r.eng().BltnList[1] = basic::Fixed("K0ABC> BLN1 :" + kHostile, 86); r.eng().BltnCount = 1; },
       [](Rig& r) { qxto::BulletinPage(*r.prog); }, 5, "K0ABC> BLN1 :" + kShown},
      {"paths",
       [](Rig& r) {
         // The search text keeps the own row out of the list, so the hit stands on row 6. The
         // limit of 62 sends its note to the row below, away from the text compared.
         r.AddStation("K0ABC", 39, 94.5);
         r.eng().HeardPath[1] = basic::Fixed(" K0ABC>QXT874:" + kHostile, 50);
         r.eng().DigiPathLimit = 62;  // the limit's note on the next row
       },
       [](Rig& r) { qxto::ShowDigiPaths(*r.prog, "QXT874"); }, 6, "  K0ABC     >QXT874:" + kShown},
      {"positions", [](Rig& r) { r.AddStation("K0ABC", 39, 94.5); r.eng().StationLine.Edit(1, [](std::string& l) { l.replace(45, kHostile.size(), kHostile); }); },
       [](Rig& r) { qxto::PositionsListPage(*r.prog); }, 7, ""},
      {"messages", [](Rig& r) { r.eng().ReadList[1] = "K0ABC    :" + kHostile; r.eng().ReadCount = 1; },
       [](Rig& r) { float top = 0; qxto::ReadPage(*r.prog, top); }, 22, "Fm K0ABC    :" + kShown},
      {"one station", [](Rig& r) { r.eng().LogBuffer[1] = basic::Fixed("K0ABC     251200 :" + kHostile, 80); r.eng().LogCount = 1; },
       [](Rig& r) { qxto::ListFromStation(*r.prog, "K0ABC"); }, 6, "K0ABC     251200 :" + kShown},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.name);
    Rig r;
    Rows(r, 25);
    p.fill(r);
    // Takes any bells left from the preparation, so the count after drawing belongs to the page
    // alone.
    r.screen().TakeBells();
    p.draw(r);
    EXPECT_EQ(r.screen().TakeBells(), 0);
    if (!p.want.empty()) {
      EXPECT_EQ(Line(r, p.row), p.want);
    } else {
      // The station line holds the text from column 46 on, close to the right edge where row
      // numbers go, so only its first 20 characters are looked for, at any column.
      EXPECT_NE(r.screen().TextRow(p.row).find(kShown.substr(0, 20)), std::string::npos);
    }
  }
  {
    SCOPED_TRACE("raw packets");
    Rig r;
    Rows(r, 25);
    std::vector<std::string> ring(14);
    // With 0 as the oldest slot, slot 12 is the newest line and lands on row 24. The raw page puts
    // one blank before each packet.
    ring[12] = "K0ABC>QXT874:" + kHostile;
    r.pf().input.PushKey("\r");
    r.screen().TakeBells();
    qxto::ViewRawPackets(*r.prog, ring, 0);
    EXPECT_EQ(r.screen().TakeBells(), 0);
    EXPECT_EQ(Line(r, 24), " K0ABC>QXT874:" + kShown);
  }
}

}  // namespace
}  // namespace pagetest
