#include "platform/speaker.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/platform.h"

namespace {

pc::PlatformSettings Headless() {
  pc::PlatformSettings s;
  s.headless = true;
  return s;
}

TEST(Speaker, QueuedTonesPlayBackToBackOnTheClock) {
  pc::VirtualClock clock;
  auto sp = pc::MakeSpeaker(Headless(), clock);
  ASSERT_TRUE(sp->Log());
  // A Morse "A" at 20 wpm: dit, gap, dah, gap, letter gap (d = 0.75 tick).
  const double d = 15.0 / 20;
  const struct { double f, ticks; } tones[] = {{800, d}, {20000, d}, {800, 3 * d}, {20000, d}, {20000, 3 * d}};
  for (const auto& t : tones) sp->Sound(t.f, t.ticks);
  const auto& log = *sp->Log();
  ASSERT_EQ(log.size(), 5u);
  double start = 0;
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_DOUBLE_EQ(log[i].frequency, tones[i].f) << i;
    EXPECT_DOUBLE_EQ(log[i].ticks, tones[i].ticks) << i;
    EXPECT_NEAR(log[i].start, start, 1e-9) << i;
    start += tones[i].ticks / 18.2;
  }
  EXPECT_NEAR(sp->Pending(), 9 * d / 18.2, 1e-9);

  // Half-way through, a new tone still waits for the queue's end.
  clock.Advance(0.2);
  EXPECT_NEAR(sp->Pending(), 9 * d / 18.2 - 0.2, 1e-9);
  sp->Sound(1000, 1);
  EXPECT_NEAR(sp->Log()->back().start, 9 * d / 18.2, 1e-9);

  // Once all has played, the next one starts now.
  clock.Advance(5);
  EXPECT_DOUBLE_EQ(sp->Pending(), 0);
  sp->Beep();
  EXPECT_NEAR(sp->Log()->back().start, 5.2, 1e-9);
  EXPECT_DOUBLE_EQ(sp->Log()->back().frequency, 800);
  EXPECT_NEAR(sp->Log()->back().ticks, 0.25 * 18.2, 1e-9);
}

TEST(Speaker, AZeroDurationStopsTheQueue) {
  pc::VirtualClock clock;
  auto sp = pc::MakeSpeaker(Headless(), clock);
  sp->Sound(700, 18.2);
  sp->Sound(700, 18.2);
  clock.Advance(0.5);
  sp->Sound(700, 0);
  EXPECT_DOUBLE_EQ(sp->Pending(), 0);
  sp->Sound(3000, 1);
  EXPECT_NEAR(sp->Log()->back().start, 0.5, 1e-9);
  EXPECT_EQ(sp->Log()->size(), 3u) << "the stop itself is not a tone";
  sp->ClearLog();
  EXPECT_TRUE(sp->Log()->empty());
}

TEST(Speaker, TimesAcrossMidnight) {
  pc::DateTime late;
  late.hour = 23;
  late.minute = 59;
  late.second = 59.9;
  pc::VirtualClock clock(late);
  auto sp = pc::MakeSpeaker(Headless(), clock);
  sp->Sound(800, 18.2);  // one second
  clock.Advance(0.2);    // TIMER falls back to 0.1
  EXPECT_NEAR(sp->Pending(), 0.8, 1e-6);
  sp->Sound(800, 1);
  EXPECT_NEAR(sp->Log()->back().start, 1.0, 1e-6);
}

}  // namespace
