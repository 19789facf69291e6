/*
 * Runs programs without a display and judges them by what they leave behind. Some cases run
 * EchoProgram in-process on a virtual clock and read back the exit code, elapsed seconds and
 * screen rows; others drive a platform fixture directly. The command-line cases start the qxtodos
 * binary through the shell, then check its exit status, captured output and dump files. Each case
 * works in its own scratch directory, and station data is copied there first, so a run cannot
 * alter the source tree.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>

#include "basic/basic.h"
#include "programs/main_common.h"
#include "tests/support/testsupport.h"

namespace {

namespace fs = std::filesystem;

// A small program of the usual shape: a main loop that takes one key a
// pass, shows it, and gives up its time slice; Q ends it.
int EchoProgram(pc::Platform& pf, const std::string& cmd) {
  pf.screen.Locate(1, 1);
  pf.screen.Print("ECHO " + cmd);
  std::string typed;
  for (;;) {
    const std::string k = pf.input.Inkey();
    if (k == "Q") return 7;
    if (k == "\r") {
      pf.screen.Locate(3, 1);
      // Padding to 40 columns wipes what an earlier, longer line left on the row. After "LINE abc
      // AT 0", an unpadded "LINE de AT 5" is one character shorter and would read "LINE de AT 50".
      pf.screen.Print(basic::Fixed("LINE " + typed + " AT" + basic::Str(static_cast<float>(std::floor(pf.RunTime()))), 40));
      typed.clear();
    } else if (!k.empty()) {
      typed += k;
    }
    // The key is looked at before the quit flag, so a Q that is already waiting ends the program
    // with 7 even if a quit was requested too.
    if (pf.input.QuitRequested) return 9;
    pf.Idle();
  }
}

TEST(HeadlessRun, KeysArriveOnTheVirtualClockAndTheRunEndsOnTime) {
  testsupport::TempDir dir;
  auto s = testsupport::HeadlessSettings(dir.Path(), dir.Path());
  // Keys come 0.1 s apart and a wait counts from the key before it: the first Enter falls at 0.4,
  // d at 5.4, e at 5.5 and the second Enter at 5.6, which floor turns into the 5 on the screen.
  s.keyScript = "abc{Enter}{wait 5}de{Enter}";
  s.runSeconds = 20;
  const auto r = testsupport::RunHeadless(s, EchoProgram, "/QXT");
  // EchoProgram itself returns only 7 or 9, so 0 shows that the time limit ended the run.
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NEAR(r.seconds, 20, 0.02);
  ASSERT_EQ(r.rows.size(), 25u);
  for (const auto& row : r.rows) EXPECT_EQ(row.size(), 80u);
  EXPECT_EQ(basic::RTrim(r.rows[0]), "ECHO /QXT");
  EXPECT_EQ(basic::RTrim(r.rows[2]), "LINE de AT 5");
}

TEST(HeadlessRun, TheProgramMayEndFirstAndAQuitIsSeen) {
  testsupport::TempDir dir;
  auto s = testsupport::HeadlessSettings(dir.Path(), dir.Path());
  s.keyScript = "x{wait 3}Q";
  s.runSeconds = 100;
  auto r = testsupport::RunHeadless(s, EchoProgram);
  EXPECT_EQ(r.exitCode, 7);
  // x is typed at 0.1 and Q three seconds later, at 3.1, far short of the 100 second limit.
  EXPECT_NEAR(r.seconds, 3.1, 0.05);
  s.keyScript = "{wait 1}{quit}";
  r = testsupport::RunHeadless(s, EchoProgram);
  EXPECT_EQ(r.exitCode, 9);
}

TEST(HeadlessRun, TheFixtureGivesAPlatformOverScratchDirectories) {
  // One second before midnight on the 24th, so that a little more than a second of clock time must
  // also carry the date over.
  testsupport::HeadlessPlatform fx([](pc::PlatformSettings& s) { s.startTime = "2026-12-24 23:59:59"; });
  fx.WriteProgramFile("SYSTEM/CHARS.SYS", "U4\r\n");
  std::string line;
  // Written in capitals with a slash, opened in small letters with a backslash: the lookup has to
  // bridge both differences on a case-sensitive host.
  ASSERT_TRUE(fx.pf->dos->Open(3, "system\\chars.sys", pc::FileMode::Input));
  ASSERT_TRUE(fx.pf->dos->LineInput(3, line));
  EXPECT_EQ(line, "U4");
  // A leading backslash means the root of the drive, not the program directory.
  EXPECT_EQ(fx.pf->dos->HostPath("\\CFIG860.QXT"), fx.RootPath("CFIG860.QXT"));
  fx.pf->Idle();
  // The Idle before this already moved the clock by 0.01 s, hence the 1.01 expected from RunTime.
  fx.Clock().Advance(1);
  EXPECT_EQ(fx.pf->dos->Date(), "12-25-2026");
  EXPECT_NEAR(fx.pf->RunTime(), 1.01, 1e-9);
}

// A copy of the shipped program directory in `dir`.
fs::path ShippedStation(const testsupport::TempDir& dir) {
  // If the source tree has no data directory the station is still created, only empty, and the
  // program then starts without any shipped files.
  const fs::path prog = dir.Path() / "QXTO";
  fs::create_directories(prog);
  const fs::path data = fs::path(QXTO_SOURCE_DIR) / "data";
  if (fs::is_directory(data)) fs::copy(data, prog, fs::copy_options::recursive);
  return prog;
}

// The real program from the command line, as outside testers run it, on a
// copy of the shipped program directory.
TEST(HeadlessRun, QxtodosFromTheCommandLineWritesAScreenDump) {
  testsupport::TempDir dir;
  const fs::path prog = ShippedStation(dir);
  const fs::path dump = dir.Path() / "screen.txt";
  const fs::path png = dir.Path() / "screen.png";
  // The shell parses this line. The key script needs its quotes because the space in {wait 1}
  // would otherwise split the option in two.
  const std::string cmd = std::string(QXTO_BINARY_DIR) + "/programs/qxtodos --headless --run-seconds=5 --dir=" +
                          prog.string() + " --keys='{wait 1}{Esc}' --dump-text=" + dump.string() +
                          " --dump-png=" + png.string() + " > " + (dir.Path() / "out.txt").string() +
                          " 2>&1 < /dev/null";
  // std::system returns a wait status, not the exit code, so WIFEXITED has to hold before
  // WEXITSTATUS means anything.
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc)) << testsupport::ReadHostFile(dir.Path() / "out.txt");
  EXPECT_EQ(WEXITSTATUS(rc), 0) << testsupport::ReadHostFile(dir.Path() / "out.txt");
  const std::string text = testsupport::ReadHostFile(dump);
  ASSERT_FALSE(text.empty());
  size_t rows = 0;
  // A dumped row is 80 characters and a newline, 81 bytes, so 25 rows make 2025 bytes and 43 rows
  // make 3483. A partial row at the end is not counted here and shows up as a size mismatch below.
  for (size_t at = 0; at + 80 < text.size(); at += 81, ++rows) EXPECT_EQ(text[at + 80], '\n');
  EXPECT_EQ(text.size(), rows * 81);
  EXPECT_TRUE(rows == 25 || rows == 43) << rows;
  // Something stands on the screen.
  EXPECT_NE(text.find_first_not_of(" \n"), std::string::npos);
  // The first eight bytes of every PNG file are this fixed signature.
  EXPECT_EQ(testsupport::ReadHostFile(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST(HeadlessRun, BadOptionsEndWithExitCode2) {
  testsupport::TempDir dir;
  const fs::path out = dir.Path() / "out.txt";
  for (const std::string& options : {std::string("--adapter=hgc"), "--dir=" + (dir.Path() / "no-such-station").string(),
                                    "--tones=" + (dir.Path() / "none" / "tones.txt").string()}) {
    const std::string cmd = std::string(QXTO_BINARY_DIR) + "/programs/qxtodos --headless " + options + " >" +
                            out.string() + " 2>&1 </dev/null";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc)) << options;
    EXPECT_EQ(WEXITSTATUS(rc), 2) << options;
    EXPECT_NE(testsupport::ReadHostFile(out), "") << options << ": a message says why";
  }
  // Each pass overwrites the output file, so only the message of the last option, the tone file in
  // a directory that does not exist, is left to read.
  EXPECT_NE(testsupport::ReadHostFile(out).find("tones.txt"), std::string::npos);
}

// With COM1 on a pseudo-terminal of its own making, the program says which
// one, so the operator can point a terminal program or a simulator at it.
TEST(HeadlessRun, APseudoTerminalMadeForAPortIsNamed) {
  testsupport::TempDir dir;
  const fs::path prog = ShippedStation(dir);
  const fs::path out = dir.Path() / "out.txt";
  // Only standard error is kept, so the line naming the terminal must be written there and not to
  // standard output.
  const std::string cmd = std::string(QXTO_BINARY_DIR) + "/programs/qxtodos --headless --run-seconds=2 --dir=" +
                          prog.string() + " --com1=pty >/dev/null 2>" + out.string() + " </dev/null";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  EXPECT_NE(testsupport::ReadHostFile(out).find("COM1 is the pseudo-terminal /dev/pts/"), std::string::npos)
      << testsupport::ReadHostFile(out);
}

}  // namespace

// The bell character must reach the speaker as exactly one tone, while the visible text before it
// adds none.
TEST(HeadlessRun, ABellPrintedOnTheScreenRingsTheSpeaker) {
  testsupport::HeadlessPlatform fx;
  fx.pf->screen.Print(std::string("STATION NOT FOUND!") + '\a');
  fx.pf->Idle();
  const pc::ToneLog* log = fx.pf->speaker->Log();
  ASSERT_NE(log, nullptr);
  ASSERT_EQ(log->size(), 1u);
  EXPECT_EQ((*log)[0].frequency, 800);
}
