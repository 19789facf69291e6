// A headless program on the virtual clock whose TNC port (file 1) is the
// simulated TNC in converse mode: every byte the program writes is kept,
// and the TNC answers as a real one would.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basic/basic.h"
#include "engine/ports.h"
#include "engine/program.h"
#include "tests/support/call_lookups.h"
#include "platform/serial.h"
#include "tests/support/simtnc_port.h"
#include "tests/support/testsupport.h"
#include "tnc.h"

namespace qxto::txtest {

// A TNC that may be set silent: it takes commands but never answers.
class SimPort final : public testsupport::SimTncPort {
 public:
  SimPort(pc::VirtualClock& clock, simtnc::Options options) : SimTncPort(clock, std::move(options)) {}

  bool silent = false;

 private:
  void Answer(std::string text) override {
    if (!silent) out_ += text;
  }
};

// The own station N0CALL-9 at 39 30.00 N 105 00.00 W with the status
// "QXTO test status"; the TNC set up by InitTnc and in converse mode, its
// log emptied. `adjust` may change the platform's settings first.
struct Rig {
  explicit Rig(const std::string& start = "2026-12-25 12:00:00", simtnc::Options options = {},
               const std::function<void(pc::PlatformSettings&)>& adjust = {})
      : hp([&](pc::PlatformSettings& s) {
          s.startTime = start;
          if (adjust) adjust(s);
        }),
        prog(*hp.pf, StandardEdition()) {
    AllocateTables(prog);
    testsupport::CheckCallLookups(prog);
    SetupScreen(prog);
    std::string pageClass;
    SetRowGeometry(prog, pageClass);
    hp.pf->trap.Install([p = &prog](int err) { return ErrorTrap(*p, err); });
    Engine& e = prog.eng;
    e.StationLine[0] = basic::Fixed("N0CALL-9  @251200z3930.00N/10500.00W-Test station", 80);
    e.StatusList[0] = basic::Fixed("N0CALL-9  251200/>251200zQXTO test status", 80);
    e.StationCount = 0;
    port = std::make_unique<SimPort>(hp.Clock(), std::move(options));
    hp.pf->dos->AttachPort(1, port.get());
    e.TncPortName = "COM1:";
    e.TncBaud = 9600;
    e.TncPortOn = -1;
    hp.pf->dos->OpenCom(1, ComOpenSpec("COM1:", 9600));
    InitTnc(prog, 0);
    FlushTncInput(prog);
    port->log.clear();
    port->Drop();
  }
  Engine& eng() { return prog.eng; }
  double Now() { return hp.pf->clock->Timer(); }
  void Advance(double s) { hp.Clock().Advance(s); }
  // The converse lines the TNC put on the air.
  std::vector<std::string> Sent() const {
    return port->Tnc().Transmitted();
  }
  // A station-table row (1..) with the StationLine text.
  int AddRow(const std::string& line) {
    Engine& e = prog.eng;
    e.StationCount += 1;
    const int r = static_cast<int>(e.StationCount);
    e.StationLine[static_cast<size_t>(r)] = basic::Fixed(line, 80);
    return r;
  }

  std::unique_ptr<SimPort> port;  // outlives the platform, which closes it
  testsupport::HeadlessPlatform hp;
  Program prog;
};

}  // namespace qxto::txtest
