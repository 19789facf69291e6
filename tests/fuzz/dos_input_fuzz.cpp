// Any file content read with LINE INPUT, INPUT # items and numbers, and EOF
// in any order: no crash, no endless loop, and the reader always advances.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/clock.h"
#include "platform/dos.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("qxto-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  if (size < 1) return 0;
  // The first byte picks the reading pattern, the rest is the file.
  const uint8_t pattern = data[0];
  {
    std::ofstream out(dir / "F.TXT", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  pc::ErrorTrap trap;
  pc::VirtualClock clock;
  pc::Dos dos(trap, clock, dir, dir);
  if (!dos.Open(3, "f.txt", pc::FileMode::Input)) __builtin_trap();
  std::string s;
  double v;
  for (int turn = 0; !dos.Eof(3); ++turn) {
    if (turn > static_cast<int>(size) + 2) __builtin_trap();  // no progress
    switch ((pattern >> ((turn % 4) * 2)) & 3) {
      case 0: dos.LineInput(3, s); break;
      case 1: dos.InputItem(3, s); break;
      case 2: dos.InputNumber(3, v); break;
      default: dos.InputItem(3, s); dos.InputNumber(3, v); break;
    }
  }
  // Past the end every reader reports 62 and returns.
  trap.LastError = 0;
  if (dos.LineInput(3, s) || trap.LastError != 62) __builtin_trap();
  dos.Close(3);
  return 0;
}
