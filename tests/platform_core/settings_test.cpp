/*
 * Checks how command-line options and environment variables become one PlatformSettings, and what
 * is left over for the program's own command line. Options are read up to the first word that is
 * not one, or up to a bare "--"; the rest is joined with spaces into cmd. Options win over
 * variables, variables over built-in defaults, and a bad value from either source throws
 * SettingsError.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/platform.h"

namespace {

using pc::PlatformSettings;
using pc::ReadPlatformSettings;

// Stands in for the process environment with a map, so results do not depend on the variables of
// the machine running them. The leftover command line comes back through cmd.
PlatformSettings Read(const std::vector<std::string>& args, std::string& cmd,
                      const std::map<std::string, std::string>& env = {}) {
  return ReadPlatformSettings(args, [&](const char* n) -> const char* {
    const auto it = env.find(n);
    // As with getenv, null means unset. The pointer refers to text inside the map, which outlives
    // the call that reads it.
    return it == env.end() ? nullptr : it->second.c_str();
  }, cmd);
}

TEST(PlatformSettings, OptionsComeBeforeTheProgramsCommandLine) {
  std::string cmd;
  const auto s = Read({"--headless", "--adapter=cga", "--root=/tmp/r", "--dir=/tmp/r/QXTO",
                       "--com1=tcp:127.0.0.1:8001", "--com4=/dev/ttyUSB0", "--printer=|lpr",
                       "--parallel=/tmp/lpt", "--keys=ab{Enter}", "--run-seconds=12.5",
                       "--dump-text=s.txt", "--dump-png=s.png", "--no-mouse", "--start=2026-12-24 23:59:50",
                       "/QXT", "/N"},
                      cmd);
  EXPECT_TRUE(s.headless);
  EXPECT_EQ(s.adapter, pc::Adapter::Cga16);
  EXPECT_EQ(s.driveRoot, "/tmp/r");
  EXPECT_EQ(s.programDir, "/tmp/r/QXTO");
  // Ports are indexed by their COM number, so com[1] is COM1. A port that is not mentioned stays
  // an empty string.
  EXPECT_EQ(s.com[1], "tcp:127.0.0.1:8001");
  EXPECT_EQ(s.com[2], "");
  EXPECT_EQ(s.com[4], "/dev/ttyUSB0");
  EXPECT_EQ(s.printer, "|lpr");
  EXPECT_EQ(s.parallel, "/tmp/lpt");
  EXPECT_EQ(s.keyScript, "ab{Enter}");
  EXPECT_DOUBLE_EQ(s.runSeconds, 12.5);
  EXPECT_EQ(s.dumpText, "s.txt");
  EXPECT_EQ(s.dumpPng, "s.png");
  EXPECT_FALSE(s.mouse);
  EXPECT_EQ(s.startTime, "2026-12-24 23:59:50");
  EXPECT_EQ(cmd, "/QXT /N");
}

TEST(PlatformSettings, DefaultsAndTheEndOfOptions) {
  std::string cmd;
  auto s = Read({}, cmd);
  EXPECT_FALSE(s.headless);
  EXPECT_FALSE(s.virtualClock);
  EXPECT_EQ(s.adapter, pc::Adapter::Ega);
  EXPECT_EQ(s.driveRoot, ".");
  EXPECT_EQ(s.programDir, ".");
  EXPECT_DOUBLE_EQ(s.runSeconds, 0);
  EXPECT_EQ(cmd, "");
  // A headless run ends by itself; only a program directory makes it the root too.
  s = Read({"--headless", "--dir=/x", "--", "--headless"}, cmd);
  EXPECT_DOUBLE_EQ(s.runSeconds, pc::kDefaultHeadlessSeconds);
  EXPECT_EQ(s.driveRoot, "/x");
  // The bare "--" is dropped, and the second --headless passes to the program untouched.
  EXPECT_EQ(cmd, "--headless");
  s = Read({"/ABC", "--headless"}, cmd);
  // /ABC is not an option and so ends option reading; the --headless after it no longer counts for
  // the platform.
  EXPECT_FALSE(s.headless);
  EXPECT_EQ(cmd, "/ABC --headless");
  s = Read({"--headless", "--run-seconds=0"}, cmd);
  // An explicit zero is kept and not replaced by the headless default.
  EXPECT_DOUBLE_EQ(s.runSeconds, 0);
}

TEST(PlatformSettings, VariablesGiveDefaultsThatOptionsOverride) {
  std::string cmd;
  const std::map<std::string, std::string> env = {
      {"QXTO_HEADLESS", "1"}, {"QXTO_COM2", "pty"}, {"QXTO_RUN_SECONDS", "5"},
      {"QXTO_ADAPTER", "mono"}, {"QXTO_VIRTUAL_CLOCK", "yes"}, {"QXTO_DUMP_TEXT", "-"}};
  auto s = Read({"--adapter=ega", "--window"}, cmd, env);
  // --window undoes the headless setting from the environment, just as --adapter=ega replaces
  // mono; the variables without a matching option stand.
  EXPECT_FALSE(s.headless);
  EXPECT_TRUE(s.virtualClock);
  EXPECT_EQ(s.com[2], "pty");
  EXPECT_DOUBLE_EQ(s.runSeconds, 5);
  EXPECT_EQ(s.adapter, pc::Adapter::Ega);
  EXPECT_EQ(s.dumpText, "-");
}

TEST(PlatformSettings, BadOptionsAreRefused) {
  std::string cmd;
  // The key script is parsed, and its file read, along with the settings, so a mistake there is
  // refused at once. Minus one second is refused although zero is accepted, and both a missing and
  // an empty directory value count as errors.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"--adapter=hercules"}, {"--run-seconds=soon"}, {"--run-seconds=-1"},
           {"--headless=maybe"}, {"--keys={nokey}"}, {"--keys=@/no/such/file"}, {"--start=yesterday"},
           {"--start=2026-13-01 00:00:00"}, {"--com5=pty"}, {"--dir"}, {"--root="}})
    EXPECT_THROW(Read(args, cmd), pc::SettingsError) << args[0];
  EXPECT_THROW(Read({}, cmd, {{"QXTO_HEADLESS", "perhaps"}}), pc::SettingsError);
}

TEST(PlatformSettings, AToneFileByOptionOrVariable) {
  std::string cmd;
  EXPECT_EQ(Read({"--headless", "--tones=/tmp/tones.txt"}, cmd).toneFile, "/tmp/tones.txt");
  EXPECT_EQ(Read({}, cmd, {{"QXTO_TONES", "t.log"}}).toneFile, "t.log");
  // An empty file name is an error, not a way to switch the tone file off.
  EXPECT_THROW(Read({"--tones="}, cmd), pc::SettingsError);
}

TEST(PlatformSettings, StartTimes) {
  // Date and time may be joined by T or by a space, and seconds may have a fraction.
  auto t = pc::ParseStartTime("2026-12-24T23:59:50.5");
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.day, 24);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_DOUBLE_EQ(t.second, 50.5);
  t = pc::ParseStartTime("2026-07-04");
  EXPECT_EQ(t.hour, 0);
  // Either half may be left out: a date alone starts at midnight, a time alone falls in the year
  // 2000.
  t = pc::ParseStartTime("12:30:00");
  EXPECT_EQ(t.year, 2000);
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.minute, 30);
}

}  // namespace
