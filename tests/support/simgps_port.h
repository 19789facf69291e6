// The simulated GPS receiver as an in-process COM port on the virtual
// clock: its bursts come once a virtual second, and every line the program
// writes is kept. Link simgps_core.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "gps.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace testsupport {

class SimGpsPort : public pc::SerialPort {
 public:
  // Time 0 of the receiver is the clock's moment now.
  SimGpsPort(pc::VirtualClock& clock, simgps::Options options)
      : clock_(clock), start_(clock.Elapsed()), gps_(std::move(options)) {}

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
    gps_.Receive(bytes);
    return 0;
  }
  void SetModemControl(bool, bool) override {}
  pc::ModemStatus GetModemStatus() override { return {true, true, false, true}; }
  bool TakeOverflow() override { return false; }
  std::string Describe() const override { return "simgps"; }

  simgps::Gps& Gps() { return gps_; }
  // Seconds of the receiver's time now.
  double Time() const { return clock_.Elapsed() - start_; }

 protected:
  // The receiver's bursts due by now; a port that keeps more than a few
  // seconds unread loses the oldest, as a UART's buffer would overflow.
  virtual void Pump() {
    out_ += gps_.Poll(Time());
    if (out_.size() > 4096) out_.erase(0, out_.size() - 4096);
  }

  pc::VirtualClock& clock_;
  double start_;
  simgps::Gps gps_;
  std::string out_;

 private:
  bool open_ = false;
};

}  // namespace testsupport
