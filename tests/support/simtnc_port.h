// The simulated TNC as an in-process COM port on the virtual clock: every
// byte the program writes is kept in `log` and answered as the TNC would,
// and every packet it put on the air is kept in `sent` with its time.
// Tests that need more (lines heard off the air, a run that ends) override
// Pump or Answer. Link simtnc_core.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "tests/support/sim_port.h"
#include "tnc.h"

namespace testsupport {

class SimTncPort : public InProcessPort {
 public:
  SimTncPort(pc::VirtualClock& clock, simtnc::Options options) : clock_(clock), tnc_(std::move(options)) {}

  int Write(std::string_view bytes) override {
    log += bytes;
    Answer(tnc_.Receive(bytes, clock_.Elapsed()));
    while (sent.size() < tnc_.Transmitted().size()) sent.push_back({clock_.Elapsed(), tnc_.Transmitted()[sent.size()]});
    return 0;
  }
  std::string Describe() const override { return "simtnc"; }

  simtnc::Tnc& Tnc() { return tnc_; }
  // Forgets what the TNC said and the program has not read.
  void Drop() { out_.clear(); }

  std::string log;  // every byte the program wrote
  struct Packet {
    double at;         // clock seconds
    std::string line;  // TAPR form
  };
  std::vector<Packet> sent;

 protected:
  // What the TNC says on its way to the program.
  virtual void Answer(std::string text) { out_ += text; }
  // Before every look at the port: what the TNC has to say by now.
  void Pump() override { Answer(tnc_.Poll(clock_.Elapsed())); }

  pc::VirtualClock& clock_;
  simtnc::Tnc tnc_;
};

}  // namespace testsupport
