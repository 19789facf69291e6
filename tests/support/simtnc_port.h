// The simulated TNC as an in-process COM port on the virtual clock: every
// byte the program writes is kept in `log` and answered as the TNC would,
// and each packet it puts on the air is kept with its time. Tests that need
// more (lines heard off the air, a run that ends) override Pump or Answer.
// Link simtnc_core.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/sim_port.h"
#include "tnc.h"

namespace testsupport {

class SimTncPort : public SimPort {
 public:
  SimTncPort(pc::VirtualClock& clock, simtnc::Options options) : SimPort(clock), tnc_(std::move(options)) {}

  std::string Describe() const override { return "simtnc"; }
  simtnc::Tnc& Tnc() { return tnc_; }

  struct Packet {
    double at;  // seconds of the run
    std::string line;
  };
  std::vector<Packet> sent;  // the TNC's transmissions, in order

 protected:
  void Take(std::string_view bytes) override {
    Answer(tnc_.Receive(bytes, clock_.Elapsed()));
    while (sent.size() < tnc_.Transmitted().size()) sent.push_back({clock_.Elapsed(), tnc_.Transmitted()[sent.size()]});
  }
  void Pump() override { Answer(tnc_.Poll(clock_.Elapsed())); }

  simtnc::Tnc tnc_;
};

}  // namespace testsupport
