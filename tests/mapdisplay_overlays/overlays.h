// What the overlay tests share: the map redrawn at a view, and the
// pictures they save in the tests' output folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/presenter.h"
#include "mapdisplay/maplist.h"
#include "platform/screen.h"
#include "tests/console_dispatch/rig.h"

namespace overlaytest {

inline bool SavePicture(const pc::Screen& screen, const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(QXTO_BINARY_DIR) / "tests" / "mapdisplay_overlays";
  std::filesystem::create_directories(dir);
  return pc::SavePng(screen, (dir / (name + ".png")).string());
}

// How many pixels of the visible page's map area (rows 20-300) are in a colour.
inline int PixelsInColour(const pc::Screen& screen, int colour) {
  const auto& px = screen.PagePixels(screen.VisiblePage());
  int n = 0;
  for (size_t i = 20 * 640; i < 300 * 640 && i < px.size(); ++i) n += px[i] == colour;
  return n;
}

// The map redrawn at a centre (west positive) and range.
inline void View(consoletest::Rig& r, float lat, float lon, float range) {
  r.eng().MapCenterLat = lat;
  r.eng().MapCenterLon = lon;
  r.eng().MapRange = range;
  qxto::ChooseMap(*r.prog);
}

}  // namespace overlaytest
