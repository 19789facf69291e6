// The list pages: the page range and its note, each page's title band and
// ruler, paging and scrolling with the marker, and each line command on
// the row under the marker, also after rows were killed, purged or
// overwritten; the single-line rewrite; the J menu's print output.
#include <gtest/gtest.h>

#include "console/listcursor.h"
#include "console/pages.h"
#include "engine/stations.h"
#include "engine/statustexts.h"
#include "tests/console_dispatch/rig.h"

namespace consoletest {
namespace {

namespace key = pc::key;

TEST(PageRange, TopsEndsAndThePageNote) {
  struct Row {
    float pageLength, top, count;
    float wantTop, wantEnd;
    std::string note;
  };
  const Row rows[] = {
      {34, 0, 100, 0, 34, "Pg 1 of 3"},
      {34, -34, 100, 68, 100, "Pg 3 of 3"},  // PgUp on the first page: the last page
      {34, 34, 100, 34, 68, "Pg 2 of 3"},
      {34, 136, 100, 0, 34, "Pg 1 of 3"},    // PgDn past the end: the first page
      {16, 0, 10, 0, 10, ""},                // one page: no note
      {16, 16, 40, 16, 32, "Pg 2 of 3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.top);
    Rig r;
    r.eng().PageLength = row.pageLength;
    qxto::OpenPage(*r.prog, "POS", 11, 3);
    float top = row.top, end = -1;
    qxto::PageRange(*r.prog, top, row.count, end);
    EXPECT_EQ(top, row.wantTop);
    EXPECT_EQ(end, row.wantEnd);
    EXPECT_EQ(basic::RTrim(r.Text(5, 70, 11)), row.note);
    EXPECT_EQ(r.screen().CursorRow(), 6);
  }
}

void Stations(Rig& r, int n) {
  for (int i = 1; i <= n; ++i) r.AddStation("K0S" + std::to_string(i), 38.5 + i * 0.01, 94.5);
}

TEST(ListPages, EachOpensWithItsBandRulerAndMarker) {
  struct Page {
    void (*open)(qxto::Program&);
    std::string code;
    int frame, band, rulerRow;
    float markerX;
  };
  const Page pages[] = {
      {qxto::PositionsListPage, "POS", 11, 3, 5, 75},
      {qxto::StatusListPage, "LSL", 2, 2, 5, 131},
      {qxto::HeardListPage, "POH", 4, 4, 5, 76},
      {qxto::DigiPathPage, "POD", 6, 6, 5, 76},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.code);
    Rig r;
    Stations(r, 3);
    p.open(*r.prog);
    EXPECT_EQ(r.eng().PageCode, p.code);
    const auto& px = r.screen().PagePixels(r.screen().ActivePage());
    EXPECT_EQ(px[2 * 640 + 2], p.frame) << "the frame";
    EXPECT_EQ(px[6 * 640 + 620], p.band) << "the band";
    EXPECT_EQ(r.Text(p.rulerRow, 1, 9), "---------");
    EXPECT_FLOAT_EQ(r.con().ListMarkerX, p.markerX);
    const int y = static_cast<int>(4.5f * r.eng().RowHeight);
    EXPECT_EQ(px[static_cast<size_t>(y * 640 + static_cast<int>(p.markerX) + 4)], 14) << "the marker at the ruler";
  }
}

TEST(ListPages, PositionsHeaderBandFollowsThePositionFilterAndJ) {
  Rig r;
  qxto::PositionsHeader(*r.prog);
  EXPECT_EQ(r.Text(2, 3, 40), " POSITIONS  (80 yard Pos filter is on)  ");
  EXPECT_EQ(r.Text(2, 52, 27), "Use J cmd for symbol groups");
  EXPECT_EQ(r.Text(4, 1, 18), "CALL/NAME @" + r.eng().UtcStamp);
  r.eng().PosFilter = -1;
  qxto::PositionsHeader(*r.prog);
  EXPECT_EQ(r.screen().PagePixels(0)[6 * 640 + 620], 4);
  EXPECT_EQ(r.Text(2, 3, 20), " PFilter=30 ft and a");
  r.con().LastKey = "J";
  qxto::PositionsHeader(*r.prog);
  EXPECT_EQ(r.screen().PagePixels(0)[6 * 640 + 620], 14);
}

// The marker walks down the page, turns it at the bottom and back at the
// top; Enter acts on the line under it.
TEST(ListPages, MarkerScrollsAndTurnsThePages) {
  Rig r;
  Stations(r, 50);  // 51 rows with the own station: two pages of 34
  qxto::PositionsListPage(*r.prog);
  for (int i = 0; i < 36; ++i) r.Press(Ext(key::kDown));
  EXPECT_EQ(r.con().PosPageTop, 34) << "past the last line: the next page";
  EXPECT_EQ(r.Text(6, 1, 6), "K0S34 ");
  r.Press(Ext(key::kDown));
  r.Press("\r", {"T"});
  EXPECT_EQ(r.Row(34)[9], 'T') << "the first line of the second page";
  r.Press(Ext(key::kUp));  // Enter moved the marker on by one; back on row 34
  r.Press(Ext(key::kUp));  // on the ruler
  r.Press(Ext(key::kUp));  // before the first line: the page before
  EXPECT_EQ(r.con().PosPageTop, 0);
  r.Press(Ext(key::kPgUp));  // PgUp on the first page: the last
  EXPECT_EQ(r.con().PosPageTop, 34);
}

// A list page with the marker on text row `row`.
void MarkerOnRow(Rig& r, int row) {
  r.con().ListCursorY = (static_cast<float>(row) - 0.5f) * r.eng().RowHeight;
  r.con().ListStep = 0;
}

// The positions page of the own station and `n` others, the marker on
// text row `row` (row 6 the own station, 7 + i station i + 1).
void PositionsWithMarker(Rig& r, int n, int row) {
  Stations(r, n);
  qxto::PositionsListPage(*r.prog);
  MarkerOnRow(r, row);
}

TEST(PositionCommands, FlagsToggleAndTheMarkerMovesOn) {
  Rig r;
  PositionsWithMarker(r, 5, 8);  // station 2
  r.Press("\r", {"T"});
  EXPECT_EQ(r.Row(2)[9], 'T');
  EXPECT_EQ(r.Text(8, 10, 1), "T") << "the line is printed again";
  EXPECT_FLOAT_EQ(r.con().ListCursorY, 8.5f * r.eng().RowHeight) << "on to the next line";
  MarkerOnRow(r, 8);
  r.Press("\r", {"T"});
  EXPECT_EQ(r.Row(2)[9], ' ') << "T twice: blank";
  for (const char* flag : {"A", "I", "R", "S", "W"}) {
    MarkerOnRow(r, 9);
    r.Press("\r", {flag});
    EXPECT_EQ(r.Row(3)[9], flag[0]);
  }
  EXPECT_EQ(r.eng().AlarmStation, -1);
}

TEST(PositionCommands, UplinkTogglesBetweenSentAndSaved) {
  Rig r;
  PositionsWithMarker(r, 2, 8);
  r.eng().StationLine[2][10] = '*';
  r.Press("\r", {"U"});
  EXPECT_EQ(r.Row(2)[10], '+');
  EXPECT_EQ(r.eng().StationSendCount[2], 8) << "sent soon, uplinks being on";
  MarkerOnRow(r, 8);
  r.Press("\r", {"U"});
  EXPECT_EQ(r.Row(2)[10], '*');
}

TEST(PositionCommands, DeleteKeepsTheFlagOfTheStationMovingIn) {
  Rig r;
  PositionsWithMarker(r, 4, 8);  // station 2
  r.eng().StationLine[3][9] = 'W';
  r.Press("\r", {"D"});
  EXPECT_EQ(r.eng().StationCount, 3);
  EXPECT_EQ(r.Row(2).substr(0, 5), "K0S3 ");
  EXPECT_EQ(r.Row(2)[9], 'W') << "not the deleted row's flag";
  EXPECT_EQ(r.Text(8, 1, 5), "K0S3 ") << "the page from the marker on, again";
  EXPECT_FLOAT_EQ(r.con().ListCursorY, 7.5f * r.eng().RowHeight) << "the marker stays on its row";
  // The row under the marker now names the station that moved in.
  r.Press("\r", {"T"});
  EXPECT_EQ(r.Row(2).substr(0, 5), "K0S3 ");
  EXPECT_EQ(r.Row(2)[9], 'T');
}

TEST(PositionCommands, TheOwnStationIsNotDeleted) {
  Rig r;
  PositionsWithMarker(r, 2, 6);
  r.Press("\r", {"D"});
  EXPECT_EQ(r.eng().StationCount, 2);
}

// Purge deletes from the marker's row down to row 1; an own object the
// operator keeps (marked killed) does not stop it.
TEST(PositionCommands, PurgeDeletesEveryRowUpToTheMarker) {
  Rig r;
  PositionsWithMarker(r, 6, 10);  // station 4
  r.eng().StationLine[2][10] = '+';  // an own object: KILL asks
  r.eng().StationLine[5][9] = 'R';
  r.Press("\r", {"P", "Y", "Y"});  // purge, sure, kill the object everywhere
  EXPECT_EQ(r.eng().StationCount, 3);
  EXPECT_EQ(r.Row(1).substr(0, 5), "K0S2 ");
  EXPECT_EQ(r.Row(1)[10], '_') << "kept, marked killed for the others";
  EXPECT_EQ(r.Row(2).substr(0, 5), "K0S5 ");
  EXPECT_EQ(r.Row(2)[9], 'R');
  EXPECT_EQ(r.Row(3).substr(0, 5), "K0S6 ");
  EXPECT_EQ(r.con().PosPageTop, 0);
  EXPECT_EQ(r.Text(6, 1, 8), "N0CALL-9") << "the page drawn again";
}

// The purged station's flag does not land on the station that takes its
// row number.
TEST(PositionCommands, PurgeWritesNoFlagBack) {
  Rig r;
  PositionsWithMarker(r, 6, 8);  // station 2
  r.eng().StationLine[2][9] = 'T';
  r.Press("\r", {"P", "Y"});
  EXPECT_EQ(r.eng().StationCount, 4);
  EXPECT_EQ(r.Row(2).substr(0, 5), "K0S4 ");
  EXPECT_EQ(r.Row(2)[9], ' ');
}

TEST(PositionCommands, PurgeNeedsYes) {
  Rig r;
  PositionsWithMarker(r, 3, 8);
  r.Press("\r", {"P", "N"});
  EXPECT_EQ(r.eng().StationCount, 3);
}

TEST(PositionCommands, EditHomeMoveAndAfterAnOverwrite) {
  {
    SCOPED_TRACE("Edit: the position entry and the object editor on the row");
    Rig r;
    PositionsWithMarker(r, 2, 8);
    const std::string before = r.Row(2).substr(18, 18);
    // The position and the object editor's answers kept, then confirmed.
    r.Press("\r", {"E", "\r", "\r", "\r", "\r", "\r", "\r", "\r", "Y"});
    EXPECT_EQ(r.map().proj.CursorPosText, before) << "a stored position keeps all its digits";
    EXPECT_EQ(r.Row(2).substr(18, 18), before);
    EXPECT_EQ(r.Row(2)[10], '+') << "an own object now";
  }
  {
    SCOPED_TRACE("HOME: centred on the station, the range clamped for its symbol");
    Rig r;
    PositionsWithMarker(r, 2, 8);
    r.eng().MapRange = 500;
    r.Press("\r", {Ext(key::kHome)});
    EXPECT_EQ(r.eng().PageCode, " MP");
    EXPECT_NEAR(r.eng().MapCenterLat, 38.52f, 1e-4);
    EXPECT_FLOAT_EQ(r.eng().MapRange, 64);
  }
  {
    SCOPED_TRACE("Move: hooked on the map");
    Rig r;
    PositionsWithMarker(r, 2, 7);
    r.Press("\r", {"M"});
    EXPECT_EQ(r.eng().PageCode, " MP");
    EXPECT_EQ(r.eng().HookedStation, 1);
  }
  {
    SCOPED_TRACE("a row overwritten since the page was drawn: the command acts on what is there");
    Rig r;
    Stations(r, 2);
    qxto::PositionsListPage(*r.prog);
    r.eng().StationLine[2] = basic::Fixed("W9NEW     @251300z3900.00N/09400.00W-new", 80);
    MarkerOnRow(r, 8);
    r.Press("\r", {"S"});
    EXPECT_EQ(r.Row(2).substr(0, 10), "W9NEW    S");
  }
}

TEST(PositionCommands, OnTheHeardAndPathPages) {
  Rig r;
  Stations(r, 3);
  qxto::HeardListPage(*r.prog);
  EXPECT_EQ(r.Text(6, 1, 7), "QUERIES");
  EXPECT_EQ(r.Text(7, 1, 5), "K0S1 ");
  MarkerOnRow(r, 7);
  r.Press("\r", {"A"});
  EXPECT_EQ(r.Row(1)[9], 'A');
  EXPECT_EQ(r.eng().PageCode, "POH");
  qxto::DigiPathPage(*r.prog);
  MarkerOnRow(r, 8);
  r.Press("\r", {"D"});
  EXPECT_EQ(r.eng().StationCount, 2);
  EXPECT_EQ(r.Row(2).substr(0, 5), "K0S3 ");
}

TEST(PositionCommands, EnterOnTheJustPageDoesNothing) {
  Rig r;
  PositionsWithMarker(r, 3, 8);
  r.Press("J", {"W"});  // the weather stations only: none but the own
  ASSERT_EQ(r.eng().PageCode, "POS-J");
  r.Press("\r", {"T"});
  EXPECT_EQ(r.Row(2)[9], ' ') << "the marker's row of the page before is not acted on";
}

TEST(PositionCommands, EnterOffTheListDoesNothing) {
  Rig r;
  PositionsWithMarker(r, 2, 5);  // the ruler
  // A station shown would have the map cursor put on it.
  const float lat = r.map().proj.CursorLat, lon = r.map().proj.CursorLon;
  r.Press("\r", {"T"});
  EXPECT_EQ(r.map().proj.CursorLat, lat) << "no station shown";
  EXPECT_EQ(r.map().proj.CursorLon, lon);
  MarkerOnRow(r, 20);  // below the last station
  r.Press("\r", {"T"});
  EXPECT_EQ(r.map().proj.CursorLat, lat);
  EXPECT_EQ(r.map().proj.CursorLon, lon);
}

void StatusLines(Rig& r) {
  auto& e = r.eng();
  for (const char* call : {"K0S1", "K0S2", "W0ZZZ"}) {
    qxto::AddStatusText(*r.prog, basic::Fixed(call, 9));
    e.StatusList.SetMid(static_cast<size_t>(e.StatusCount), 26, std::string("status of ") + call);
  }
}

// The status page of K0S1, K0S2 and W0ZZZ (no station row) after the own
// line, two stations in the table, the marker on text row `row`.
void StatusWithMarker(Rig& r, int row) {
  Stations(r, 2);
  StatusLines(r);
  qxto::StatusListPage(*r.prog);
  MarkerOnRow(r, row);
}

TEST(StatusCommands, DeleteSendCreateAndHome) {
  {
    SCOPED_TRACE("Delete: the line under the marker, the own line never");
    Rig r;
    StatusWithMarker(r, 7);  // status line 1, K0S1
    r.Press("\r", {"D"});
    EXPECT_EQ(r.eng().StatusCount, 2);
    EXPECT_EQ(r.eng().StatusList[1].substr(0, 4), "K0S2");
    EXPECT_EQ(r.Text(7, 1, 4), "K0S2");
    MarkerOnRow(r, 6);
    r.Press("\r", {"D"});
    EXPECT_EQ(r.eng().StatusCount, 2);
  }
  {
    SCOPED_TRACE("Send: a message to the station, hooked");
    Rig r;
    StatusWithMarker(r, 8);
    r.Press("\r", {"S", "\r", "hello\r"});
    EXPECT_EQ(r.eng().OutgoingQueue[1].substr(3, 9), "K0S2     ");
  }
  {
    SCOPED_TRACE("Create posit: a station that has none gets a row, hooked");
    Rig r;
    StatusWithMarker(r, 9);  // W0ZZZ
    r.Press("\r", {"C"});
    EXPECT_EQ(r.eng().StationCount, 3);
    EXPECT_EQ(r.Row(3).substr(0, 9), "W0ZZZ    ");
    EXPECT_EQ(r.eng().HookedStation, 3);
    EXPECT_EQ(r.eng().PageCode, " MP");
  }
  {
    SCOPED_TRACE("HOMEmap: centred on the station");
    Rig r;
    StatusWithMarker(r, 8);
    r.Press("\r", {"H"});
    EXPECT_NEAR(r.eng().MapCenterLat, 38.52f, 1e-4);
  }
  {
    SCOPED_TRACE("All packets: that station's log lines");
    Rig r;
    StatusWithMarker(r, 8);
    auto& e = r.eng();
    e.LogBuffer[1] = basic::Fixed("K0S2      251200 :first", 80);
    e.LogBuffer[2] = basic::Fixed("K0S1      251201 :other", 80);
    e.LogBuffer[3] = basic::Fixed("K0S2      251202 :second", 80);
    e.LogCount = 3;
    r.Press("\r", {"A"});
    EXPECT_EQ(r.eng().PageCode, "ALL");
    EXPECT_EQ(r.Text(2, 22, 31), "ONLY FROM THE STATION K0S2     ");
    EXPECT_EQ(basic::RTrim(r.Text(6, 1, 80)), "K0S2      251200 :first");
    EXPECT_EQ(basic::RTrim(r.Text(7, 1, 80)), "K0S2      251202 :second");
  }
}

// A find placed its line on a page: the marker goes there and the line's
// commands open.
TEST(ListPages, AFoundLineOpensItsCommands) {
  Rig r;
  Stations(r, 4);
  r.con().FindResult = 4;
  r.con().FindRow = 8;  // text row 9: station 3
  r.pf().input.PushKey("T");
  qxto::PositionsListPage(*r.prog);
  EXPECT_EQ(r.Row(3)[9], 'T');
}

TEST(ShowListLine, OnlyInsideThePageBody) {
  Rig r;
  Stations(r, 50);
  auto& e = r.eng();
  qxto::PositionsListPage(*r.prog);
  const std::string line = basic::Fixed("CHANGED", 80);
  struct Row {
    float station, top;
    int readLines;
    int row;  // where it lands, 0 nowhere
  };
  const Row rows[] = {
      {3, 0, 0, 9},
      {0, 0, 0, 6},
      {34, 0, 0, 40},   // the last body row, TextRows - 3
      {35, 0, 0, 0},    // below it
      {2, 3, 0, 0},     // above the first line shown: over the ruler
      {33, 0, 3, 0},    // where the message lines are
      {32, 0, 3, 38},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.station);
    qxto::PositionsListPage(*r.prog);
    e.CurrentStation = row.station;
    e.ReadCount = static_cast<float>(row.readLines);
    const std::string before = r.screen().TextDump();
    qxto::ShowListLine(*r.prog, line, " Pos", row.top);
    if (row.row == 0) {
      EXPECT_EQ(r.screen().TextDump(), before);
    } else {
      EXPECT_EQ(r.Text(row.row, 1, 7), "CHANGED");
    }
  }
  e.ReadCount = 0;
  // Its page not shown: the bottom field, in the kind's colour.
  qxto::StatusListPage(*r.prog);
  qxto::ShowListLine(*r.prog, line, " Pos");
  EXPECT_EQ(r.Text(static_cast<int>(e.TextRows) - 1, 1, 12), " Pos:CHANGED");
  r.Press("B");
  qxto::ShowListLine(*r.prog, basic::Fixed("K0S1     status", 80), " Bcn");
  EXPECT_EQ(r.Text(static_cast<int>(e.TextRows) - 1, 1, 10), " Bcn:K0S1 ");
  // The raw-packet view keeps its lines.
  r.Press("V");
  const std::string before = r.screen().TextDump();
  qxto::ShowListLine(*r.prog, line, " Pos");
  EXPECT_EQ(r.screen().TextDump(), before);
}

// J on the positions page lists the stations that pass; Print sends them
// to the printer or a text file in LOGS\, never over a file of the
// program's own.
TEST(ListSelect, PrintGoesToThePrinterOrALogsTextFile) {
  {
    SCOPED_TRACE("a file name");
    Rig r;
    Stations(r, 2);
    qxto::PositionsListPage(*r.prog);
    r.Press("J", {"P", "mylist\r", "U"});
    EXPECT_EQ(r.eng().PageCode, "POS-J");
    EXPECT_EQ(r.eng().FileName, "LOGS\\MYLIST.TXT");
    const std::string text = testsupport::ReadHostFile(r.hp.ProgramPath("LOGS/MYLIST.TXT"));
    EXPECT_NE(text.find("K0S1"), std::string::npos) << text;
  }
  {
    SCOPED_TRACE("LPT1, the default, is the printer");
    testsupport::TempDir out;
    const auto printed = out.Path() / "printer.txt";
    Rig r(false, false);
    r.pf().settings.printer = printed.string();
    r.pf().printer = pc::MakePrinter(r.pf().settings);
    qxto::Startup(*r.prog, "/N");
    Stations(r, 2);
    r.eng().StationLine[1] = basic::Fixed("K0S1     @251200z3851.00N/09430.00W-bell\x07" "esc\x1B" "end", 80);
    qxto::PositionsListPage(*r.prog);
    r.Press("J", {"P", "\r", "U"});
    const std::string text = testsupport::ReadHostFile(printed);
    EXPECT_NE(text.find("K0S1"), std::string::npos) << text;
    EXPECT_NE(text.find("bell esc end"), std::string::npos) << "no control bytes reach the printer";
    EXPECT_EQ(text.find('\x1B'), std::string::npos);
  }
  {
    SCOPED_TRACE("a file of the program's own is refused");
    Rig r;
    Stations(r, 2);
    const std::string backup = testsupport::ReadHostFile(r.hp.ProgramPath("BAKS/README.TXT"));
    qxto::PositionsListPage(*r.prog);
    r.Press("J", {"P", "..\\BAKS\\README\r"});  // then no answer: the note stays
    EXPECT_EQ(r.eng().FileName, "O");
    EXPECT_EQ(testsupport::ReadHostFile(r.hp.ProgramPath("BAKS/README.TXT")), backup);
    EXPECT_NE(r.screen().TextRow(static_cast<int>(r.eng().TextRows) - 1).find("Can't print to"), std::string::npos);
  }
}

TEST(ListSelect, FiltersAndTheDigiPathSearch) {
  struct Row {
    std::string answer, filter;
  };
  const Row rows[] = {{"O", "obj"}, {"S", "spcl"}, {"A", "DoA"}, {"D", "DoD"}, {"L", "DoL"}, {"M", "DoM"},
                      {"W", "DoW"}, {"N", "DoN"}, {"H", "DoH"}, {"V", "DoV"}, {"U", "DoT"}, {"G", "DoT"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.answer);
    Rig r;
    float redraw = 0;
    std::string filter = "DoT";
    r.pf().input.PushKey(row.answer);
    qxto::ListSelectMenu(*r.prog, redraw, filter);
    EXPECT_EQ(filter, row.filter);
    EXPECT_EQ(redraw, -1) << "on the map: drawn again with the filter";
  }
  Rig r;
  float redraw = 0;
  std::string filter;
  r.pf().input.PushKey("I");
  qxto::ListSelectMenu(*r.prog, redraw, filter);
  EXPECT_EQ(r.con().LastKey, "*") << "Icon: every station drawn";
  Rig max(true);
  filter.clear();
  max.pf().input.PushKey("G");
  qxto::ListSelectMenu(*max.prog, redraw, filter);
  EXPECT_EQ(filter, "DoG");
  // On the path page J searches.
  qxto::DigiPathPage(*r.prog);
  r.pf().input.PushText("wide\r");
  qxto::ListSelectMenu(*r.prog, redraw, filter);
  EXPECT_EQ(redraw, 0);
  EXPECT_EQ(r.eng().PageCode, "POD");
}

}  // namespace
}  // namespace consoletest
