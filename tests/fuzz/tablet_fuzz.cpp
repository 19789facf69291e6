// Any bytes as the lines a digitizer tablet sends: each record gives a
// finite position or none, a button 0-9, and a cursor position within the
// bounds the calibration keeps it to.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "mapeditor/digitizer.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  gridly::TabletCalibration cal{37.5, 92.5, 4000, 1000, 36.5, 91.0, 2000, 3000};
  Check(cal.Solve());
  size_t start = 0;
  while (start <= bytes.size()) {
    size_t cr = bytes.find('\r', start);
    if (cr == std::string_view::npos) cr = bytes.size();
    const gridly::TabletRecord r = gridly::ParseTabletRecord(bytes.substr(start, cr - start));
    Check(std::isfinite(r.x) && std::isfinite(r.y));
    Check(r.button >= 0 && r.button <= 9);
    Check(!r.hasButton || r.position);
    if (r.position) {
      double lat = 0, lon = 0;
      cal.ToLatLong(r.x, r.y, lat, lon);
      Check(std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 360 && std::fabs(lon) <= 360);
      // The reference points read here would give a scale, or be refused.
      gridly::TabletCalibration next{38, 94, r.x, r.y, 37, 93, 4000, 1000};
      if (next.Solve()) Check(std::isfinite(next.perCountX) && std::isfinite(next.perCountY));
    }
    start = cr + 1;
  }
  return 0;
}
