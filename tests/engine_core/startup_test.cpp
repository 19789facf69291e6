#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "engine/config.h"
#include "tests/engine_core/harness.h"

namespace {

using coretest::Harness;

TEST(CommandLine, RestoreFlagAndExtension) {
  struct Row {
    const char* cmd;
    float restore;
    const char* ext;
  };
  const Row rows[] = {
      {"", -1, "QXT"},         {"/N", 0, "QXT"},     {"/n", 0, "QXT"},          {"N", 0, "QXT"},
      {"n", 0, "QXT"},         {"/NX", -1, "NX"},    {"/ABC", -1, "ABC"},       {"/gps", -1, "GPS"},
      {"ABC", -1, "QXT"},      {"X /N", 0, "QXT"},   {"/WX /N", -1, "WX "},     {"/ABCD", -1, "ABC"},
      {"/", -1, "QXT"},        {"/..\\", -1, "QXT"},
  };
  for (const Row& r : rows) {
    float restore = -1;
    std::string ext = "QXT";
    qxto::ParseCommandLine(r.cmd, restore, ext);
    EXPECT_EQ(restore, r.restore) << r.cmd;
    EXPECT_EQ(ext, basic::RTrim(r.ext)) << r.cmd;
  }
}

TEST(CommandLine, ChoosesTheConfigurationFile) {
  Harness h;
  h.Prepare();
  h.eng().CommandLine = "/MOB";
  qxto::SetDefaults(*h.prog);
  EXPECT_EQ(h.eng().CfgFileName, "\\CFIG860.MOB");
  EXPECT_EQ(h.eng().RestoreAtStart, -1);
  h.eng().CommandLine = "/n";
  qxto::SetDefaults(*h.prog);
  EXPECT_EQ(h.eng().CfgFileName, "\\CFIG860.QXT");
  EXPECT_EQ(h.eng().RestoreAtStart, 0);
}

TEST(ScreenSetup, FallsBackByAdapter) {
  struct Row {
    pc::Adapter adapter;
    float mode, rows, rowHeight, centreY, factor, secondPage;
  };
  const Row rows[] = {
      {pc::Adapter::Ega, 9, 43, 8, 175, 1, 1},
      {pc::Adapter::Cga16, 8, 25, 14 * 0.5714286f, 100, 0.5714286f, 0},
      {pc::Adapter::Mono, 2, 25, 14 * 0.5714286f, 100, 0.5714286f, 0},
  };
  for (const Row& r : rows) {
    Harness h(r.adapter);
    qxto::AllocateTables(*h.prog);
    qxto::SetupScreen(*h.prog);
    const auto& e = h.eng();
    EXPECT_EQ(e.ScreenMode, r.mode);
    EXPECT_EQ(h.pf().screen.Mode(), static_cast<int>(r.mode));
    EXPECT_EQ(e.TextRows, r.rows);
    EXPECT_EQ(e.RowsSetting, r.rows);
    EXPECT_EQ(h.pf().screen.TextRows(), static_cast<int>(r.rows));
    EXPECT_FLOAT_EQ(e.RowHeight, r.rowHeight);
    EXPECT_EQ(e.MapCenterY, r.centreY);
    EXPECT_FLOAT_EQ(e.MapYFactor, r.factor);
    EXPECT_EQ(e.SecondPage, r.secondPage);
    EXPECT_EQ(e.VisiblePage, 0);
    EXPECT_EQ(h.pf().screen.ActivePage(), 0);
    EXPECT_EQ(e.MousePresent, -1);
    // The fall-back traps are gone once the screen is set up.
    EXPECT_EQ(h.pf().trap.Raise(pc::err::kIllegalFunction), pc::Resume::Next);
    EXPECT_EQ(e.ScreenMode, r.mode);
  }
}

TEST(ScreenSetup, RowGeometryAndCursorSprite) {
  Harness h;
  h.Prepare();
  const auto& e = h.eng();
  EXPECT_EQ(e.PromptBoxTop, 8 * 40);
  EXPECT_EQ(e.BottomLine, 8 * 43 - 1);
  EXPECT_EQ(e.PageLength, 34);
  EXPECT_EQ(h.prog->map.CursorSprite.width, 9);
  EXPECT_EQ(h.prog->map.CursorSprite.height, 7);
  std::string cls;
  h.eng().PageCode = "LSH";
  qxto::SetRowGeometry(*h.prog, cls);
  EXPECT_EQ(cls, "H");
  h.eng().PageCode = "POS";
  qxto::SetRowGeometry(*h.prog, cls);
  EXPECT_EQ(cls, "P");
}

TEST(ScreenSetup, NoMouseDriver) {
  testsupport::HeadlessPlatform hp([](pc::PlatformSettings& s) { s.mouse = false; });
  qxto::Program prog(*hp.pf, qxto::StandardEdition());
  qxto::SetupScreen(prog);
  EXPECT_EQ(prog.eng.MousePresent, 0);
}

TEST(Tables, SizedFromTheEdition) {
  for (bool large : {false, true}) {
    Harness h(pc::Adapter::Ega, large);
    qxto::AllocateTables(*h.prog);
    const auto& e = h.eng();
    const size_t cap = large ? 271 : 101, lines = large ? 177 : 79;
    EXPECT_EQ(e.StationLine.size(), cap + 2);
    EXPECT_EQ(e.HeardPath.size(), cap + 2);
    EXPECT_EQ(e.HeardPath[0].size(), large ? 60u : 50u);
    EXPECT_EQ(e.HeardHistory.size(), cap + 3);
    EXPECT_EQ(e.StatusList.size(), lines + 2);
    EXPECT_EQ(e.LogBuffer.size(), lines + 2);
    EXPECT_EQ(e.StationNextSend.size(), cap + 1);
    EXPECT_EQ(e.ReadList.size(), 41u);
    EXPECT_EQ(e.BltnList.size(), 42u);
    EXPECT_EQ(e.VectorFont.size(), 37u);
    EXPECT_EQ(h.prog->map.MapPointX.size(), 3u);
    EXPECT_EQ(h.prog->map.MapPointX[2].size(), 3001u);
    EXPECT_EQ(h.prog->map.MapListName.size(), 171u);
  }
}

TEST(Startup, RunsHeadlessAndEndsCleanly) {
  for (bool large : {false, true}) {
    Harness h(pc::Adapter::Ega, large);
    h.hp.CopyIntoProgramDir(std::string(QXTO_SOURCE_DIR) + "/data");
    // GRIDLY's MAPLIST.USA is shipped; this station's list of that name is missing.
    std::filesystem::remove(h.hp.ProgramPath("MAPLISTS/MAPLIST.USA"));
    testsupport::WriteHostFile(h.hp.RootPath("CFIG860.QXT"),
                               testsupport::ReadHostFile(std::string(QXTO_FIXTURES) + "/engine_core/CFIG860.QXT"));
    h.prog->PassLimit = 2000;
    EXPECT_EQ(qxto::RunProgram(*h.prog, ""), 0);
    const auto& e = h.eng();
    EXPECT_EQ(e.MapListExt, "USA");
    EXPECT_EQ(e.MapCenterLat, 39.5f);
    EXPECT_EQ(e.NoHomePosition, 0);
    EXPECT_EQ(e.FileName, "COMM");
    EXPECT_EQ(e.VectorFont[11].substr(0, 1), "b");  // the shipped glyph of "A"
    // The missing MAPLIST.USA is noted on the text page; the map page is shown.
    EXPECT_EQ(h.pf().screen.TextRowOf(0, 1).substr(0, 14), "FILE NOT FOUND");
    EXPECT_EQ(h.Text(1, 2, 9), "Range  64");
    EXPECT_EQ(h.Text(static_cast<int>(e.TextRows) - 2, 1, 6), "| TNC ");  // the status line
    // The housekeeping tick ran: the clock in the status box.
    EXPECT_EQ(h.Text(1, 56, 4), e.LocalStamp.substr(2, 4));
    // The trap is taken down with the program.
    EXPECT_EQ(h.pf().trap.Raise(pc::err::kOverflow), pc::Resume::Next);
  }
}

TEST(Startup, MissingConfigurationRunsTheFirstTimeSetup) {
  Harness h;
  h.hp.CopyIntoProgramDir(std::string(QXTO_SOURCE_DIR) + "/data");
  // The first-time set-up takes its defaults.
  h.pf().input.PushText("N0CALL\r");
  for (int i = 0; i < 60; ++i) h.pf().input.PushKey("\r");
  h.prog->PassLimit = 10;
  EXPECT_EQ(qxto::RunProgram(*h.prog, ""), 0);
  EXPECT_NE(basic::Trim(h.eng().StationLine[0]), "");  // the set-up built the own line
  EXPECT_EQ(h.eng().FileName, "COMM");
}

TEST(Startup, NoMapCentreSkipsTheRestore) {
  Harness h;
  h.hp.CopyIntoProgramDir(std::string(QXTO_SOURCE_DIR) + "/data");
  std::filesystem::remove(h.hp.ProgramPath("MAPLISTS/MAPLIST.USA"));  // (GRIDLY's, shipped)
  std::string cfg = testsupport::ReadHostFile(std::string(QXTO_FIXTURES) + "/engine_core/CFIG860.QXT");
  cfg.replace(cfg.find("39.5,105,64"), 11, "0,0,64");
  testsupport::WriteHostFile(h.hp.RootPath("CFIG860.ABC"), cfg);
  h.prog->PassLimit = 10;
  // Without a home position and without its MAPLIST the program cannot run.
  EXPECT_EQ(qxto::RunProgram(*h.prog, "/abc"), 1);
  EXPECT_NE(h.pf().screen.TextDump().find("Can't run without MAPLIST.USA!"), std::string::npos);
  EXPECT_EQ(h.eng().CfgFileName, "\\CFIG860.ABC");
  EXPECT_EQ(h.eng().MapListExt, "USA");
  EXPECT_EQ(h.eng().NoHomePosition, -1);
  EXPECT_EQ(h.eng().RestoreAtStart, 0);
}

// An unexpected error in one start-up step is reported and start-up goes on
// with the next step instead of entering the main loop half set up.
TEST(Startup, AnUnexpectedErrorGoesOnWithTheNextStep) {
  Harness h;
  h.hp.CopyIntoProgramDir(std::string(QXTO_SOURCE_DIR) + "/data");
  testsupport::WriteHostFile(h.hp.RootPath("CFIG860.QXT"),
                             testsupport::ReadHostFile(std::string(QXTO_FIXTURES) + "/engine_core/CFIG860.QXT"));
  // The font "file" is a directory: opening it is no expected error.
  std::filesystem::remove(h.hp.ProgramPath("SYSTEM/CHARS.SYS"));
  std::filesystem::create_directories(h.hp.ProgramPath("SYSTEM/CHARS.SYS"));
  h.prog->PassLimit = 5;
  EXPECT_EQ(qxto::RunProgram(*h.prog, ""), 0);
  EXPECT_EQ(h.eng().MapListExt, "USA");  // the configuration was still read
  EXPECT_EQ(h.eng().FileName, "COMM");
  EXPECT_EQ(h.eng().ErrorsResumed, 1);
}

TEST(RestoreScreen, LeavesTheDozingDisplay) {
  Harness h;
  h.Prepare();
  h.eng().DisplaySuppressed = -1;
  h.pf().screen.SetPages(1, 1);
  qxto::RestoreScreen(*h.prog);
  EXPECT_EQ(h.eng().DisplaySuppressed, 0);
  EXPECT_EQ(h.pf().screen.Mode(), 9);
  EXPECT_EQ(h.pf().screen.ActivePage(), 0);
  EXPECT_EQ(h.pf().screen.VisiblePage(), 0);
}

}  // namespace

namespace {

// A stop at start-up in a window: the screen stays for a key (or the
// window's closing, or 30 seconds) before the program ends with 1.
TEST(StopAtStart, AWindowKeepsTheMessageUntilAKeyOrThirtySeconds) {
  struct Case {
    const char* keys;  // the key script
    double lastsAtLeast, lastsAtMost;
  };
  const Case cases[] = {
      {"{wait 7}x", 7, 7.5},     // a key ends it
      {"", 30, 30.5},            // nobody there: 30 seconds
      {"{wait 3}{quit}", 3, 3.5},  // the window closed
  };
  for (const auto& c : cases) {
    Harness h;
    h.Prepare();
    // A window watched on the virtual clock, without its pacing pause.
    h.pf().settings.headless = false;
    h.pf().settings.realClock = true;
    h.pf().script = pc::KeyScript::FromSetting(c.keys);
    const double start = h.Elapsed();
    try {
      qxto::StopAtStart(*h.prog, "Can't run without MAPLIST.QXT!");
      FAIL() << "returned";
    } catch (const pc::EndProgram& end) {
      EXPECT_EQ(end.exitCode, 1);
    }
    EXPECT_GE(h.Elapsed() - start, c.lastsAtLeast) << c.keys;
    EXPECT_LE(h.Elapsed() - start, c.lastsAtMost) << c.keys;
    EXPECT_NE(h.pf().screen.TextDump().find("Can't run without MAPLIST.QXT!"), std::string::npos);
  }
  // Headless, nobody reads the screen: it ends at once.
  Harness h;
  h.Prepare();
  EXPECT_THROW(qxto::StopAtStart(*h.prog, "Can't find MAPS!"), pc::EndProgram);
  EXPECT_LT(h.Elapsed(), 0.1);
}

// The stop's message also goes to the standard error, with exit code 1.
TEST(StopAtStart, TheMessageGoesToTheStandardError) {
  testsupport::TempDir dir;
  const auto program = dir.Path() / "QXTO";
  std::filesystem::create_directories(program);
  std::filesystem::copy(std::string(QXTO_SOURCE_DIR) + "/data", program, std::filesystem::copy_options::recursive);
  // No home position, and the map list it names is not there.
  std::filesystem::remove(program / "MAPLISTS" / "MAPLIST.USA");
  std::string cfg = testsupport::ReadHostFile(std::string(QXTO_FIXTURES) + "/engine_core/CFIG860.QXT");
  cfg.replace(cfg.find("39.5,105,64"), 11, "0,0,64");
  testsupport::WriteHostFile(program / "CFIG860.QXT", cfg);
  const std::string cmd = std::string(QXTO_BINARY_DIR) + "/programs/qxtodos --headless --run-seconds=60 --dir=" +
                          program.string() + " > /dev/null 2> " +
                          (dir.Path() / "err.txt").string() + " < /dev/null";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  const std::string err = testsupport::ReadHostFile(dir.Path() / "err.txt");
  EXPECT_NE(err.find("Can't run without MAPLIST.USA!"), std::string::npos) << err;
}

}  // namespace
