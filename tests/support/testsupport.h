// Test helpers: a scratch directory that removes itself, and a headless
// platform on the virtual clock whose drive root and program directory lie
// in such a directory.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace testsupport {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes `content` to a host file below `base`, making its directories.
void WriteHostFile(const std::filesystem::path& path, std::string_view content);
// The whole content of a host file ("" when missing).
std::string ReadHostFile(const std::filesystem::path& path);

// Opens a terminal (the far end of a pseudo-terminal the program made) as
// a terminal program would: raw, not blocking. -1 when it cannot.
int OpenTerminal(const std::string& path);

// Headless settings on the virtual clock with the given directories.
pc::PlatformSettings HeadlessSettings(const std::filesystem::path& root,
                                      const std::filesystem::path& programDir);

// A headless platform whose drive root is a scratch directory and whose
// program directory is its subdirectory QXTO (SYSTEM, MAPS ... made on request).
struct HeadlessPlatform {
  // `adjust` may change the settings before the platform is built.
  explicit HeadlessPlatform(const std::function<void(pc::PlatformSettings&)>& adjust = {});

  // The host path of a file below the drive root or the program directory.
  std::filesystem::path RootPath(std::string_view rel) const { return dir.Path() / std::string(rel); }
  std::filesystem::path ProgramPath(std::string_view rel) const {
    return programDir / std::string(rel);
  }
  // Puts a file into the program directory ("SYSTEM/CHARS.SYS").
  void WriteProgramFile(std::string_view rel, std::string_view content) const;
  // Copies a folder's content (e.g. the shipped data/) into the program directory.
  void CopyIntoProgramDir(const std::filesystem::path& from) const;
  // The virtual clock, to advance time or read how much has passed.
  pc::VirtualClock& Clock() const { return static_cast<pc::VirtualClock&>(*pf->clock); }

  TempDir dir;
  std::filesystem::path programDir;
  pc::PlatformSettings settings;
  std::unique_ptr<pc::Platform> pf;
};

// A whole scripted run as the command line makes it: the platform built from
// `settings`, `program` run until it returns or the run's seconds are over,
// then the text dump (and a PNG when settings.dumpPng is set) written.
struct RunResult {
  int exitCode = 0;
  std::string textDump;           // rows of 80 characters, each ending in "\n"
  std::vector<std::string> rows;  // the same, one text a row
  double seconds = 0;             // virtual seconds the run took
};
RunResult RunHeadless(pc::PlatformSettings settings,
                      const std::function<int(pc::Platform&, const std::string&)>& program,
                      const std::string& commandLine = {});

}  // namespace testsupport
