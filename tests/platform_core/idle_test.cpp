// How a waiting program sleeps on the real clock: until input arrives on a
// port, a script key is due, or its own time is up; never spinning, never
// sleeping past what it waits for. The bounds are generous: each case
// waits far longer when the wake-up is missing.
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/testsupport.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

pc::PlatformSettings RealClock(const std::filesystem::path& dir) {
  auto s = testsupport::HeadlessSettings(dir, dir);
  s.realClock = true;
  s.runSeconds = 0;
  return s;
}

TEST(Idle, InputOnAPortEndsTheSleep) {
  testsupport::TempDir dir;
  const std::string link = (dir.Path() / "com1").string();
  auto s = RealClock(dir.Path());
  s.com[1] = "pty:" + link;
  pc::Platform pf(s);
  ASSERT_EQ(pf.com[1]->Open({}), 0);
  const int peer = testsupport::OpenTerminal(link);
  ASSERT_GE(peer, 0);
  for (int i = 0; i < 200 && !pf.com[1]->Connected(); ++i) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(pf.com[1]->Connected());

  std::thread tnc([&] {
    std::this_thread::sleep_for(50ms);
    ASSERT_EQ(::write(peer, "QXT874>QXT874:>on the air\r", 26), 26);
  });
  const auto t0 = Clock::now();
  while (pf.com[1]->Waiting() == 0 && SecondsSince(t0) < 30) pf.Idle(30);
  EXPECT_LT(SecondsSince(t0), 10) << "the line woke the wait";
  tnc.join();
  EXPECT_EQ(pf.com[1]->Waiting(), 26);
  ::close(peer);
}

TEST(Idle, SleepsItsTimeAndNoLongerThanTheNextScriptKey) {
  testsupport::TempDir dir;
  auto s = RealClock(dir.Path());
  {
    pc::Platform pf(s);
    const auto t0 = Clock::now();
    pf.Idle(0.3);
    EXPECT_GE(SecondsSince(t0), 0.29) << "nothing came: the whole time is slept";
    const auto t1 = Clock::now();
    for (int i = 0; i < 100; ++i) pf.Idle(0);
    EXPECT_LT(SecondsSince(t1), 5) << "no sleep when the caller has work";
  }
  s.keyScript = "{wait 0.2}x";
  pc::Platform pf(s);
  const auto t0 = Clock::now();
  while (!pf.input.KeyWaiting() && SecondsSince(t0) < 30) pf.Idle(30);
  EXPECT_LT(SecondsSince(t0), 10) << "the script's key was due";
  EXPECT_EQ(pf.input.Inkey(), "x");
}

}  // namespace
