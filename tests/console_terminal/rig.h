// A headless program on the virtual clock for the terminals: the own
// station N0CALL-9, the simulated TNC on COM1 set up and in converse mode
// (its byte log emptied), keys from a key script on the run's clock, and on
// request the simulated GPS on COM2 or another port on COM1.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "basic/basic.h"
#include "engine/ports.h"
#include "engine/program.h"
#include "platform/serial.h"
#include "tests/support/simgps_port.h"
#include "tests/support/simtnc_port.h"
#include "tests/support/testsupport.h"

namespace termtest {

struct Rig {
  // `keys` a key script; `tncOnCom1`: the simulated TNC on COM1.
  explicit Rig(const std::string& keys = "", const std::string& start = "2026-12-25 12:00:00", bool large = false,
               bool tncOnCom1 = true)
      : hp([&](pc::PlatformSettings& s) {
          s.startTime = start;
          s.keyScript = keys;
        }),
        prog(*hp.pf, large ? qxto::LargeEdition() : qxto::StandardEdition()) {
    qxto::AllocateTables(prog);
    qxto::SetupScreen(prog);
    std::string pageClass;
    qxto::SetRowGeometry(prog, pageClass);
    hp.pf->trap.Install([p = &prog](int err) { return qxto::ErrorTrap(*p, err); });
    auto& e = prog.eng;
    e.StationLine[0] = basic::Fixed("N0CALL-9  @251200z3854.00N/09436.00W-Test station", 80);
    e.MYCALL = "N0CALL-9";
    e.TncPortName = "COM1:";
    e.TncBaud = 9600;
    if (tncOnCom1) {
      tnc = std::make_unique<testsupport::SimTncPort>(hp.Clock(), simtnc::Options{});
      Com1(*tnc);
      qxto::InitTnc(prog, 0);
      qxto::FlushTncInput(prog);
      tnc->log.clear();
      tnc->Drop();
    }
  }
  ~Rig() { hp.pf->dos->CloseAll(); }

  // `port` as COM1, open as file 1 with a TNC on it.
  void Com1(pc::SerialPort& port) {
    hp.pf->dos->Close(1);
    hp.pf->dos->AttachPort(1, &port);
    hp.pf->dos->OpenCom(1, qxto::ComOpenSpec("COM1:", 9600));
    prog.eng.TncPortOn = -1;
  }
  // The simulated GPS as COM2, open as file 2, with a GPS on the port.
  testsupport::SimGpsPort& Gps(simgps::Options options = {}) {
    gps = std::make_unique<testsupport::SimGpsPort>(hp.Clock(), std::move(options));
    hp.pf->dos->AttachPort(2, gps.get());
    hp.pf->dos->OpenCom(2, qxto::ComOpenSpec("COM2:", 4800));
    prog.eng.GpsOnPort = -1;
    prog.eng.DevicePortName = "COM2:";
    return *gps;
  }
  qxto::Engine& eng() { return prog.eng; }
  std::string Screen() const { return hp.pf->screen.TextDump(); }
  double Elapsed() { return hp.Clock().Elapsed(); }

  std::unique_ptr<testsupport::SimTncPort> tnc;  // outlive the platform's files
  std::unique_ptr<testsupport::SimGpsPort> gps;
  testsupport::HeadlessPlatform hp;
  qxto::Program prog;
};

}  // namespace termtest
