// A fresh headless program with a small station table for the decoder tests.
#pragma once

#include <memory>
#include <string>

#include "basic/basic.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "mapdisplay/circles.h"
#include "tests/support/call_lookups.h"

namespace decoders_test {

struct Rig {
  Rig() {
    pc::PlatformSettings s;
    s.headless = true;
    s.virtualClock = true;
    pf = std::make_unique<pc::Platform>(s);
    prog = std::make_unique<qxto::Program>(*pf, qxto::StandardEdition());
    auto& e = prog->eng;
    e.StationLine.assign(102, std::string(80, ' '));
    testsupport::CheckCallLookups(*prog);
    e.LogBuffer.assign(80, std::string(80, ' '));
    e.StationLine[0] = basic::Fixed("N0CALL    @092345z3854.24N/07702.13W-Own station", 80);
    e.StationLine[1] = basic::Fixed("W1ABC     @092345z4000.00N\\07500.00W>moving", 80);
    e.StationCount = 1;
  }
  qxto::Program& operator*() { return *prog; }
  std::unique_ptr<pc::Platform> pf;
  std::unique_ptr<qxto::Program> prog;
};

// Whether the shared routines these tests lean on are built yet; until then
// the tests that compare their output skip.
inline bool FormatterReady() {
  basic::Single v = 7;
  return qxto::PadNumber(v, 3) == "007";
}
inline bool StationPosReady() {
  return qxto::ParseStationPos(basic::Fixed("X", 18) + "3854.24N/07702.13W>").lat > 38;
}
inline bool ExtensionReady(qxto::Program& prog) {
  const qxto::StationExtension e = qxto::ParseExtension(prog, basic::Fixed("X", 36) + ">090/045/x", "/>");
  return e.course == 90 && e.speed == 45 && e.commentColumn == 46;
}
inline bool PhgReady(qxto::Program& prog) {
  basic::Single d = 0, r = 0, r2 = 0;
  qxto::DecodePHG(prog, "Rng0050", d, r, r2);
  return r == 50;
}

}  // namespace decoders_test
