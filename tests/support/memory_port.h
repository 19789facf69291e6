// A serial port in memory for tests and fuzz targets: what the test puts in
// `incoming` waits for the program (with `endless` set it goes on sending
// that text for ever, as a station does; `answer` comes once the program
// writes, as a polled station's reply), everything written is kept, and the
// modem lines read as `status`.
#pragma once

#include <string>
#include <string_view>

#include "platform/serial.h"

namespace testsupport {

class MemoryPort final : public pc::SerialPort {
 public:
  int Open(const pc::SerialSettings&) override {
    open = true;
    return 0;
  }
  void Close() override { open = false; }
  bool IsOpen() const override { return open; }
  int Waiting() override {
    while (!endless.empty() && incoming.size() < 64) incoming += endless;
    return static_cast<int>(incoming.size());
  }
  std::string Read(int n) override {
    Waiting();
    std::string r = incoming.substr(0, static_cast<size_t>(n < 0 ? 0 : n));
    incoming.erase(0, r.size());
    return r;
  }
  int Write(std::string_view bytes) override {
    written += bytes;
    incoming += answer;
    answer.clear();
    return 0;
  }
  void SetModemControl(bool, bool) override {}
  pc::ModemStatus GetModemStatus() override { return status; }
  bool TakeOverflow() override { return false; }
  std::string Describe() const override { return "memory"; }

  bool open = false;
  std::string incoming, endless, answer, written;
  pc::ModemStatus status;
};

}  // namespace testsupport
