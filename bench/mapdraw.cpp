// The full redraw of the shipped Kansas City map (its slot already loaded),
// and the load of that map file into a slot.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/program.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/mapdraw.h"
#include "mapdisplay/mapslots.h"

namespace {

// Owns a headless program on the virtual clock, ready to draw. The order of the constructor
// matters: the program is built on the platform, its tables and screen exist before the row
// geometry is set, and the map centre and range are in place before the map list is read.
struct Setup {
  pc::PlatformSettings settings;
  std::unique_ptr<pc::Platform> pf;
  // Declared after pf, so it is destroyed first: the program was built on a reference to that
  // platform.
  std::unique_ptr<qxto::Program> prog;
  Setup() {
    settings.headless = true;
    settings.virtualClock = true;
    settings.driveRoot = std::string(QXTO_SOURCE_DIR) + "/data";
    settings.programDir = std::string(QXTO_SOURCE_DIR) + "/data";
    pf = std::make_unique<pc::Platform>(settings);
    prog = std::make_unique<qxto::Program>(*pf, qxto::StandardEdition());
    qxto::AllocateTables(*prog);
    qxto::SetupScreen(*prog);
    std::string pageClass;
    qxto::SetRowGeometry(*prog, pageClass);
    auto& e = prog->eng;
    e.MapListExt = "QXT";
    e.MapCenterLat = 38.9f;
    e.MapCenterLon = 94.6f;
    e.MapRange = 64;
    qxto::LoadMapList(*prog);
  }
};

void BM_ChooseMapKansasCity(benchmark::State& state) {
  Setup s;
  qxto::ChooseMap(*s.prog);  // loads the slot once
  for (auto _ : state) {
    qxto::ChooseMap(*s.prog);
    benchmark::ClobberMemory();
  }
  // Reports the size of the chosen slot beside the time, since the figure depends on how many
  // points are drawn.
  state.counters["points"] = s.prog->map.MapSlotPoints[static_cast<size_t>(s.prog->map.CurrentSlot)];
}
BENCHMARK(BM_ChooseMapKansasCity)->Unit(benchmark::kMicrosecond);

void BM_LoadMapSlotKansasCity(benchmark::State& state) {
  Setup s;
  s.prog->map.CurrentMapIndex = 4;  // KCMETRO.MAP
  for (auto _ : state) {
    // Set back before each load so that every iteration starts from the same slot number.
    s.prog->map.NextSlot = 0;
    qxto::LoadMapSlot(*s.prog);
  }
}
BENCHMARK(BM_LoadMapSlotKansasCity)->Unit(benchmark::kMicrosecond);

}  // namespace
