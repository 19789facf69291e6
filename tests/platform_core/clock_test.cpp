#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>

namespace {

using pc::DateTime;
using pc::VirtualClock;

TEST(VirtualClock, TimerFallsBackToZeroAtMidnight) {
  VirtualClock c({2026, 12, 31, 23, 59, 59.25, -300});
  EXPECT_DOUBLE_EQ(c.Timer(), 86399.25);
  EXPECT_EQ(pc::DateText(c.Now()), "12-31-2026");
  c.Sleep(0.5);
  EXPECT_NEAR(c.Timer(), 86399.75, 1e-9);
  c.Advance(0.5);
  EXPECT_NEAR(c.Timer(), 0.25, 1e-9);
  EXPECT_EQ(pc::DateText(c.Now()), "01-01-2027");
  EXPECT_EQ(pc::TimeText(c.Now()), "00:00:00");
  EXPECT_EQ(c.Now().utcOffsetMinutes, -300);
  c.Advance(86400 * 59 + 3600 * 13 + 61);
  EXPECT_EQ(pc::DateText(c.Now()), "03-01-2027");
  EXPECT_EQ(pc::TimeText(c.Now()), "13:01:01");
  EXPECT_NEAR(c.Elapsed(), 1 + 86400 * 59 + 3600 * 13 + 61, 1e-6);
}

TEST(VirtualClock, MovesOnlyWhenTheProgramWaits) {
  VirtualClock c({2026, 2, 28, 12, 0, 0, 0}, 0.01);
  const double t = c.Timer();
  EXPECT_EQ(c.Timer(), t);
  for (int i = 0; i < 100; ++i) c.ReleaseSlice();
  EXPECT_NEAR(c.Timer() - t, 1.0, 1e-9);
  c.Sleep(-5);  // a negative wait is none
  EXPECT_NEAR(c.Timer() - t, 1.0, 1e-9);
  // A 30-second time-out passes at once in real time.
  const auto wall = std::chrono::steady_clock::now();
  const double start = c.Timer();
  while (c.Timer() - start < 30) c.ReleaseSlice();
  EXPECT_LT(std::chrono::steady_clock::now() - wall, std::chrono::seconds(1));
}

TEST(Clock, DateAndTimeTexts) {
  const DateTime t{2026, 3, 7, 9, 5, 4.99, 0};
  EXPECT_EQ(pc::DateText(t), "03-07-2026");
  EXPECT_EQ(pc::TimeText(t), "09:05:04");
  EXPECT_NEAR(pc::SecondsOfDay(t), 9 * 3600 + 5 * 60 + 4.99, 1e-9);
}

TEST(RealClock, TimerAgreesWithTheTimeOfDay) {
  pc::RealClock c;
  const DateTime now = c.Now();
  const double timer = c.Timer();
  EXPECT_GE(timer, 0);
  EXPECT_LT(timer, 86400);
  // Both read within the same second or so (a midnight between them aside).
  const double diff = std::fabs(timer - pc::SecondsOfDay(now));
  EXPECT_TRUE(diff < 2 || diff > 86398) << diff;
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
}

TEST(Clock, MoveBySetsOnlyTheProgramsTime) {
  VirtualClock c({2026, 12, 31, 23, 50, 0, 0});
  c.MoveBy(11 * 60);  // past midnight: the date follows
  EXPECT_EQ(pc::DateText(c.Now()), "01-01-2027");
  EXPECT_NEAR(c.Timer(), 60, 1e-9);
  EXPECT_NEAR(c.Elapsed(), 0, 1e-9);  // the run's own length is not moved
  c.MoveBy(-90);
  EXPECT_NEAR(c.Timer(), 86370, 1e-9);

  pc::RealClock r;
  const double before = r.Timer();
  r.MoveBy(3600);
  const double moved = pc::TimerAge(r.Timer(), before);
  EXPECT_NEAR(moved, 3600, 2);
  pc::RealClock other;  // another clock, like the machine's, is untouched
  EXPECT_NEAR(pc::TimerAge(other.Timer(), before), 0, 2);
}

// TIMER reads the seconds of the day without the calendar; it must be the
// very double the time of day of Now() adds up to, at every step and across
// midnight, also after TIME$ moved the clock.
TEST(VirtualClock, TimerIsTheTimeOfDayOfNow) {
  const DateTime starts[] = {{2026, 12, 31, 23, 58, 1.37, 60}, {2026, 3, 1, 0, 0, 0, 0}};
  const double steps[] = {0.01, 0.1, 1.0 / 3, 7.77, 0.001, 59.999, 3599.5};
  for (const DateTime& start : starts) {
    VirtualClock c(start, 0.01);
    for (int i = 0; i < 20000; ++i) {
      if (i == 10000) c.MoveBy(-40000.125);
      const double t = c.Timer(), ofNow = pc::SecondsOfDay(c.Now());
      ASSERT_EQ(std::memcmp(&t, &ofNow, sizeof t), 0) << i << ": " << t << " " << ofNow;
      c.Advance(steps[i % 7] / (i < 5000 ? 100 : 1));
    }
  }
}

}  // namespace
