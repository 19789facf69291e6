#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/morse.h"
#include "engine/program.h"
#include "tests/support/testsupport.h"

namespace {

struct Morse {
  Morse() : prog(std::make_unique<qxto::Program>(*hp.pf, qxto::StandardEdition())) {
    qxto::AllocateTables(*prog);
    qxto::SetupScreen(*prog);
    std::string pageClass;
    qxto::SetRowGeometry(*prog, pageClass);
  }
  qxto::Engine& eng() { return prog->eng; }
  const pc::ToneLog& Tones() { return *hp.pf->speaker->Log(); }
  std::string Text(int row, int column, int length) { return hp.pf->screen.TextAt(row, column, length); }

  testsupport::HeadlessPlatform hp;
  std::unique_ptr<qxto::Program> prog;
};

// The tones as "T" (800 Hz) or "S" (silence) with their length in dits:
// "T1 S1 S3" is a dit, its gap and the character gap.
std::string Units(const pc::ToneLog& log, double dit) {
  std::string out;
  for (const auto& t : log) {
    if (!out.empty()) out += ' ';
    out += t.frequency == 800 ? "T" : t.frequency == 20000 ? "S" : "?";
    const double n = t.ticks / dit;
    out += std::to_string(static_cast<int>(n + 0.5));
    if (std::abs(n - static_cast<int>(n + 0.5)) > 1e-6) out += "~";
  }
  return out;
}

TEST(MorseCode, EveryCharacterOfTheTable) {
  struct Row {
    char c;
    const char* code;
  };
  const Row rows[] = {
      {'A', "*-"},    {'B', "-***"},  {'C', "-*-*"},   {'D', "-**"},    {'E', "*"},      {'F', "**-*"},
      {'G', "--*"},   {'H', "****"},  {'I', "**"},     {'J', "*---"},   {'K', "-*-"},    {'L', "*-**"},
      {'M', "--"},    {'N', "-*"},    {'O', "---"},    {'P', "*--*"},   {'Q', "--*-"},   {'R', "*-*"},
      {'S', "***"},   {'T', "-"},     {'U', "**-"},    {'V', "***-"},   {'W', "*--"},    {'X', "-**-"},
      {'Y', "-*--"},  {'Z', "--**"},  {'.', "*-*-*-"}, {',', "--**--"}, {'=', "-***-"},  {'/', "-**-*"},
      {'?', "**--**"}, {'1', "*----"}, {'2', "**---"}, {'3', "***--"}, {'4', "****-"}, {'5', "*****"},
      {'6', "-****"}, {'7', "--***"}, {'8', "---**"},  {'9', "----*"},  {'0', "-----"},  {' ', "   "},
      {'q', "--*-"},  {'#', ""},      {'%', ""},
  };
  for (const Row& r : rows) EXPECT_EQ(qxto::MorseCode(r.c), r.code) << "'" << r.c << "'";
}

TEST(SendMorse, TimingTable) {
  struct Row {
    const char* text;
    basic::Single wpm;
    double dit;  // ticks
    const char* units;
  };
  const Row rows[] = {
      {"E", 20, 0.75, "T1 S1 S3"},
      {"EH", 20, 0.75, "T1 S1 S3 T1 S1 T1 S1 T1 S1 T1 S1 S3"},
      {"r", 12, 1.25, "T1 S1 T3 S1 T1 S1 S3"},
      {"T#T", 15, 1, "T3 S1 S3 T3 S1 S3"},                      // "#" neither sounds nor pauses
      {"E E", 20, 0.75, "T1 S1 S3 S3 S1 S3 S1 S3 S1 S3 T1 S1 S3"},  // a blank: 12 dits, then 3
      {"A", 5, 3, "T1 S1 T3 S1 S3"},
      {"A", 30, 0.5, "T1 S1 T3 S1 S3"},
      {"", 20, 0.75, ""},
  };
  for (const Row& r : rows) {
    Morse m;
    m.eng().CwWpm = r.wpm;
    const double start = m.hp.pf->clock->Timer();
    qxto::SendMorse(*m.prog, r.text);
    const auto& log = m.Tones();
    EXPECT_EQ(Units(log, r.dit), r.units) << r.text << " at " << r.wpm;
    // Back to back from the moment it was sent: the queue keeps the timing.
    double at = log.empty() ? 0 : log.front().start;
    for (const auto& t : log) {
      EXPECT_NEAR(t.start, at, 1e-9) << r.text;
      at += t.ticks / pc::kTicksPerSecond;
    }
    EXPECT_EQ(m.hp.pf->clock->Timer(), start) << "a short text plays on in the background";
  }
}

TEST(SendMorse, SpeedBelowFiveIsRaisedToFiveAndKept) {
  for (basic::Single wpm : {0.0f, -3.0f, 4.0f}) {
    Morse m;
    m.eng().CwWpm = wpm;
    qxto::SendMorse(*m.prog, "E");
    EXPECT_EQ(m.eng().CwWpm, 5);
    ASSERT_FALSE(m.Tones().empty());
    EXPECT_DOUBLE_EQ(m.Tones().front().ticks, 3);
  }
}

TEST(SendMorse, NoticeOnlyForTextsOverThreeCharacters) {
  Morse m;
  qxto::SendMorse(*m.prog, "QST");
  EXPECT_EQ(m.Text(1, 61, 19), std::string(19, ' '));
  qxto::SendMorse(*m.prog, "CQ CQ");
  EXPECT_EQ(m.Text(1, 61, 19), "Paused - Sending CW");
}

TEST(SendMorse, SilentInQuietModeAndWhileDozing) {
  Morse m;
  m.eng().BeepsOff = -1;
  qxto::SendMorse(*m.prog, "CQ CQ");
  m.eng().BeepsOff = 0;
  m.eng().DisplaySuppressed = -1;
  qxto::SendMorse(*m.prog, "CQ CQ");
  EXPECT_TRUE(m.Tones().empty());
  EXPECT_EQ(m.Text(1, 61, 19), std::string(19, ' '));
}

TEST(SendMorse, LongTextHoldsUntilThirtyTwoTonesRemain) {
  Morse m;
  const double start = m.hp.pf->clock->Timer();
  qxto::SendMorse(*m.prog, "TEST DE N0CALL");
  const auto& log = m.Tones();
  ASSERT_GT(log.size(), 32u);
  const double now = m.hp.pf->clock->Timer();
  EXPECT_GT(now, start);
  // What is left to play is the last 32 tones, give or take the slice.
  double last32 = 0;
  for (size_t i = log.size() - 32; i < log.size(); ++i) last32 += log[i].ticks / pc::kTicksPerSecond;
  const double pending = m.hp.pf->speaker->Pending();
  EXPECT_LE(pending, last32 + 1e-9);
  EXPECT_GT(pending, last32 - 0.05);
  // A second alert queues behind the rest.
  const size_t before = log.size();
  qxto::SendMorse(*m.prog, "R");
  const auto& prev = log[before - 1];
  EXPECT_NEAR(log[before].start, prev.start + prev.ticks / pc::kTicksPerSecond, 1e-9);
}

TEST(SendMorse, AlertsNeverWaitAndAFullQueueDropsThem) {
  Morse m;
  const double start = m.hp.pf->clock->Timer();
  // 40 new stations in a row: each "N" returns at once.
  for (int i = 0; i < 40; ++i) qxto::SendMorse(*m.prog, "N");
  EXPECT_EQ(m.hp.pf->clock->Timer(), start) << "alerts hold nothing up";
  // What stays queued is about one queue's worth, not 40 alerts.
  const size_t perN = 5;  // dah, gap, dit, gap, character gap
  EXPECT_LE(m.Tones().size(), 32 + perN);
  EXPECT_GE(m.Tones().size(), 32u);
  // Once the queue has played out, the next alert sounds again.
  m.hp.Clock().Advance(m.hp.pf->speaker->Pending() + 1);
  const size_t before = m.Tones().size();
  qxto::SendMorse(*m.prog, "N");
  EXPECT_EQ(m.Tones().size(), before + perN);
}

TEST(AnnounceLogLine, SendsCallAndTextOfTheNewestLineWhenCwIsOn) {
  Morse m;
  auto& e = m.eng();
  e.LogCount = 2;
  e.LogBuffer[1] = basic::Fixed("K9OLD     251200 >old", 80);
  e.LogBuffer[2] = basic::Fixed("K1ABC     251300 >123456NET AT 8", 80);
  qxto::AnnounceLogLine(*m.prog);
  EXPECT_TRUE(m.Tones().empty()) << "CwOn off";

  m.prog->con.morse.CwOn = -1;
  qxto::AnnounceLogLine(*m.prog);
  Morse ref;
  qxto::SendMorse(*ref.prog, "de K1ABC    NET AT 8");
  EXPECT_EQ(Units(m.Tones(), 0.75), Units(ref.Tones(), 0.75));
  // The text from column 25 on; the line shown on the prompt row from column 6.
  EXPECT_EQ(m.Text(static_cast<int>(e.TextRows), 6, 32), "K1ABC     251300 >123456NET AT 8");
}

TEST(AnnounceLogLine, EmptyLogSendsNothing) {
  Morse m;
  m.prog->con.morse.CwOn = -1;
  qxto::AnnounceLogLine(*m.prog);
  EXPECT_TRUE(m.Tones().empty());
}

}  // namespace
