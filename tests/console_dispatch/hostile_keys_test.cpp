// Keys at random (a fixed seed), menus answered by whatever comes next:
// the dispatcher never crashes, never leaves the map centre off the globe
// or a list top outside its list, and ends only through FILE (Quit or
// Escape), after which a fresh start takes the rest of the keys.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/console_dispatch/rig.h"

namespace consoletest {
namespace {

std::string RandomKey(std::mt19937& rng) {
  static const std::string common = "PHDLBVTRXFIOMJGKNSEUWYZC+-.,<>[]?123456789 \r\x1B\t";
  const int kind = static_cast<int>(rng() % 10);
  if (kind < 6) return std::string(1, common[rng() % common.size()]);
  if (kind < 8) return pc::key::Extended(static_cast<int>(rng() % 140));
  return std::string(1, static_cast<char>(rng() % 256));
}

TEST(HostileKeys, NothingBreaks) {
  std::mt19937 rng(20240611);
  int ends = 0, dispatched = 0;
  auto rig = std::make_unique<Rig>();
  for (int round = 0; round < 100; ++round) {
    for (int i = 0; i < 15 && rig->eng().StationCount + 2 < rig->prog->edition.StationCapacity; ++i)
      rig->AddStation("R" + std::to_string(round) + "X" + std::to_string(i),
                                                 38 + (rng() % 200) / 100.0, 93 + (rng() % 300) / 100.0);
    auto& in = rig->pf().input;
    for (int k = 0; k < 50; ++k) in.PushKey(RandomKey(rng));
    for (int k = 0; k < 20; ++k) in.PushKey("\r");  // every text prompt ends
    try {
      while (in.KeyWaiting()) {
        rig->eng().KeyBuffer.clear();
        ++dispatched;
        qxto::DispatchKey(*rig->prog, rig->eng().KeyBuffer);
        const auto& e = rig->eng();
        ASSERT_LE(std::fabs(e.MapCenterLat), 89.9f);
        ASSERT_LE(std::fabs(e.MapCenterLon), 180.0f);
        ASSERT_LE(e.StationCount, rig->prog->edition.StationCapacity);
        ASSERT_GE(e.HookedStation, -1);
        ASSERT_LE(e.HookedStation, e.StationCount);
      }
    } catch (const pc::EndProgram&) {
      ++ends;
      rig = std::make_unique<Rig>();
    } catch (const pc::RestartMainLoop&) {
      // the trap's report resumed at the head of the main loop
    }
  }
  EXPECT_GT(dispatched, 3000);
  EXPECT_LT(ends, 100);
}

}  // namespace
}  // namespace consoletest
