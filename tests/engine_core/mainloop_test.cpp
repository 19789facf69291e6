/*
 * Runs the main loop and its housekeeping against a virtual clock and checks timers, station
 * lines, port reads and screen texts. The usual pattern is to place a timer field some seconds in
 * the past, run one pass or one housekeeping call, and see whether the action came due. Those
 * fields hold seconds since midnight, which fall back to 0 at 86400, so several tests start just
 * before midnight to show that intervals survive the jump.
 */
#include <gtest/gtest.h>

#include "platform/serial.h"
#include "tests/engine_core/harness.h"

namespace {

using coretest::Harness;

// A serial port whose receive buffer the test fills.
struct FakePort : pc::SerialPort {
  std::string rx;
  bool open = false;
  int Open(const pc::SerialSettings&) override {
    open = true;
    return 0;
  }
  void Close() override { open = false; }
  bool IsOpen() const override { return open; }
  // The loop sees the whole of rx as waiting input, so a test chooses between reading, ignoring
  // and flooding by the length it stores.
  int Waiting() override { return static_cast<int>(rx.size()); }
  std::string Read(int n) override {
    // Takes at most what is there: a request for 20 with 3 waiting returns and removes 3, and an
    // empty buffer gives an empty string.
    std::string r = rx.substr(0, static_cast<size_t>(n));
    rx.erase(0, r.size());
    return r;
  }
  int Write(std::string_view) override { return 0; }
  void SetModemControl(bool, bool) override {}
  pc::ModemStatus GetModemStatus() override { return {}; }
  bool TakeOverflow() override { return false; }
  std::string Describe() const override { return "fake"; }
};

struct LoopTest : ::testing::Test {
  LoopTest() {
    h.Prepare();
    h.InstallTrap();
    h.eng().XmtOn = 0;  // the tick's own timing; the transmit side has tests of its own
    // Index 25 of this line is the N that ends the latitude; OperatorPresentMark relies on that
    // position.
    h.eng().StationLine[0] = basic::Fixed("N0CALL    @010000z3930.00N/10500.00W-", 80);
  }
  // Time of day, which drops to 0 at midnight. Elapsed keeps growing, so durations are measured
  // with that instead.
  double Now() { return h.pf().clock->Timer(); }
  // Main-loop passes until the virtual clock has moved on by `seconds`;
  // returns how many housekeeping ticks ran.
  int RunFor(double seconds) {
    const double end = h.Elapsed() + seconds;
    int ticks = 0;
    while (h.Elapsed() < end) {
      const float before = h.eng().NextTickTime;
      qxto::MainLoopPass(*h.prog);
      // Compared for inequality and not for growth, because the value gets smaller when a tick
      // falls after midnight.
      if (h.eng().NextTickTime != before) ++ticks;
    }
    return ticks;
  }
  Harness h;
};

TEST_F(LoopTest, HousekeepingEveryFewSeconds) {
  h.ClockTo(1000);
  // A direct call runs a tick at once and stamps NextTickTime with the current time, which gives
  // the counts below a known start.
  qxto::Housekeeping(*h.prog);
  EXPECT_GE(h.eng().NextTickTime, 1000);
  EXPECT_LT(h.eng().NextTickTime, 1001);
  EXPECT_EQ(RunFor(4.4), 0);
  const int ticks = RunFor(60);
  // The bounds allow a period of 4.5 to 5.5 seconds, plus or minus one tick: 10 to 14 ticks in 60
  // seconds.
  EXPECT_GE(ticks, 60 / 5.5 - 1);
  EXPECT_LE(ticks, 60 / 4.5 + 1);
}

TEST_F(LoopTest, HousekeepingAcrossMidnight) {
  h.ClockTo(86400 - 3);
  qxto::Housekeeping(*h.prog);
  EXPECT_EQ(RunFor(2.5), 0);
  // The tick comes about 3.5 seconds after the last one, so the clock's fall to 0 itself brings it
  // on early.
  EXPECT_EQ(RunFor(1), 1);  // the timer fell back to 0
  EXPECT_LT(h.eng().NextTickTime, 5);
  const int ticks = RunFor(30);
  EXPECT_GE(ticks, 4);
  EXPECT_LE(ticks, 7);
}

TEST_F(LoopTest, DeferredFixStoredAfterItsWait) {
  // The second start is 86399, so the wait of somewhat over two seconds ends on the next day, at
  // about 1.4.
  for (double at : {5000.0, 86400 - 1.0}) {
    h.ClockTo(at);
    qxto::Housekeeping(*h.prog);
    auto& e = h.eng();
    // A nonzero time marks a fix as pending; storing it sets the field back to 0.
    e.LastFixTime = static_cast<basic::Single>(Now());
    e.NmeaLine2Row = 3;
    e.OwnFixRecord = basic::Fixed("FIX", 80);
    RunFor(2.2);
    EXPECT_NE(e.LastFixTime, 0) << at;
    RunFor(0.2);
    EXPECT_EQ(e.LastFixTime, 0) << at;
    EXPECT_EQ(e.NmeaLine2Row, -1);
    EXPECT_EQ(e.CurrentStation, 3);
    EXPECT_EQ(e.WorkLine, e.OwnFixRecord);
  }
}

TEST_F(LoopTest, AcknowledgementRepeats) {
  auto& e = h.eng();
  e.AckRepeatCount = 1;
  // Each tick adds 5. After 31 the count becomes 2 instead of 36, which starts a second series,
  // and after 32 it becomes 0 and stays there.
  const float expected[] = {6, 11, 16, 21, 26, 31, 2, 7, 12, 17, 22, 27, 32, 0, 0};
  for (float want : expected) {
    qxto::Housekeeping(*h.prog);
    EXPECT_EQ(e.AckRepeatCount, want);
  }
}

TEST_F(LoopTest, OperatorPresentMark) {
  auto& e = h.eng();
  h.ClockTo(3000);
  e.LastKeyTime = static_cast<basic::Single>(Now());
  qxto::Housekeeping(*h.prog);
  EXPECT_EQ(e.StationLine[0][25], 'n');
  // Ten minutes without a key turn the small n back into a capital.
  h.hp.Clock().Advance(600);
  qxto::Housekeeping(*h.prog);
  EXPECT_EQ(e.StationLine[0][25], 'N');

  Harness m(pc::Adapter::Ega, true);
  m.Prepare();
  // The copied line already has the capital N, so the check shows that the large edition leaves it
  // alone even right after a key.
  m.eng().StationLine[0] = e.StationLine[0];
  m.eng().LastKeyTime = static_cast<basic::Single>(m.pf().clock->Timer());
  qxto::Housekeeping(*m.prog);
  EXPECT_EQ(m.eng().StationLine[0][25], 'N');
}

TEST_F(LoopTest, ScreenSaver) {
  auto& e = h.eng();
  h.ClockTo(4000);
  e.ScreenSaverOn = -1;
  // 301 seconds without a key are enough to bring up the saver.
  e.LastKeyTime = static_cast<basic::Single>(Now() - 301);
  qxto::Housekeeping(*h.prog);
  EXPECT_EQ(h.Text(1, 1, 12), "ScrnSaved...");
}

TEST_F(LoopTest, DevicePortReadsAndFloods) {
  FakePort port;
  h.pf().dos->AttachPort(2, &port);
  ASSERT_TRUE(h.pf().dos->OpenCom(2, "COM2:2400,N,8,1"));
  auto& e = h.eng();
  h.ClockTo(2000);
  e.WxStation = -1;
  // Far enough back that the read period has passed, so the number of waiting bytes decides the
  // outcome in the next three cases.
  e.DeviceReadTime = static_cast<basic::Single>(Now() - 100);

  port.rx = std::string(161, 'x');
  qxto::MainLoopPass(*h.prog);
  EXPECT_EQ(port.rx.size(), 0u);  // all dropped
  // The time is still about 100 seconds old: dropping a flood does not count as a read.
  EXPECT_LT(e.DeviceReadTime, Now() - 50);

  port.rx = std::string(14, 'x');
  qxto::MainLoopPass(*h.prog);
  EXPECT_LT(e.DeviceReadTime, Now() - 50);  // not enough waiting

  // The read time is when the read began; the read itself may wait for
  // the station a little.
  port.rx = std::string(15, 'x');
  double began = Now();
  qxto::MainLoopPass(*h.prog);
  EXPECT_NEAR(e.DeviceReadTime, began, 0.1);

  // A polled station is read on the period alone.
  port.rx.clear();
  e.WxStation = -4;
  e.DeviceReadTime = static_cast<basic::Single>(Now() - 31);
  began = Now();
  qxto::MainLoopPass(*h.prog);
  EXPECT_NEAR(e.DeviceReadTime, began, 0.1);
  h.pf().dos->Close(2);
  // The port is a local object while the platform lives in the fixture, so the pointer must be
  // taken back before the port goes out of scope.
  h.pf().dos->AttachPort(2, nullptr);
}

TEST_F(LoopTest, ChannelLoad) {
  auto& e = h.eng();
  struct Row {
    double start;  // time of day the counting began
    float count;
    const char* text;
    int colour;
  };
  // Over 60 seconds both percentages equal count × 200 / 60, cut to a whole number: 20 gives 66.67
  // and shows 66, 28 gives 93.33 and shows 93. A count of 5 shows nothing.
  const Row rows[] = {
      {10000, 20, " Channel Load 66 %", 14},
      {86400 - 30, 28, " Channel Load 93 %", 12},  // across midnight
      {20000, 5, "", 0},
  };
  for (const Row& r : rows) {
    h.pf().screen.Cls();
    h.ClockTo(r.start);
    // Both are passed by reference: ChannelLoad sets the count to 0 and the start to the present,
    // even when it shows no text.
    basic::Single since = static_cast<basic::Single>(Now()), count = r.count;
    h.hp.Clock().Advance(60);
    qxto::ChannelLoad(*h.prog, since, count);
    const std::string text = r.text;
    EXPECT_EQ(h.Text(41, 62, 18), basic::Fixed(text, 18)) << r.start;
    // x 488 is the left edge of text column 62, since 61 × 8 = 488.
    EXPECT_EQ(h.pf().screen.Point(488, static_cast<int>(e.PromptBoxTop)), r.colour);
    EXPECT_EQ(count, 0);
    EXPECT_NEAR(since, Now(), 0.01);
  }
}

TEST_F(LoopTest, ObjectCycleWraps) {
  auto& e = h.eng();
  e.StationCount = 5;
  e.ObjectCycleRow = 5;
  e.ObjectCyclePeriod = 10;
  h.ClockTo(7000);
  e.ObjectCycleTime = static_cast<basic::Single>(Now() - 11);
  qxto::Housekeeping(*h.prog);
  // The cycle wraps to 1 and not to 0, because row 0 holds the own station.
  EXPECT_EQ(e.ObjectCycleRow, 1);
  EXPECT_NEAR(e.ObjectCycleTime, Now(), 0.01);
  qxto::Housekeeping(*h.prog);
  EXPECT_EQ(e.ObjectCycleRow, 1);  // the period has not passed again
}

TEST_F(LoopTest, ClosedWindowEndsTheProgram) {
  h.pf().input.QuitRequested = true;
  EXPECT_THROW(qxto::MainLoopPass(*h.prog), pc::EndProgram);
}

TEST_F(LoopTest, PassLimitEndsTheProgram) {
  h.prog->PassLimit = 3;
  int passes = 0;
  EXPECT_THROW(
      for (;;) {
        qxto::MainLoopPass(*h.prog);
        // Reached when a pass returns normally, so three passes complete and the fourth call
        // throws.
        ++passes;
      },
      pc::EndProgram);
  EXPECT_EQ(passes, 3);
}

}  // namespace
