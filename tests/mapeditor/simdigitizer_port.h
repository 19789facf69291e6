// The simulated digitizer tablet as an in-process COM port on the virtual
// clock: its script's times count from the start of the run, and what it
// sends while the port is closed is lost, as with a real tablet.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "tablet.h"
#include "tests/support/sim_port.h"

namespace gridly_test {

class SimDigitizerPort final : public testsupport::InProcessPort {
 public:
  SimDigitizerPort(pc::VirtualClock& clock, std::vector<simdigitizer::Event> script, simdigitizer::Format format = {})
      : clock_(clock), tablet_(std::move(script), std::move(format)) {}

  int Write(std::string_view bytes) override {
    written += bytes;
    return 0;
  }
  std::string Describe() const override { return "simdigitizer"; }

  std::string written;

 private:
  void Pump() override {
    const std::string sent = tablet_.Poll(clock_.Elapsed());
    if (open_) out_ += sent;
  }

  pc::VirtualClock& clock_;
  simdigitizer::Tablet tablet_;
};

// A script of the tablet from its text; the test fails on a bad one.
inline std::vector<simdigitizer::Event> Script(std::string_view text) {
  std::vector<simdigitizer::Event> events;
  std::string error;
  if (!simdigitizer::ParseScript(text, events, error)) ADD_FAILURE() << error;
  return events;
}

}  // namespace gridly_test
