// A device simulated in the test's own process as a COM port: what it has
// to say waits in `out_`, which Pump fills before every look at the port.
// The ports of the simulated TNC and the simulated digitizer tablet say
// what their device does.
#pragma once

#include <string>

#include "platform/serial.h"

namespace testsupport {

class InProcessPort : public pc::SerialPort {
 public:
  int Open(const pc::SerialSettings& s) override {
    settings = s;
    ++opens;
    open_ = true;
    return 0;
  }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  int Waiting() override {
    Pump();
    return static_cast<int>(out_.size());
  }
  std::string Read(int n) override {
    Pump();
    std::string r = out_.substr(0, static_cast<size_t>(n));
    out_.erase(0, r.size());
    return r;
  }
  void SetModemControl(bool, bool) override {}
  pc::ModemStatus GetModemStatus() override { return {true, true, false, true}; }
  bool TakeOverflow() override { return false; }

  pc::SerialSettings settings;  // as the program last opened the port
  int opens = 0;

 protected:
  // Before every look at the port: what the device has to say by now.
  virtual void Pump() {}

  std::string out_;
  bool open_ = false;
};

}  // namespace testsupport
