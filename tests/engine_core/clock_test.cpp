/*
 * Checks what the program works out from the clock and shows or sounds for the operator, from date
 * rollover and time stamps to countdown marks, the status displays and alert tones. The tests set
 * engine fields on a harness, move its clock, call the function and read the result from
 * arguments, fields, screen text, pixels or a recording speaker. Flags follow BASIC, with -1 for
 * on and 0 for off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/presenter.h"

#include "engine/statusline.h"
#include "tests/engine_core/harness.h"

namespace {

using coretest::Harness;

TEST(DateRollover, FollowsTheCalendar) {
  // The hour comes with the zone offset already taken off, so it may lie outside 0 to 23: 21 h
  // local at -5 with daylight saving is 21 + 5 - 1 = 25, which becomes 1 h on the next day.
  struct Row {
    int hour, day, month, year;
    int wantHour, wantDay, wantMonth, wantYear;
  };
  const Row rows[] = {
      {25, 10, 6, 2027, 1, 11, 6, 2027},    // -5 with daylight saving, 21 h local
      {24, 28, 2, 2027, 0, 1, 3, 2027},     // no 29 February in 2027
      {24, 28, 2, 2028, 0, 29, 2, 2028},    // but in a leap year
      {24, 29, 2, 2028, 0, 1, 3, 2028},
      {26, 30, 4, 2027, 2, 1, 5, 2027},
      {24, 30, 5, 2027, 0, 31, 5, 2027},
      {-2, 1, 3, 2027, 22, 28, 2, 2027},    // +2 at 00:30 on 1 March
      {-2, 1, 3, 2028, 22, 29, 2, 2028},
      {-1, 1, 1, 2027, 23, 31, 12, 2026},
      {24, 31, 12, 2026, 0, 1, 1, 2027},
      {24, 28, 2, 2100, 0, 1, 3, 2100},     // a century is no leap year
      {24, 28, 2, 2000, 0, 29, 2, 2000},    // but every fourth century is
      {12, 15, 7, 2027, 12, 15, 7, 2027},
  };
  for (const Row& r : rows) {
    int h = r.hour, d = r.day, m = r.month, y = r.year;
    qxto::DateRollover(h, d, m, y);
    EXPECT_EQ(h, r.wantHour) << r.hour << " " << r.day << "." << r.month << "." << r.year;
    EXPECT_EQ(d, r.wantDay) << r.hour << " " << r.day << "." << r.month << "." << r.year;
    EXPECT_EQ(m, r.wantMonth);
    EXPECT_EQ(y, r.wantYear);
  }
}

TEST(ClockTick, LocalAndUtcStamps) {
  Harness h;
  h.Prepare();
  // The virtual clock starts at midnight on 1 January 2000; 1 March is day 60.
  h.hp.Clock().Advance(60 * 86400.0 + 30 * 60);
  h.eng().TimeZone = 2;
  qxto::ClockTick(*h.prog);
  EXPECT_EQ(h.eng().LocalStamp, "010030");
  EXPECT_EQ(h.eng().LocalStampField, "010030 ");
  EXPECT_EQ(h.eng().UtcStamp, "292230z");
  h.eng().TimeZone = -5;
  h.eng().DstOn = -1;
  // 00:30 plus 21 hours is still 1 March, but UTC is 21:30 + 5 - 1 = 25:30, so the UTC stamp goes
  // to day 02, 01:30.
  h.hp.Clock().Advance(21 * 3600.0);  // 21:30 local
  qxto::ClockTick(*h.prog);
  EXPECT_EQ(h.eng().UtcStamp, "020130z");
}

// Below a minute the text gives whole seconds, below ten minutes a digit and m, then a mark for
// the tens of minutes and the digit of the minutes: 1300 s is 21 whole minutes, a double tick and
// 1. A time already past gives two dashes, and 100 minutes still uses the last mark.
TEST(Countdown, Forms) {
  Harness h;
  h.ClockTo(1000);
  struct Row {
    double ahead;
    std::string text;
  };
  const Row rows[] = {
      {-5, "S--"},          {5.5, "S5 "},          {59, "S59"},         {75, "S1m"},
      {599, "S9m"},         {600, "S'0"},          {1300, "S\"1"},      {1800, "S" + basic::Chr(240) + "0"},
      {2400, "Sf0"},        {3000, "S" + basic::Chr(175) + "0"}, {6000, "S" + basic::Chr(175) + "0"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(qxto::CountdownText(*h.prog, "S", static_cast<basic::Single>(1000 + r.ahead)), r.text) << r.ahead;
}

TEST(StatusLine, ShowsTheSettings) {
  Harness h;
  h.Prepare();
  auto& e = h.eng();
  e.TncModel = 3;
  e.TncBaud = 1200;
  e.TimeZone = -5;
  e.DstOn = -1;
  e.CwWpm = 20;
  e.MapListExt = "USA";
  e.VhfAlias = "RELAY";
  qxto::StatusLine(*h.prog);
  const std::string row = h.Text(41, 1, 80);
  EXPECT_EQ(row.substr(0, 6), "| KAN ");
  EXPECT_NE(row.find("| 1200-5D|"), std::string::npos) << row;
  EXPECT_NE(row.find("| 20|   |filtrs| 30/540|BEEP|MYA RELAY|USA "), std::string::npos) << row;
  EXPECT_EQ(h.pf().screen.Point(0, 8 * 41), 12);
  e.MapLock = -1;
  e.WxStation = -1;
  e.BeepsOff = -1;
  qxto::StatusLine(*h.prog);
  const std::string row2 = h.Text(41, 1, 80);
  EXPECT_NE(row2.find("| KAN | wx  | LOCKED"), std::string::npos) << row2;
  EXPECT_NE(row2.find("|beep"), std::string::npos) << row2;
}

TEST(StatusBox, CountdownsClockAndOneShot) {
  Harness h;
  h.Prepare();
  auto& e = h.eng();
  h.ClockTo(10 * 3600 + 5 * 60);
  qxto::ClockTick(*h.prog);
  e.TncPortOn = -1;
  e.XmtOn = -1;
  const double now = h.pf().clock->Timer();
  // 75 s reads S1m, the seconds dropped. The half second in 5.5 keeps the figure at 5 when the sum
  // is rounded to Single.
  e.NextStatusTime = static_cast<basic::Single>(now + 75);
  e.NextPosTime = static_cast<basic::Single>(now + 5.5);
  e.LastTxTime = static_cast<basic::Single>(now);
  qxto::StatusBox(*h.prog);
  EXPECT_EQ(h.Text(1, 56, 5), "1005 ");
  EXPECT_EQ(h.Text(1, 61, 13), "ToGo:S1m P5  ");
  e.XmtOn = 0;
  e.PrintMask = 3;
  qxto::StatusBox(*h.prog);
  EXPECT_EQ(h.Text(1, 61, 5), "OFF! ");
  EXPECT_EQ(h.Text(2, 54, 15), "PRINT Blns,Msgs");
  e.DisplaySuppressed = -1;
  // Cleared first, so that blanks show StatusBox drew nothing, not that old text was missed.
  h.pf().screen.Cls();
  qxto::StatusBox(*h.prog);
  EXPECT_EQ(h.Text(1, 56, 20), std::string(20, ' '));
}

// The countdown marks of the status box, read back from the screen's
// pixels: each must show the figure the operator reads (a tick, a double
// tick, three bars, an "f", a double chevron pointing right).
TEST(StatusBox, CountdownMarksReadAsTheyMust) {
  Harness h;
  h.Prepare();
  auto& e = h.eng();
  const int cell = static_cast<int>(e.RowHeight);
  // The cell of row 10, column c as rows of "#" and ".".
  auto cellAt = [&](int column) {
    // Screen rows and columns count from 1, so column 10 starts at x 72 and row 10 at y 9 * cell.
    // The digit printed in column 11 stays out of the picture.
    std::vector<std::string> rows;
    for (int y = 9 * cell; y < 10 * cell; ++y) {
      std::string r;
      for (int x = 0; x < 8; ++x) r += h.pf().screen.Point((column - 1) * 8 + x, y) > 0 ? '#' : '.';
      rows.push_back(r);
    }
    return rows;
  };
  auto runs = [](const std::string& r) {
    int n = 0;
    for (size_t i = 0; i < r.size(); ++i) n += r[i] == '#' && (i == 0 || r[i - 1] != '#');
    return n;
  };
  auto lit = [](const std::string& r) { return static_cast<int>(std::count(r.begin(), r.end(), '#')); };
  struct Mark {
    double ahead;
    const char* name;
  };
  const auto shots = std::filesystem::path(QXTO_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  // Each time lies 100 s inside its band of ten minutes, away from the edges where the mark
  // changes.
  for (const Mark m : {Mark{700, "tick"}, Mark{1300, "double tick"}, Mark{1900, "bars"}, Mark{2500, "f"},
                       Mark{3100, "chevrons"}}) {
    h.pf().screen.Cls();
    const auto due = static_cast<basic::Single>(h.pf().clock->Timer() + m.ahead + 0.5);
    // The mark as the status box prints it, on a row of its own.
    const std::string text = qxto::CountdownText(*h.prog, "", due);
    // The empty prefix leaves the mark and one digit, so the mark falls in the cell read back.
    ASSERT_EQ(text.size(), 2u);
    h.pf().screen.Locate(10, 10);
    h.pf().screen.Print(text);
    const auto g = cellAt(10);
    std::vector<int> litRows;
    for (int y = 0; y < cell; ++y)
      if (lit(g[static_cast<size_t>(y)]) > 0) litRows.push_back(y);
    ASSERT_FALSE(litRows.empty()) << m.name;
    const std::string name = m.name;
    if (name == "tick" || name == "double tick") {
      // Strokes in the upper half only, one or two of them side by side.
      EXPECT_LT(litRows.back(), cell / 2) << name;
      EXPECT_EQ(runs(g[static_cast<size_t>(litRows.front())]), name == "tick" ? 1 : 2) << name;
    } else if (name == "bars") {
      // Three bars at least four wide, with gaps between them.
      int bars = 0;
      for (int y = 0; y < cell; ++y) {
        const auto& r = g[static_cast<size_t>(y)];
        if (lit(r) == 0) continue;
        EXPECT_GE(lit(r), 4) << name << " row " << y;
        EXPECT_EQ(runs(r), 1) << name << " row " << y;
        // A bar counts where a lit row has a blank row above it, so a thick bar counts once. The
        // test for y == 0 comes first and keeps the index from going to -1.
        bars += y == 0 || lit(g[static_cast<size_t>(y - 1)]) == 0;
      }
      EXPECT_EQ(bars, 3) << name;
    } else if (name == "chevrons") {
      // Two strokes in each row, furthest right in the middle row.
      int rightmost = -1, at = -1;
      for (int y : litRows) {
        EXPECT_EQ(runs(g[static_cast<size_t>(y)]), 2) << name << " row " << y;
        const int r = static_cast<int>(g[static_cast<size_t>(y)].rfind('#'));
        // Strictly greater keeps the topmost of rows that reach equally far. A chevron pointing
        // left would reach furthest right in its first row and fail the check below.
        if (r > rightmost) rightmost = r, at = y;
      }
      EXPECT_GT(at, litRows.front()) << name;
      EXPECT_LT(at, litRows.back()) << name;
    } else {
      EXPECT_EQ(text[0], 'f');
    }
    // A failed EXPECT does not end the test, so a wrong mark is still saved as a picture.
    EXPECT_TRUE(pc::SavePng(h.pf().screen, (shots / ("statusbox-" + name + ".png")).string()));
  }
}

// Keeps each tone as frequency and ticks instead of sounding it, so patterns can be counted.
struct ToneLog : pc::Speaker {
  std::vector<std::pair<double, double>> tones;
  void Sound(double f, double ticks) override { tones.emplace_back(f, ticks); }
  void Beep() override {}
  double Pending() override { return 0; }
};

TEST(AlertTone, QuietModeAndPatterns) {
  Harness h;
  h.Prepare();
  auto log = std::make_unique<ToneLog>();
  // The reference is taken before the pointer is moved away; the platform then owns the same
  // object.
  ToneLog& tl = *log;
  h.pf().speaker = std::move(log);
  h.eng().BeepsOff = -1;
  qxto::AlertTone(*h.prog, 14);
  EXPECT_TRUE(tl.tones.empty());
  qxto::AlertTone(*h.prog, 1);
  ASSERT_EQ(tl.tones.size(), 1u);
  EXPECT_EQ(tl.tones[0], std::make_pair(700.0, 0.3));
  h.eng().BeepsOff = 0;
  struct Row {
    int n;
    size_t count;
  };
  for (const Row& r : {Row{1, 1}, Row{7, 3}, Row{9, 9}, Row{10, 10}, Row{11, 3}, Row{14, 16}, Row{3, 0}}) {
    tl.tones.clear();
    qxto::AlertTone(*h.prog, r.n);
    EXPECT_EQ(tl.tones.size(), r.count) << r.n;
  }
  tl.tones.clear();
  // A suppressed display silences even tone 1, which quiet mode lets through.
  h.eng().DisplaySuppressed = -1;
  qxto::AlertTone(*h.prog, 1);
  EXPECT_TRUE(tl.tones.empty());
}

}  // namespace
