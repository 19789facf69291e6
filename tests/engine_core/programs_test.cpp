#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "tests/support/testsupport.h"

namespace {

// Both editions start headless with a configuration file, show the title
// screen and the status line, and end cleanly when the run's time is up.
TEST(Programs, BothEditionsStartAndEndCleanly) {
  for (const char* name : {"qxtodos", "qxtomax"}) {
    testsupport::TempDir dir;
    const auto program = dir.Path() / "QXTO";
    std::filesystem::create_directories(program);
    std::filesystem::copy(std::string(QXTO_SOURCE_DIR) + "/data", program,
                          std::filesystem::copy_options::recursive);
    testsupport::WriteHostFile(dir.Path() / "CFIG860.QXT",
                               testsupport::ReadHostFile(std::string(QXTO_FIXTURES) + "/engine_core/CFIG860.QXT"));
    const auto dump = dir.Path() / "screen.txt";
    // 30 s: past the first status, whose beacon refresh waits out the
    // replies of a TNC that is not there.
    const std::string cmd = std::string(QXTO_BINARY_DIR) + "/programs/" + name +
                            " --headless --run-seconds=30 --root=" + dir.Path().string() + " --dir=" +
                            program.string() + " --dump-text=" + dump.string() + " > " +
                            (dir.Path() / "out.txt").string() + " 2>&1 < /dev/null";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc)) << name;
    EXPECT_EQ(WEXITSTATUS(rc), 0) << name << testsupport::ReadHostFile(dir.Path() / "out.txt");
    const std::string text = testsupport::ReadHostFile(dump);
    EXPECT_NE(text.find(" Range  64"), std::string::npos) << name << "\n" << text;  // the map page
    EXPECT_NE(text.find("| TNC |"), std::string::npos) << name << "\n" << text;
    EXPECT_NE(text.find("ToGo:"), std::string::npos) << name << "\n" << text;  // the status box
    // The configuration was read, not replaced by the first-time set-up.
    EXPECT_NE(text.find("|USA "), std::string::npos) << name << "\n" << text;
  }
}

// A save cut short the last time (killed, power lost) left its temporary:
// the next start removes it.
TEST(Programs, TheNextStartRemovesTheTemporaryOfAnInterruptedSave) {
  testsupport::TempDir dir;
  const auto program = dir.Path() / "QXTO";
  std::filesystem::create_directories(program);
  std::filesystem::copy(std::string(QXTO_SOURCE_DIR) + "/data", program, std::filesystem::copy_options::recursive);
  const auto left = program / "BAKS" / ".qxto-save-BACKUP.BK";
  testsupport::WriteHostFile(left, "c, 38.9 , 94.6 , 16\r\nl,N0C");
  const std::string cmd = std::string(QXTO_BINARY_DIR) + "/programs/qxtodos --headless --run-seconds=2 --dir=" +
                          program.string() + " > /dev/null 2>&1 < /dev/null";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_FALSE(std::filesystem::exists(left));
}

}  // namespace
