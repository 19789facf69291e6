/*
 * Checks how a key script is parsed and how its keys, mouse states and quit request reach an Input
 * as time passes. A script is built from text or a file, then Feed is called with rising times and
 * the results are read from the Input. No real time passes, since each case supplies the clock
 * values itself.
 */
#include "platform/script.h"

#include <gtest/gtest.h>

#include "tests/support/testsupport.h"

namespace {

using pc::Input;
using pc::KeyScript;

// The keys a script hands over when a program takes each key at once and
// the clock moves in steps of 0.01 s, with the time each came.
std::vector<std::pair<double, std::string>> Typed(const KeyScript& script, double until, Input* in = nullptr) {
  // Feed advances the script, so a copy is played and the caller's stays at its start.
  KeyScript s = script;
  Input local;
  Input& input = in ? *in : local;
  std::vector<std::pair<double, std::string>> got;
  // Time is computed from a whole step number, so rounding errors do not add up over a long run.
  for (int step = 0; step * 0.01 <= until; ++step) {
    const double now = step * 0.01;
    s.Feed(now, input);
    // The queue is emptied after each Feed because the script holds back its next key while one is
    // still waiting.
    for (std::string k = input.Inkey(); !k.empty(); k = input.Inkey()) got.emplace_back(now, k);
  }
  return got;
}

TEST(KeyScript, EscapesGiveTheKeysInkeyWouldGive) {
  struct Row { const char* script; std::vector<std::string> keys; };
  // In the last row a doubled brace stands for one literal brace, after which x and the closing
  // brace are plain keys. {#0} gives a string of length one, which differs from the empty string
  // that means no key.
  const Row rows[] = {
      {"ab", {"a", "b"}},
      {"{Enter}{esc}{TAB}{Bksp}{space}", {"\r", "\x1b", "\t", "\b", " "}},
      {"{F1}{f10}{Up}{Down}{Left}{Right}", {pc::key::Extended(59), pc::key::Extended(68), pc::key::Extended(72),
                                           pc::key::Extended(80), pc::key::Extended(75), pc::key::Extended(77)}},
      {"{Home}{End}{PgUp}{PgDn}{Ins}{Del}", {pc::key::Extended(71), pc::key::Extended(79), pc::key::Extended(73),
                                             pc::key::Extended(81), pc::key::Extended(82), pc::key::Extended(83)}},
      {"{Ctrl-C}{^z}{#0}{#255}", {"\x03", "\x1a", std::string(1, '\0'), "\xff"}},
      {"{Alt-X}{alt-q}", {pc::key::Extended(45), pc::key::Extended(16)}},
      {"{{x}", {"{", "x", "}"}},
  };
  for (const auto& r : rows) {
    std::vector<std::string> keys;
    for (const auto& [t, k] : Typed(KeyScript(r.script), 10)) keys.push_back(k);
    EXPECT_EQ(keys, r.keys) << r.script;
  }
  // These fail on construction, before anything is fed: unknown names, missing or malformed
  // arguments, a code beyond one byte, and a brace left open.
  for (const char* bad : {"{nokey}", "{F11}", "{wait}", "{wait x}", "{#256}", "{Ctrl-}", "{mouse 1}", "{Enter"})
    EXPECT_THROW(KeyScript{bad}, pc::ScriptError) << bad;
}

TEST(KeyScript, KeysComeOneAtATimeAtTheirTimes) {
  const auto got = Typed(KeyScript("ab{wait 2}c{gap 0.5}de{at 10}f"), 20);
  ASSERT_EQ(got.size(), 6u);
  // The usual gap is 0.1 s. The wait puts c at 0.2 + 2 = 2.2, the gap of 0.5 gives 2.7 and 3.2,
  // and {at 10} is an absolute time.
  const double want[] = {0.1, 0.2, 2.2, 2.7, 3.2, 10.0};
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i].first, want[i], 0.005) << got[i].second;

  // A program that does not take its keys holds the script back.
  Input input;
  KeyScript s("xyz");
  s.Feed(5, input);
  // All three keys are due by now, yet y is not queued because x has not been taken.
  s.Feed(6, input);
  EXPECT_EQ(input.Inkey(), "x");
  EXPECT_EQ(input.Inkey(), "");
  s.Feed(7, input);
  EXPECT_EQ(input.Inkey(), "y");
  EXPECT_FALSE(s.Done());
}

TEST(KeyScript, MouseAndQuit) {
  Input input;
  // A mouse entry without a third number means no buttons are down, so the second one releases the
  // first.
  KeyScript s("{mouse 320 175 1}{wait 1}{mouse 10 20}{quit}");
  s.Feed(0.1, input);
  EXPECT_EQ(input.Mouse().x, 320);
  EXPECT_EQ(input.Mouse().y, 175);
  EXPECT_EQ(input.Mouse().buttons, 1);
  EXPECT_FALSE(input.QuitRequested);
  s.Feed(1.2, input);
  s.Feed(1.4, input);
  EXPECT_EQ(input.Mouse().buttons, 0);
  EXPECT_TRUE(input.QuitRequested);
  EXPECT_TRUE(s.Done());
}

TEST(KeyScript, FilesIgnoreLineEndsAndComments) {
  testsupport::TempDir dir;
  const auto path = dir.Path() / "keys.txt";
  testsupport::WriteHostFile(path, "# log in\r\nab\r\n# then\ncd{Enter}\n");
  std::vector<std::string> keys;
  // The @ prefix names a file to read. Line ends in it type nothing, so only {Enter} produces a
  // return key.
  for (const auto& [t, k] : Typed(KeyScript::FromSetting("@" + path.string()), 10)) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c", "d", "\r"}));
}

}  // namespace
