// A headless program with an EGA screen, the shipped vector font and a map
// centred on Kansas City at range 64, for the plotter's pixel tests.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "engine/program.h"
#include "mapdisplay/projection.h"
#include "platform/platform.h"

namespace plotrig {

struct Rig {
  explicit Rig(qxto::Edition ed = qxto::StandardEdition(), pc::PlatformSettings st = {}) {
    st.headless = true;
    st.virtualClock = true;
    pf = std::make_unique<pc::Platform>(st);
    prog = std::make_unique<qxto::Program>(*pf, ed);
    pf->screen.SetMode(9);
    pf->screen.SetTextRows(25);
    auto& en = prog->eng;
    en.ScreenMode = 9;
    en.TextRows = 25;
    en.RowHeight = 14;
    en.MapCenterY = 175;
    en.MapYFactor = 1;
    en.VectorFont.assign(37, "");
    std::ifstream f(std::string(QXTO_SOURCE_DIR) + "/data/SYSTEM/CHARS.SYS");
    std::string l;
    for (size_t i = 0; i < 37 && std::getline(f, l); ++i) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      en.VectorFont[i] = l;
    }
    en.StationLine.assign(static_cast<size_t>(ed.StationCapacity) + 2, std::string(80, ' '));
    en.HeardPath.assign(static_cast<size_t>(ed.StationCapacity) + 2, std::string(50, ' '));
    en.UtcStamp = "251200z";
    View(39, 94.5f, 64);
  }
  void View(float lat, float lon, float range) {
    auto& en = prog->eng;
    en.MapCenterLat = lat;
    en.MapCenterLon = lon;
    en.MapRange = range;
    qxto::SetCenterCos(*prog);
    qxto::SetProjectionScale(*prog);
  }
  qxto::Engine& e() { return prog->eng; }
  pc::Screen& s() { return pf->screen; }
  // Pixels of a colour inside a box (inclusive).
  int Count(int x0, int y0, int x1, int y1, int colour) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += pf->screen.Point(x, y) == colour;
    return n;
  }
  // Pixels that are not background inside a box.
  int Ink(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += pf->screen.Point(x, y) > 0;
    return n;
  }
  std::unique_ptr<pc::Platform> pf;
  std::unique_ptr<qxto::Program> prog;
};

// A StationLine from its fields; position texts as DDMM.mmN and DDDMM.mmW.
inline std::string Line(const std::string& call, char flag, char type, const std::string& stamp,
                        const std::string& lat, char table, const std::string& lon, char code,
                        const std::string& rest = "") {
  std::string r = call;
  r.resize(9, ' ');
  r += flag;
  r += type;
  r += stamp;
  r += lat;
  r += table;
  r += lon;
  r += code;
  r += rest;
  r.resize(80, ' ');
  return r;
}

}  // namespace plotrig
