#include <gtest/gtest.h>

#include "engine/statusline.h"
#include "tests/engine_core/harness.h"

namespace {

using coretest::Harness;

TEST(DateRollover, FollowsTheCalendar) {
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
  h.hp.Clock().Advance(21 * 3600.0);  // 21:30 local
  qxto::ClockTick(*h.prog);
  EXPECT_EQ(h.eng().UtcStamp, "020130z");
}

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
  h.pf().screen.Cls();
  qxto::StatusBox(*h.prog);
  EXPECT_EQ(h.Text(1, 56, 20), std::string(20, ' '));
}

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
  h.eng().DisplaySuppressed = -1;
  qxto::AlertTone(*h.prog, 1);
  EXPECT_TRUE(tl.tones.empty());
}

}  // namespace
