#include "platform/speaker.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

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

namespace {

// The window speaker times and logs the queue the same way; its square waves
// go to SDL's silent "dummy" audio driver here.
TEST(Speaker, TheWindowSpeakerKeepsTheSameLog) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  pc::VirtualClock clock;
  pc::PlatformSettings s;
  s.headless = false;
  auto sp = pc::MakeSpeaker(s, clock);
  ASSERT_TRUE(sp->Log());
  sp->Sound(1000, 1);
  sp->Sound(20000, 2);
  sp->Beep();
  ASSERT_EQ(sp->Log()->size(), 3u);
  EXPECT_NEAR((*sp->Log())[2].start, 3 / 18.2, 1e-9);
  EXPECT_NEAR(sp->Pending(), 3 / 18.2 + 0.25, 1e-9);
  sp->Sound(0, 0);
  EXPECT_DOUBLE_EQ(sp->Pending(), 0);
}

// A station that beeps for weeks keeps only the newest tones in memory; a
// tone file gets every one, a line each, as they are queued.
TEST(Speaker, TheLogIsBoundedAndAToneFileGetsEveryTone) {
  const std::string file = std::string(::testing::TempDir()) + "/qxto-tones-" + std::to_string(::getpid());
  pc::PlatformSettings s = Headless();
  s.toneFile = file;
  pc::VirtualClock clock;
  {
    auto sp = pc::MakeSpeaker(s, clock);
    for (int i = 0; i < 20000; ++i) {
      sp->Sound(400 + i % 1000, 1);
      clock.Advance(1);
    }
    const auto& log = *sp->Log();
    EXPECT_LE(log.size(), 8192u);
    EXPECT_GE(log.size(), 4096u);
    EXPECT_DOUBLE_EQ(log.back().frequency, 400 + 19999 % 1000) << "the newest are kept";
  }
  std::FILE* f = std::fopen(file.c_str(), "r");
  ASSERT_TRUE(f);
  double start = -1, hz = 0, ticks = 0;
  int lines = 0;
  while (std::fscanf(f, "%lf %lf %lf", &start, &hz, &ticks) == 3) ++lines;
  std::fclose(f);
  EXPECT_EQ(lines, 20000);
  EXPECT_DOUBLE_EQ(start, 19999);
  EXPECT_DOUBLE_EQ(hz, 400 + 19999 % 1000);
  EXPECT_DOUBLE_EQ(ticks, 1);
  ::unlink(file.c_str());

  s.toneFile = "/no/such/folder/tones.txt";
  EXPECT_THROW(pc::MakeSpeaker(s, clock), pc::SettingsError);
}

}  // namespace
