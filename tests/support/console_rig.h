// A headless program with its tables, screen and row geometry set up as
// start-up leaves them, the own station at Kansas City and the map centred
// there, for the console's weather and DF tests. Keys for the prompts are
// typed with Keys().
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/program.h"
#include "mapdisplay/projection.h"
#include "tests/support/testsupport.h"

namespace testsupport {

struct ConsoleRig {
  // `adjust` may change the platform's settings (the clock's start ...).
  explicit ConsoleRig(bool large = false, const std::function<void(pc::PlatformSettings&)>& adjust = {})
      : hp(adjust),
        prog(std::make_unique<qxto::Program>(*hp.pf, large ? qxto::LargeEdition() : qxto::StandardEdition())) {
    qxto::AllocateTables(*prog);
    qxto::SetupScreen(*prog);
    std::string pageClass;
    qxto::SetRowGeometry(*prog, pageClass);
    auto& e = prog->eng;
    e.StationLine[0] = basic::Fixed("N0CALL-9  @251200z3854.00N/09436.00W-Own station", 80);
    e.UtcStamp = "251200z";
    View(38.9f, 94.6f, 64);
  }
  void View(float lat, float lon, float range) {
    auto& e = prog->eng;
    e.MapCenterLat = lat;
    e.MapCenterLon = lon;
    e.MapRange = range;
    qxto::SetCenterCos(*prog);
    qxto::SetProjectionScale(*prog);
  }
  // Keys typed for the prompts to come ("\r" is Enter).
  void Keys(const std::string& text) { hp.pf->input.PushText(text); }
  qxto::Program& operator*() { return *prog; }
  qxto::Engine& e() { return prog->eng; }
  pc::Screen& s() { return hp.pf->screen; }
  std::string Text(int row, int column, int length) { return s().TextAt(row, column, length); }
  // Adds a station row with the given line.
  int AddRow(const std::string& line) {
    auto& e = prog->eng;
    e.StationCount += 1;
    const int row = static_cast<int>(e.StationCount);
    e.StationLine[static_cast<size_t>(row)] = basic::Fixed(line, 80);
    return row;
  }
  // Pixels of a colour inside a box (inclusive).
  int Count(int x0, int y0, int x1, int y1, int colour) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += hp.pf->screen.Point(x, y) == colour;
    return n;
  }

  HeadlessPlatform hp;
  std::unique_ptr<qxto::Program> prog;
};

}  // namespace testsupport
