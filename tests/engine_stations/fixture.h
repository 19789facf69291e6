// A fresh headless platform and program with the station tables allocated.
#pragma once

#include <memory>

#include "engine/program.h"
#include "tests/support/call_lookups.h"
#include "engine/stations.h"

namespace qxto::test {

// Builds a program on a windowless platform with a virtual clock and sizes its per-station arrays
// from the edition's capacity, with the own station's line in row 0.
inline pc::PlatformSettings HeadlessSettings() {
  pc::PlatformSettings s;
  s.headless = true;
  s.virtualClock = true;
  return s;
}

struct StationFixture {
  explicit StationFixture(Edition ed = StandardEdition(), pc::PlatformSettings s = HeadlessSettings())
      : pf(s), prog(pf, ed) {
    Engine& e = prog.eng;
    int cap = static_cast<int>(ed.StationCapacity);
    e.StationLine.assign(cap + 2, std::string(80, ' '));
    testsupport::CheckCallLookups(prog);
    e.HeardPath.assign(cap + 2, std::string(ed.HeardPathWidth, ' '));
    // One row more than the lines, because index capacity + 2 is in use as well when the hourly
    // roll is tested.
    e.HeardHistory.assign(cap + 3, std::string(23, ' '));
    e.StationNextSend.assign(cap + 1, 0);
    e.StationSendCount.assign(cap + 1, 8);
    e.RawLineRing.assign(15, "");
    prog.map.TrafficList.assign(static_cast<size_t>(ed.MsgCapacity) + 1, std::string(80, ' '));
    e.StationLine[0] = NewStationLine("OWN1CALL ", e.UtcStamp);
  }
  // Must stay declared ahead of prog, which is constructed from it and destroyed before it.
  pc::Platform pf;
  Program prog;
};

}  // namespace qxto::test
