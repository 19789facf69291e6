// What the fuzz targets share: the check that stops a run, the test for
// control characters, a scratch drive for the platform, and a TNC port that
// keeps what the program writes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/serial.h"

namespace fuzzsupport {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// No character below a blank, and no DEL.
inline bool Clean(const std::string& s) {
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) return false;
  }
  return true;
}

// A drive root of this fuzz process's own, with the program directory QXTO.
inline std::filesystem::path ScratchDir(const std::string& name) {
  std::filesystem::path d = std::filesystem::temp_directory_path() / ("qxto-fuzz-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(d / "QXTO");
  return d;
}

// A headless platform on the virtual clock over that drive.
inline pc::PlatformSettings HeadlessSettings(const std::filesystem::path& dir) {
  pc::PlatformSettings s;
  s.headless = true;
  s.virtualClock = true;
  s.driveRoot = dir.string();
  s.programDir = (dir / "QXTO").string();
  return s;
}

// File 1's port: keeps every byte written, never has input.
struct CapturePort final : pc::SerialPort {
  int Open(const pc::SerialSettings&) override { return 0; }
  void Close() override {}
  bool IsOpen() const override { return true; }
  int Waiting() override { return 0; }
  std::string Read(int) override { return {}; }
  int Write(std::string_view b) override {
    bytes += b;
    return 0;
  }
  void SetModemControl(bool, bool) override {}
  pc::ModemStatus GetModemStatus() override { return {}; }
  bool TakeOverflow() override { return false; }
  std::string Describe() const override { return "capture"; }
  std::string bytes;
};

// The port as the TNC's COM1, open.
inline void AttachCapture(pc::Platform& pf, CapturePort& port) {
  pf.dos->AttachPort(1, &port);
  pf.dos->OpenCom(1, "COM1:9600,N,8,1,CS0,DS0,CD0");
}

// Whole lines (a second-port repeat may end on its port switch), and
// nothing in them below a blank (also with the 8th bit): nothing a TNC in
// converse mode would take as a control.
inline void CheckTncLines(std::string b) {
  for (const char* sw : {"|A", "~a", "|0"})
    if (b.size() >= 2 && b.compare(b.size() - 2, 2, sw) == 0) b.erase(b.size() - 2);
  Check(b.empty() || b.back() == '\r');
  for (const char c : b) {
    const unsigned low = static_cast<unsigned char>(c) & 0x7Fu;
    Check(c == '\r' || (low >= 32 && low != 127));
  }
}

}  // namespace fuzzsupport
