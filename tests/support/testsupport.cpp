/*
 * Gives a test its scratch world: a temporary directory, host files in it, and a headless platform
 * whose drive root lies there. HeadlessPlatform makes its directories first, then the settings,
 * then the platform from them, so a change to the settings has to come through `adjust`.
 * RunHeadless leaves the platform to programs::RunWithSettings and takes its rows from the text
 * dump that run leaves behind.
 */
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "tests/support/testsupport.h"

#include "programs/main_common.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
  std::random_device rd;
  const fs::path base = fs::temp_directory_path();
  // create_directory returns false for a name that already exists, so a clash only draws another
  // random number; after 100 failures the constructor throws.
  for (int i = 0; i < 100; ++i) {
    const fs::path p = base / ("qxto-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary directory");
}

TempDir::~TempDir() {
  // The error_code form reports a failed removal without throwing, which from a destructor would
  // end the program.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void WriteHostFile(const fs::path& path, std::string_view content) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int OpenTerminal(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  termios t{};
  ::tcgetattr(fd, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(fd, TCSANOW, &t);
  return fd;
}

pc::PlatformSettings HeadlessSettings(const fs::path& root, const fs::path& programDir) {
  pc::PlatformSettings s;
  s.headless = true;
  s.virtualClock = true;
  s.driveRoot = root.string();
  s.programDir = programDir.string();
  return s;
}

HeadlessPlatform::HeadlessPlatform(const std::function<void(pc::PlatformSettings&)>& adjust)
    : programDir(dir.Path() / "QXTO") {
  fs::create_directories(programDir);
  settings = HeadlessSettings(dir.Path(), programDir);
  if (adjust) adjust(settings);
  pf = std::make_unique<pc::Platform>(settings);
}

void HeadlessPlatform::WriteProgramFile(std::string_view rel, std::string_view content) const {
  WriteHostFile(ProgramPath(rel), content);
}

void HeadlessPlatform::CopyIntoProgramDir(const fs::path& from) const {
  fs::copy(from, programDir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

RunResult RunHeadless(pc::PlatformSettings settings,
                      const std::function<int(pc::Platform&, const std::string&)>& program,
                      const std::string& commandLine) {
  // Holds the dump, so it has to live until the text is read back below.
  TempDir out;
  settings.headless = true;
  settings.dumpText = (out.Path() / "screen.txt").string();
  RunResult r;
  r.exitCode = programs::RunWithSettings(settings, commandLine, [&](pc::Platform& pf, const std::string& cmd) {
    // Taking the time in a destructor records it also when `program` leaves by an exception
    // instead of returning.
    struct Measure {
      pc::Platform& pf;
      double& seconds;
      ~Measure() { seconds = pf.RunTime(); }
    } measure{pf, r.seconds};
    return program(pf, cmd);
  });
  r.textDump = ReadHostFile(settings.dumpText);
  std::istringstream in(r.textDump);
  for (std::string line; std::getline(in, line);) r.rows.push_back(line);
  return r;
}

}  // namespace testsupport
