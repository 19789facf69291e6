// The simulated GPS receiver as an in-process COM port on the virtual
// clock: its bursts come once a virtual second, and every line the program
// writes is kept. Link simgps_core.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "gps.h"
#include "platform/clock.h"
#include "tests/support/sim_port.h"

namespace testsupport {

class SimGpsPort : public InProcessPort {
 public:
  // Time 0 of the receiver is the clock's moment now.
  SimGpsPort(pc::VirtualClock& clock, simgps::Options options)
      : clock_(clock), start_(clock.Elapsed()), gps_(std::move(options)) {}

  int Write(std::string_view bytes) override {
    gps_.Receive(bytes);
    return 0;
  }
  std::string Describe() const override { return "simgps"; }
  simgps::Gps& Gps() { return gps_; }
  // Seconds of the receiver's time now.
  double Time() const { return clock_.Elapsed() - start_; }

 protected:
  // The receiver's bursts due by now; a port that keeps more than a few
  // seconds unread loses the oldest, as a UART's buffer would overflow.
  void Pump() override {
    out_ += gps_.Poll(Time());
    if (out_.size() > 4096) out_.erase(0, out_.size() - 4096);
  }

  pc::VirtualClock& clock_;
  double start_;
  simgps::Gps gps_;
};

}  // namespace testsupport
