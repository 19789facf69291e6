/*
 * Exercises the station table and the parsers that read its 80-column lines. A station is one row
 * number shared by several parallel arrays, so adding, overwriting and deleting must shift all of
 * them together; the helpers here write the call into the records and later compare them with the
 * line. FindStation and AddStation report through CurrentStation, which the tests read straight
 * after the call. The tick tests set engine fields and run PeriodicTick once or more, and the
 * parser tests build lines column by column.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "basic/basic.h"
#include "engine/program.h"
#include "engine/stations.h"
#include "fixture.h"

namespace qxto {
namespace {

using test::StationFixture;

// Padded to 9 because the lookup compares full-width calls. The number straight after the "K" lets
// a row's origin be read back from its call.
std::string Call(int i) { return basic::Fixed("K" + std::to_string(i) + "ABC", 9); }

// Fills rows 1..n with distinct calls and per-row records that name their call.
void Fill(Program& prog, int n) {
  for (int i = 1; i <= n; ++i) {
    AddStation(prog, Call(i));
    // AddStation leaves the new row in CurrentStation, so this has to be read before another
    // lookup changes it.
    int r = static_cast<int>(prog.eng.CurrentStation);
    prog.eng.HeardPath[r] = basic::Fixed("*" + Call(i), prog.edition.HeardPathWidth);
    // The first character runs from 33 to 122 and is thus never a blank, and "hist" fills the next
    // four, which puts the call at offset 5.
    prog.eng.HeardHistory[r] = basic::Fixed(basic::Chr(33 + i % 90) + "hist" + Call(i), 23);
    prog.eng.StationNextSend[r] = static_cast<basic::Single>(i);
    prog.eng.StationSendCount[r] = static_cast<basic::Integer>(i);
  }
}

// Compares the records of each row with the call in its line, so a shift that misses one of the
// arrays shows up as a mismatch.
void ExpectRecordsFollowLines(const Program& prog) {
  const Engine& e = prog.eng;
  for (int r = 1; r <= static_cast<int>(e.StationCount); ++r) {
    std::string call = e.StationLine[r].substr(0, 9);
    // Rows added after Fill have no "*" here. They must be skipped before the conversion below,
    // since stoi would throw on "EW1" from "NEW1".
    if (e.HeardPath[r].substr(0, 1) != "*") continue;  // a fresh row
    int i = std::stoi(call.substr(1));
    EXPECT_EQ(e.HeardPath[r].substr(1, 9), call) << "row " << r;
    EXPECT_EQ(e.HeardHistory[r].substr(5, 9), call) << "row " << r;
    EXPECT_EQ(e.StationNextSend[r], i) << "row " << r;
    EXPECT_EQ(e.StationSendCount[r], i) << "row " << r;
  }
}

TEST(StationTable, FindAndAdd) {
  StationFixture f;
  Program& p = f.prog;
  // Set before the station is added, because the new line takes its time from this stamp.
  p.eng.UtcStamp = "251230z";
  FindStation(p, "OWN1CALL ");
  EXPECT_EQ(p.eng.CurrentStation, 0);
  FindStation(p, "OWN1CALL");  // shorter than 9: nothing
  // A failed lookup resets CurrentStation to -1 rather than leaving the earlier row 0.
  EXPECT_EQ(p.eng.CurrentStation, -1);

  AddStation(p, "N0CALL-9 ");
  EXPECT_EQ(p.eng.CurrentStation, 1);
  EXPECT_EQ(p.eng.StationCount, 1);
  EXPECT_EQ(p.eng.NewStationFlag, -1);
  // Call in columns 1-9, type in 11, time in 12-18, latitude in 19-26, longitude in 28-36; the two
  // symbol characters stand in 27 and 37.
  EXPECT_EQ(p.eng.StationLine[1], basic::Fixed("N0CALL-9  @251230z0000.00N/00000.00W/", 80));
  EXPECT_EQ(p.eng.HeardPath[1], std::string(50, ' '));
  EXPECT_EQ(p.eng.HeardHistory[1], std::string(23, ' '));
  EXPECT_EQ(p.eng.StationNextSend[1], 0);
  EXPECT_EQ(p.eng.StationSendCount[1], 8);
  FindStation(p, "N0CALL-9 ");
  EXPECT_EQ(p.eng.CurrentStation, 1);
  FindStation(p, "N0CALL-8 ");
  EXPECT_EQ(p.eng.CurrentStation, -1);
}

TEST(StationTable, FullTableOverwritesOldestAndRecordsMoveWithTheirLine) {
  StationFixture f;
  Program& p = f.prog;
  ASSERT_EQ(p.pf.screen.SetMode(9), 0);
  p.eng.TextRows = 25;
  Fill(p, 100);
  ASSERT_EQ(p.eng.StationCount, 100);
  EXPECT_EQ(p.eng.FullNoticeShown, 0);
  // Set after Fill, so that the one overwrite below is what cuts it, by 3 percent from 39 to
  // 37.83.
  p.eng.DigiPathLimit = 39;

  AddStation(p, "NEW1     ");
  EXPECT_EQ(p.eng.StationCount, 100);
  // The new station takes the last row, not the row of the one it displaced: the rows in between
  // move down to keep the table in order of age.
  EXPECT_EQ(p.eng.CurrentStation, 100);
  EXPECT_EQ(p.eng.StationLine[100].substr(0, 9), "NEW1     ");
  EXPECT_EQ(p.eng.HeardPath[100], std::string(50, ' '));
  EXPECT_EQ(p.eng.HeardHistory[100], std::string(23, ' '));
  EXPECT_EQ(p.eng.StationNextSend[100], 0);
  EXPECT_EQ(p.eng.StationSendCount[100], 8);
  FindStation(p, Call(1));
  EXPECT_EQ(p.eng.CurrentStation, -1);  // the oldest is gone
  FindStation(p, Call(2));
  EXPECT_GT(p.eng.CurrentStation, 0);  // kept, whether moved back or not
  ExpectRecordsFollowLines(p);
  EXPECT_FLOAT_EQ(p.eng.DigiPathLimit, 39 * 0.97f);
  EXPECT_EQ(p.eng.FullNoticeShown, -1);
  EXPECT_EQ(basic::RTrim(p.pf.screen.TextAt(20, 2, 78)),
            "QXTOdos arrays full (100).  Will now overwrite old stns.  Use QXTOmax.EXE for");
  EXPECT_EQ(basic::RTrim(p.pf.screen.TextAt(21, 2, 78)),
            " more (300), and better routine 24/7 monitoring.  Use  QXTOdos for DF and NTS.");
  // Shown once a run.
  p.pf.screen.Cls();
  AddStation(p, "NEW2     ");
  EXPECT_EQ(basic::Trim(p.pf.screen.TextAt(20, 2, 78)), "");

  // Every further overwrite keeps records with their lines, too.
  for (int i = 0; i < 30; ++i) AddStation(p, basic::Fixed("X" + std::to_string(i), 9));
  EXPECT_EQ(p.eng.StationCount, 100);
  ExpectRecordsFollowLines(p);
}

TEST(StationTable, FlaggedNextOldestMovesToTheEndWithItsRecords) {
  StationFixture f;
  Program& p = f.prog;
  Fill(p, 100);
  // Column 10 of the second oldest row is the flag that saves it from being next in line for
  // overwriting.
  p.eng.StationLine.SetMid(2, 10, "T");
  AddStation(p, "NEW1     ");
  EXPECT_EQ(p.eng.StationCount, 100);
  // K1 is dropped, the flagged K2 goes from row 2 to 99, K3 comes down from 3 to 1, and the new
  // call takes row 100.
  EXPECT_EQ(p.eng.StationLine[99].substr(0, 9), Call(2));
  EXPECT_EQ(p.eng.StationLine[100].substr(0, 9), "NEW1     ");
  EXPECT_EQ(p.eng.StationLine[1].substr(0, 9), Call(3));
  ExpectRecordsFollowLines(p);
}

TEST(StationTable, FullTableDigiPathLimit) {
  // The cut applies inside a range: 23 becomes 22.31 and 39 becomes 37.83, while 22 and 41 lie
  // outside and stay.
  struct Row { basic::Single before, after; } rows[] = {{39, 39 * 0.97f}, {41, 41}, {22, 22}, {23, 23 * 0.97f}};
  for (auto row : rows) {
    StationFixture f;
    Fill(f.prog, 100);
    f.prog.eng.DigiPathLimit = row.before;
    AddStation(f.prog, "NEW1     ");
    EXPECT_FLOAT_EQ(f.prog.eng.DigiPathLimit, row.after) << row.before;
  }
}

TEST(StationTable, KillAdjustsEveryKeptRow) {
  // Ten stations; row 5 is deleted. Refs below stay, above move down,
  // equal become none (the object cycle keeps its place in the search).
  // The hooked station stays hooked when another row goes.
  struct Case { basic::Single before, after; } cases[] = {{-1, -1}, {0, 0}, {3, 3}, {5, -1}, {6, 5}, {10, 9}};
  for (auto c : cases) {
    StationFixture f;
    Program& p = f.prog;
    Fill(p, 10);
    Engine& e = p.eng;
    // All of these hold row numbers, with -1 for none. A new field of that kind needs the same
    // adjustment on a kill, or it would point at the neighbour of its station.
    e.WxWatchRow = e.LinkTo = e.LinkFrom = e.AlarmStation = e.LastAlarmed = e.PendingRow = e.DecodedRow =
        e.NmeaLine2Row = e.HookedStation = c.before;
    KillStation(p, 5);
    EXPECT_EQ(e.StationCount, 9);
    for (basic::Single v : {e.HookedStation, e.WxWatchRow, e.LinkTo, e.LinkFrom, e.AlarmStation, e.LastAlarmed,
                            e.PendingRow, e.DecodedRow, e.NmeaLine2Row})
      EXPECT_EQ(v, c.after) << "before " << c.before;
    EXPECT_EQ(e.StationLine[5].substr(0, 9), Call(6));
    EXPECT_EQ(e.StationLine[9].substr(0, 9), Call(10));
    ExpectRecordsFollowLines(p);
  }
  // Here the deleted row itself gives 4, the row before the gap, instead of -1. A position above
  // it moves down as usual, 7 to 6.
  struct Cycle { basic::Single before, after; } cycles[] = {{0, 0}, {1, 1}, {4, 4}, {5, 4}, {7, 6}};
  for (auto c : cycles) {
    StationFixture f;
    Fill(f.prog, 10);
    f.prog.eng.ObjectCycleRow = c.before;
    KillStation(f.prog, 5);
    EXPECT_EQ(f.prog.eng.ObjectCycleRow, c.after) << c.before;
  }
}

TEST(StationTable, KillOutOfRangeChangesNothing) {
  StationFixture f;
  Fill(f.prog, 3);
  for (int row : {0, -1, 4, 1000}) KillStation(f.prog, row);
  EXPECT_EQ(f.prog.eng.StationCount, 3);
  // Unlike 1000, this number is accepted and deletes the oldest station: K1 goes and K2 becomes
  // row 1.
  KillStation(f.prog, 999);
  EXPECT_EQ(f.prog.eng.StationCount, 2);
  EXPECT_EQ(f.prog.eng.StationLine[1].substr(0, 9), Call(2));
}

TEST(StationTable, KillOwnObjectWithoutYesDeletesIt) {
  StationFixture f;
  Fill(f.prog, 3);
  // Column 11 is the type column, where a newly added station has "@"; the "+" turns the row into
  // an object of the own station.
  f.prog.eng.StationLine.SetMid(2, 11, "+");
  KillStation(f.prog, 2);  // no key arrives: the answer is not "Y"
  EXPECT_EQ(f.prog.eng.StationCount, 2);
  EXPECT_EQ(f.prog.eng.StationLine[2].substr(0, 9), Call(3));
}

TEST(PeriodicTick, HeardHistoryRollsOverAnHour) {
  StationFixture f;
  Program& p = f.prog;
  Fill(p, 2);
  // The hour is taken from the third and fourth characters, here 14.
  p.eng.LocalStamp = "251405";
  // These characters are 45 down to 33, which is hours 13 to 1 with 32 added, newest first.
  p.eng.HeardHistory[0] = basic::Fixed("-,+*)('&%$#\"!", 23);
  p.eng.HeardHistory[1] = "ABCDEFGHIJKLMNOPQRSTUVW";
  // This row lies beyond the station rows and must roll along with them.
  int queries = static_cast<int>(p.edition.StationCapacity) + 2;
  p.eng.HeardHistory[queries] = basic::Fixed("Q", 23);
  PeriodicTick(p);
  // Row 0 gets the current hour as a character, 14 + 32 = 46 or ".", where the other rows get a
  // blank in front.
  EXPECT_EQ(p.eng.HeardHistory[0].substr(0, 2), std::string(1, char(14 + 32)) + "-");
  EXPECT_EQ(p.eng.HeardHistory[1], " ABCDEFGHIJKLMNOPQRSTUV");  // the oldest hour drops off
  EXPECT_EQ(p.eng.HeardHistory[queries], basic::Fixed(" Q", 23));
  EXPECT_EQ(p.eng.HeardHistory[50], std::string(23, ' '));
  EXPECT_EQ(p.eng.TncIdCount, 0);
}

TEST(PeriodicTick, DigiPathLimitRelaxes) {
  // The limit climbs by 1 a tick between 20 and 39, as in 21 to 22, and does not move at 20, 39 or
  // 40. This slowly undoes the cut made when a full table is overwritten.
  struct Row { basic::Single before, after; } rows[] = {{39, 39}, {30, 31}, {40, 40}, {20, 20}, {21, 22}};
  for (auto row : rows) {
    StationFixture f;
    f.prog.eng.DigiPathLimit = row.before;
    PeriodicTick(f.prog);
    EXPECT_EQ(f.prog.eng.DigiPathLimit, row.after) << row.before;
  }
}

TEST(PeriodicTick, BeamHeadingExpiresAcrossMidnight) {
  StationFixture f;  // the virtual clock starts at midnight
  Program& p = f.prog;
  auto* clock = dynamic_cast<pc::VirtualClock*>(p.pf.clock.get());
  ASSERT_NE(clock, nullptr);
  // Set 1.5 h before midnight: kept.
  double now = clock->Timer();
  // With the clock at 0 this gives 81000, a time of day later than now, so a plain subtraction
  // would yield a negative age.
  p.eng.DfBeamTime = static_cast<basic::Single>(std::fmod(now + 86400 - 5400, 86400));
  basic::Single beam = p.eng.DfBeamTime;
  PeriodicTick(p);
  EXPECT_EQ(p.eng.DfBeamTime, beam);
  // 2.5 h old across midnight: cancelled.
  p.eng.DfBeamTime = static_cast<basic::Single>(std::fmod(now + 86400 - 9000, 86400));
  PeriodicTick(p);
  EXPECT_EQ(p.eng.DfBeamTime, 0);
  // The notice goes into the comment area from column 38, over what stood there.
  EXPECT_EQ(p.eng.StationLine[0].substr(37, 35), "Beam heading canceled after 2 hours");
  EXPECT_EQ(p.eng.StationLine[0].size(), 80u);
  // The stamp is later than the time of day, so a day is added: 100 + 86400 - 86000 = 500.
  EXPECT_DOUBLE_EQ(TimerAge(100, 86000), 500);
  EXPECT_DOUBLE_EQ(TimerAge(500, 100), 400);
}

TEST(PeriodicTick, TickLinesInTheTrafficList) {
  StationFixture f;
  Program& p = f.prog;
  auto& list = p.map.TrafficList;
  p.map.TrafficIndex = 0;
  PeriodicTick(p);
  EXPECT_EQ(p.map.TrafficIndex, 1);
  EXPECT_EQ(list[1].substr(0, 12), "TIME * TICK:");
  PeriodicTick(p);
  EXPECT_EQ(p.map.TrafficIndex, 2);
  PeriodicTick(p);  // the third in a row overwrites the second
  EXPECT_EQ(p.map.TrafficIndex, 2);
  // Blank proves that the third tick did not spill into a new line.
  EXPECT_EQ(list[3], std::string(80, ' '));
  // A traffic line in between lets the ticks advance again.
  p.map.TrafficIndex = 3;
  list[3] = basic::Fixed("N0CALL>K1ABC:hello", 80);
  PeriodicTick(p);
  EXPECT_EQ(p.map.TrafficIndex, 4);
  // Past the end the marker wraps to 1.
  p.map.TrafficIndex = p.edition.MsgCapacity;
  // The line at the index is not a tick, so the marker has to advance, and from the last slot that
  // means going to 1, not 0.
  list[static_cast<size_t>(p.edition.MsgCapacity)] = std::string(80, ' ');
  PeriodicTick(p);
  EXPECT_EQ(p.map.TrafficIndex, 1);
}

TEST(ParseStationPos, Positions) {
  // West and north are positive, so S and E turn the sign, in either letter case. Blank digits
  // count as zero: "4903.5 N" is 49 + 3.5 / 60.
  struct Row {
    const char* lat;  // columns 19-26
    const char* lon;  // columns 28-36
    double wantLat, wantLon;
  } rows[] = {
      {"4903.50N", "07201.75W", 49 + 3.5 / 60, 72 + 1.75 / 60},
      {"3352.12S", "15112.34E", -(33 + 52.12 / 60), -(151 + 12.34 / 60)},
      {"3352.12s", "15112.34e", -(33 + 52.12 / 60), -(151 + 12.34 / 60)},
      {"49  .  N", "072  .  W", 49, 72},
      {"4903.5 N", "07201.7 W", 49 + 3.5 / 60, 72 + 1.7 / 60},
      {"0000.00N", "00000.00W", 0, 0},
  };
  for (const auto& r : rows) {
    // Padding to 18 puts the latitude in column 19. The backslash lands in 27 and the underscore
    // in 37, and the two together form the symbol.
    std::string line = basic::Fixed("K1ABC     !251230z", 18) + r.lat + "\\" + r.lon + "_";
    StationPos p = ParseStationPos(basic::Fixed(line, 80));
    EXPECT_EQ(p.type, '!');
    EXPECT_EQ(p.symbol, "\\_");
    EXPECT_NEAR(p.lat, r.wantLat, 1e-5) << r.lat;
    EXPECT_NEAR(p.lon, r.wantLon, 1e-5) << r.lon;
  }
  // A line too short for its fields must give zeros and blanks instead of failing.
  StationPos empty = ParseStationPos("");
  EXPECT_EQ(empty.lat, 0);
  EXPECT_EQ(empty.symbol, "  ");
}

// Rows of plain digits are read digit by digit, any other row field by field
// through VAL: both give the same doubles as the sums of VAL's fields.
TEST(ParseStationPos, PlainDigitsReadAsValReadsThem) {
  auto val = [](const std::string& line, int start, int length) { return basic::Val(basic::Mid(line, start, length)); };
  const char kChars[] = "0123456789012345678901234567890123456789 .";
  for (int n = 0; n < 20000; ++n) {
    std::string line = basic::Fixed("K1ABC     !251230z", 18);
    // Modulo 40 picks digits alone; each fifth line uses 42 and so may also pick the blank or the
    // point at the end of the set.
    for (int i = 0; i < 18; ++i) line += kChars[(n * 31 + i * 17 + n / 7 * i) % (n % 5 == 0 ? 42 : 40)];
    // From here the fixed columns are put back over the digits. Each 97th line gets a digit for
    // the latitude's point, which takes it off the plain layout.
    line[22] = n % 97 == 0 ? '5' : '.';
    line[25] = n % 2 ? 'N' : 'S';
    line[26] = '/';
    line[32] = '.';
    line[35] = n % 3 ? 'W' : 'E';
    // Puts an arbitrary byte, possibly a control or high character, into one of the 18 position
    // columns.
    if (n % 13 == 0) line[static_cast<size_t>(18 + n % 18)] = static_cast<char>(n * 37 % 256);
    // Cuts the line to 19 to 35 characters, so that the longitude's hemisphere letter in column 36
    // is missing and other fields may be too.
    if (n % 11 == 0) line.resize(static_cast<size_t>(19 + n % 17));
    const StationPos p = ParseStationPos(line);
    // Tens of minutes are read apart from the rest, so a blank units digit does not shift them: a
    // 4 there still counts as 40.
    double lat = val(line, 19, 2) + (val(line, 21, 1) * 10 + val(line, 22, 4)) / 60;
    if (basic::UCase(basic::Mid(line, 26, 1)) == "S") lat = -lat;
    double lon = val(line, 28, 3) + (val(line, 31, 1) * 10 + val(line, 32, 4)) / 60;
    if (basic::UCase(basic::Mid(line, 36, 1)) == "E") lon = -lon;
    // Comparing bytes demands the same rounding and also tells -0.0 from 0.0, which == would not;
    // a zero latitude with "S" gives -0.0.
    ASSERT_EQ(std::memcmp(&p.lat, &lat, sizeof lat), 0) << line;
    ASSERT_EQ(std::memcmp(&p.lon, &lon, sizeof lon), 0) << line;
  }
}

TEST(ParseExtension, CourseSpeedAndExtensions) {
  StationFixture f;
  // The extension fills columns 38-44 and a separator 45, hence a comment from 46, or from 38
  // without one. "0901004" reads four speed digits, 1004, but its text keeps the last three. With
  // the "_" symbol the speed is the 025 after "g", not the 010.
  struct Row {
    const char* from38;
    char code;
    float course, speed;
    const char *courseText, *speedText, *phg;
    int commentColumn;
  } rows[] = {
      {"PHG5130/hello", '/', 0, 0, "000", "000", "PHG5130", 46},
      {"DFS2360", '/', 0, 0, "000", "000", "DFS2360", 46},
      {"090/045/comment", '>', 90, 45, "090", "045", "PHG3020", 46},
      {"090@045", '>', 90, 45, "090", "045", "PHG3020", 46},
      {"0901004", '>', 90, 1004, "090", "004", "PHG3020", 46},
      {"%%%/045", '>', 0, 45, "000", "045", "PHG3020", 46},
      {"270/010g025t072", '_', 270, 25, "270", "025", "PHG3020", 46},
      {"just a comment", '-', 0, 0, "000", "000", "PHG5130", 38},
  };
  for (const auto& r : rows) {
    std::string line = basic::Fixed("K1ABC     !251230z4903.50N/07201.75W", 36) + r.code + r.from38;
    std::string symbol = std::string("/") + r.code;
    StationExtension x = ParseExtension(f.prog, basic::Fixed(line, 80), symbol);
    EXPECT_EQ(x.course, r.course) << r.from38;
    EXPECT_EQ(x.speed, r.speed) << r.from38;
    EXPECT_EQ(x.courseText, r.courseText) << r.from38;
    EXPECT_EQ(x.speedText, r.speedText) << r.from38;
    EXPECT_EQ(x.phgText, r.phg) << r.from38;
    EXPECT_EQ(x.commentColumn, r.commentColumn) << r.from38;
  }
  f.prog.eng.WarMode = -1;
  std::string moving = basic::Fixed("K1ABC     !251230z4903.50N/07201.75W>090/045", 80);
  // The line gives no PHG of its own, so a default is used, and WarMode changes the one for a
  // moving station from PHG3020.
  EXPECT_EQ(ParseExtension(f.prog, moving, "/>").phgText, "PHG2210");
  std::string df = basic::Fixed("K1ABC     !251230z4903.50N\\07201.75W\\DFS2360/123/456 more text", 80);
  StationExtension x = ParseExtension(f.prog, df, "\\\\");
  // The bearing is read from columns 46-48 and the next group from 50-52, just behind the DFS
  // field and its slash.
  EXPECT_EQ(x.bearingText, "123");
  EXPECT_EQ(x.nrqText, "456");
}

}  // namespace
}  // namespace qxto

namespace qxto {
namespace {

TEST(StationTable, LargeEditionAliasInHeardPathAndOneLineNotice) {
  test::StationFixture f(LargeEdition());
  Program& p = f.prog;
  ASSERT_EQ(p.pf.screen.SetMode(9), 0);
  p.eng.TextRows = 25;
  p.max.AliasesOn = -1;
  // The key is the call padded to 9, so a lookup with the bare call would find no alias.
  p.max.LookupAlias = [](Program&, const std::string& call) { return call == "K1ABC    " ? "JOHN" : ""; };
  AddStation(p, "K1ABC    ");
  // Two blanks, the 9-column call and one more blank put the alias in column 13.
  EXPECT_EQ(p.eng.HeardPath[1], basic::Fixed("  K1ABC     JOHN", 60));
  // With K1ABC this makes 271 stations for 270 rows, so exactly one overwrite takes place and
  // triggers the notice.
  for (int i = 2; i <= 271; ++i) AddStation(p, basic::Fixed("X" + std::to_string(i), 9));
  EXPECT_EQ(p.eng.StationCount, 270);
  EXPECT_EQ(p.eng.FullNoticeShown, -1);
  EXPECT_EQ(p.pf.screen.TextAt(22, 2, 78),
            "Arrays full.  Beginning to overwrite old stns.  Use QXTOmax.EXE for more room.");
}

}  // namespace
}  // namespace qxto
