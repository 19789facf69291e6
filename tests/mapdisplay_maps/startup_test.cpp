#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "platform/presenter.h"
#include "tests/support/testsupport.h"

namespace {

// The program started headless with the shipped data and the demo
// configuration (home 38.9N 94.6W, range 64) shows the Kansas City map.
TEST(MapStartup, ProgramShowsTheHomeMap) {
  testsupport::TempDir dir;
  const auto program = dir.Path() / "QXTO";
  std::filesystem::create_directories(program);
  std::filesystem::copy(std::string(QXTO_SOURCE_DIR) + "/data", program, std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(std::string(QXTO_SOURCE_DIR) + "/data/CFIG860.QXT", dir.Path() / "CFIG860.QXT");
  const auto dump = dir.Path() / "screen.txt";
  const std::string png = std::string(QXTO_BINARY_DIR) + "/mapdisplay_startup.png";
  const std::string cmd = std::string(QXTO_BINARY_DIR) + "/programs/qxtodos --headless --run-seconds=10 --root=" +
                          dir.Path().string() + " --dir=" + program.string() + " --dump-text=" + dump.string() +
                          " --dump-png=" + png + " > " + (dir.Path() / "out.txt").string() + " 2>&1 < /dev/null";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << testsupport::ReadHostFile(dir.Path() / "out.txt");
  const std::string text = testsupport::ReadHostFile(dump);
  EXPECT_NE(text.find(" Range  16"), std::string::npos) << text;
  // The status box has taken the top-right field by now; the picture shows the map.
  EXPECT_NE(text.find("3854.00N"), std::string::npos) << text;
  EXPECT_NE(text.find("N0CALL-9"), std::string::npos) << text;  // the own station plotted on it
  EXPECT_NE(text.find("| TNC |"), std::string::npos) << text;

  std::vector<uint32_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(pc::LoadPng(png, rgb, w, h));
  ASSERT_EQ(w, 640);
  int lit = 0;
  for (int y = 60; y < 300; ++y)
    for (int x = 0; x < 640; ++x) lit += rgb[static_cast<size_t>(y * w + x)] != 0 ? 1 : 0;
  EXPECT_GT(lit, 2000);  // the county lines
}

}  // namespace
