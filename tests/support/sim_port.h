// A simulated device as an in-process COM port on the virtual clock: what
// the device says waits until the program reads it, every byte the program
// writes is kept in `log` and handed to the device. Before every look at
// the port the device may speak (Pump).
#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/serial.h"

namespace testsupport {

class SimPort : public pc::SerialPort {
 public:
  explicit SimPort(pc::VirtualClock& clock) : clock_(clock) {}

  int Open(const pc::SerialSettings&) override {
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
  int Write(std::string_view bytes) override {
    log += bytes;
    Take(bytes);
    return 0;
  }
  void SetModemControl(bool, bool) override {}
  pc::ModemStatus GetModemStatus() override { return {true, true, false, true}; }
  bool TakeOverflow() override { return false; }

  // Forgets what the device said and the program has not read.
  void Drop() { out_.clear(); }

  std::string log;  // every byte the program wrote

 protected:
  // The program's bytes, for the device.
  virtual void Take(std::string_view bytes) = 0;
  // What the device has to say by now.
  virtual void Pump() {}
  // What the device says on its way to the program.
  virtual void Answer(std::string text) { out_ += text; }

  pc::VirtualClock& clock_;
  std::string out_;

 private:
  bool open_ = false;
};

}  // namespace testsupport
