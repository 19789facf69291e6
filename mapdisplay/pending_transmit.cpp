// Stand-ins for map-display routines the transmit side calls. GridSquare
// already gives the locator (no grid lines, no status field), so the
// grid-square beacon forms carry a real one.
#include "mapdisplay/pending_transmit.h"

#include <cmath>

namespace qxto {

void GridSquare(Program&, basic::Single longitude, basic::Single latitude, std::string& locator, int) {
  const double e = 180.0 - longitude;
  const double b = latitude;
  auto ch = [](char base, double v) { return static_cast<char>(base + static_cast<int>(std::floor(v))); };
  const double rem = e - 2 * std::floor(e / 2);
  locator.clear();
  locator += ch('A', e / 20);
  locator += ch('A', (b + 90) / 10);
  locator += ch('0', (e - 20 * std::floor(e / 20)) / 2);
  locator += ch('0', b - 10 * std::floor(b / 10));
  locator += ch('a', rem * 12);
  locator += ch('a', (b - std::floor(b)) * 24);
}

}  // namespace qxto
