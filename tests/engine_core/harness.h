// A headless program on the virtual clock for the control module's tests.
#pragma once

#include <memory>
#include <string>

#include "engine/program.h"
#include "tests/support/call_lookups.h"
#include "tests/support/testsupport.h"

namespace coretest {

// Keeps the text screen as it stood at the first wait after arming, so a
// test can see what a routine showed while it waited.
struct Snapshot : pc::Presenter {
  bool armed = false;
  std::string text;
  void Pump(pc::Screen& screen, pc::Input&) override {
    if (armed) {
      text = screen.TextDump();
      armed = false;
    }
  }
  // Row r (from 1) from column c of the snapshot.
  std::string At(int row, int column, int length) const {
    const size_t at = static_cast<size_t>(row - 1) * 81 + static_cast<size_t>(column - 1);
    return at < text.size() ? text.substr(at, static_cast<size_t>(length)) : std::string();
  }
};

struct Harness {
  explicit Harness(pc::Adapter adapter = pc::Adapter::Ega, bool large = false)
      : hp([adapter](pc::PlatformSettings& s) { s.adapter = adapter; }),
        prog(std::make_unique<qxto::Program>(*hp.pf, large ? qxto::LargeEdition() : qxto::StandardEdition())) {}

  pc::Platform& pf() { return *hp.pf; }
  qxto::Engine& eng() { return prog->eng; }
  double Elapsed() { return hp.Clock().Elapsed(); }
  // Tables, screen and row geometry as start-up leaves them before the trap.
  void Prepare() {
    qxto::AllocateTables(*prog);
    testsupport::CheckCallLookups(*prog);
    qxto::SetupScreen(*prog);
    std::string pageClass;
    qxto::SetRowGeometry(*prog, pageClass);
  }
  void InstallTrap() {
    pf().trap.Install([p = prog.get()](int e) { return qxto::ErrorTrap(*p, e); });
  }
  Snapshot& Watch() {
    auto snap = std::make_unique<Snapshot>();
    Snapshot& ref = *snap;
    ref.armed = true;
    pf().presenter = std::move(snap);
    return ref;
  }
  std::string Text(int row, int column, int length) { return pf().screen.TextAt(row, column, length); }
  // Moves the virtual clock to a time of day (seconds since midnight) on a
  // later day when needed.
  void ClockTo(double secondsOfDay) {
    double now = pf().clock->Timer();
    double d = secondsOfDay - now;
    if (d < 0) d += 86400;
    hp.Clock().Advance(d);
  }

  testsupport::HeadlessPlatform hp;
  std::unique_ptr<qxto::Program> prog;
};

}  // namespace coretest
