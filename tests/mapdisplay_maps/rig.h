// A headless program with its tables, screen and trap, the shipped data in
// its program directory, for the map list, slot and drawing tests.
#pragma once

#include <memory>
#include <string>

#include "engine/program.h"
#include "tests/support/testsupport.h"

namespace maptest {

struct Rig {
  explicit Rig(pc::Adapter adapter = pc::Adapter::Ega, bool large = false, bool shipped = true)
      : hp([adapter](pc::PlatformSettings& s) { s.adapter = adapter; }),
        prog(std::make_unique<qxto::Program>(*hp.pf, large ? qxto::LargeEdition() : qxto::StandardEdition())) {
    if (shipped) hp.CopyIntoProgramDir(std::string(QXTO_SOURCE_DIR) + "/data");
    qxto::AllocateTables(*prog);
    qxto::SetupScreen(*prog);
    std::string pageClass;
    qxto::SetRowGeometry(*prog, pageClass);
    prog->map.MapSlotScale[0] = 600;
    pf().trap.Install([p = prog.get()](int e) { return qxto::ErrorTrap(*p, e); });
    eng().MapListExt = "QXT";
  }
  ~Rig() { pf().trap.Install(nullptr); }

  pc::Platform& pf() { return *hp.pf; }
  pc::Screen& screen() { return hp.pf->screen; }
  qxto::Engine& eng() { return prog->eng; }
  qxto::MapDisplay& map() { return prog->map; }
  void View(float lat, float lon, float range) {
    eng().MapCenterLat = lat;
    eng().MapCenterLon = lon;
    eng().MapRange = range;
  }
  // Pixels of a colour on the visible page, below the side panel and
  // above the status rows.
  int Count(int colour, int maxY = 300, int minY = 60) const {
    const auto& px = hp.pf->screen.PagePixels(hp.pf->screen.VisiblePage());
    int n = 0;
    for (int y = minY; y < maxY; ++y)
      for (int x = 0; x < 640; ++x) n += px[static_cast<size_t>(y * 640 + x)] == colour ? 1 : 0;
    return n;
  }
  int Lit(int maxY = 300, int minY = 60) const {
    int n = 0;
    for (int c = 1; c < 16; ++c) n += Count(c, maxY, minY);
    return n;
  }
  std::string Text(int row, int column, int length) { return screen().TextAt(row, column, length); }

  testsupport::HeadlessPlatform hp;
  std::unique_ptr<qxto::Program> prog;
};

}  // namespace maptest
