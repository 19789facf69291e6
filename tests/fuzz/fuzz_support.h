// What the fuzz targets share: the check that stops a run, the test for
// stored text, and a headless platform over a scratch directory.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"

namespace fuzzsupport {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// No control character (below a blank, or DEL).
inline bool Clean(const std::string& s) {
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) return false;
  }
  return true;
}

// A directory of this target and process below the temporary one, with the
// program directory QXTO in it.
inline std::filesystem::path ScratchDir(const std::string& target) {
  std::filesystem::path d = std::filesystem::temp_directory_path() /
                            ("qxto-fuzz-" + target + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(d / "QXTO");
  return d;
}

// Headless on the virtual clock, the drive root `dir` and the program
// directory its QXTO.
inline pc::PlatformSettings Settings(const std::filesystem::path& dir) {
  pc::PlatformSettings s;
  s.headless = true;
  s.virtualClock = true;
  s.driveRoot = dir.string();
  s.programDir = (dir / "QXTO").string();
  return s;
}

}  // namespace fuzzsupport
