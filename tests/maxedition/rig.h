// A headless QXTOmax with its tables, the EGA screen in 25 rows, its hooks
// installed and a program directory of its own, on a map centred on Kansas
// City at range 64; helpers that put stations into its table.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/program.h"
#include "engine/stations.h"
#include "mapdisplay/projection.h"
#include "maxedition/install.h"
#include "tests/support/testsupport.h"

namespace maxtest {

struct Rig {
  explicit Rig(bool install = true) : prog(*hp.pf, qxto::LargeEdition()) {
    qxto::AllocateTables(prog);
    pc::Screen& s = hp.pf->screen;
    s.SetMode(9);
    s.SetTextRows(25);
    auto& e = prog.eng;
    e.ScreenMode = 9;
    e.TextRows = 25;
    e.RowHeight = 14;
    e.MapCenterY = 175;
    e.MapYFactor = 1;
    std::string pageClass;
    qxto::SetRowGeometry(prog, pageClass);
    std::ifstream f(std::string(QXTO_SOURCE_DIR) + "/data/SYSTEM/CHARS.SYS");
    std::string l;
    for (size_t i = 0; i < e.VectorFont.size() && std::getline(f, l); ++i) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      e.VectorFont[i] = l;
    }
    e.UtcStamp = "251200z";
    e.PageCode = " MP";
    e.StationLine[0] = basic::Fixed("N0OWN     !251200z3900.00N/09430.00W-", 80);
    e.OwnLat = 39;
    e.OwnLon = 94.5f;
    View(39, 94.5f, 64);
    if (install) qxto::InstallMaxEdition(prog);
  }
  void View(float lat, float lon, float range) {
    auto& e = prog.eng;
    e.MapCenterLat = lat;
    e.MapCenterLon = lon;
    e.MapRange = range;
    qxto::SetCenterCos(prog);
    qxto::SetProjectionScale(prog);
  }
  // The program's error trap, as the running program has it.
  void InstallTrap() {
    hp.pf->trap.Install([this](int error) { return qxto::ErrorTrap(prog, error); });
  }
  void WriteAliases(const std::string& text) const { hp.WriteProgramFile("SYSTEM/aliases.dat", text); }

  // Appends a station at a position with a symbol and the header it was
  // last heard with (">DEST,PATH:"); heardNow puts a packet in this hour.
  int Add(const std::string& call, double lat, double lon, const std::string& symbol = "/-",
          const std::string& header = ">QXT874:", bool heardNow = true, const std::string& rest = "") {
    auto& e = prog.eng;
    qxto::AddStation(prog, basic::Fixed(call, 9));
    const int row = static_cast<int>(e.StationCount);
    std::string pos;
    qxto::PosText(static_cast<basic::Single>(lat), static_cast<basic::Single>(lon), symbol.substr(0, 1), pos);
    e.StationLine[static_cast<size_t>(row)] =
        basic::Fixed(basic::Fixed(call, 9) + " !251200z" + pos + symbol.substr(1, 1) + rest, 80);
    SetHeader(row, header);
    std::string& h = e.HeardHistory[static_cast<size_t>(row)];
    h[0] = static_cast<char>(heardNow ? 32 + 3 : 32);
    return row;
  }
  // The header a station was last heard with, tagged "*" (heard here).
  void SetHeader(int row, const std::string& header) {
    std::string& p = prog.eng.HeardPath[static_cast<size_t>(row)];
    p[0] = '*';
    basic::MidAssign(p, 22, basic::Fixed(header, 39));
  }
  std::string Text(int row, int column, int length) const { return hp.pf->screen.TextAt(row, column, length); }
  // Pixels of a colour inside a box (inclusive).
  int Count(int x0, int y0, int x1, int y1, int colour) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += hp.pf->screen.Point(x, y) == colour;
    return n;
  }
  pc::Screen& s() { return hp.pf->screen; }
  qxto::Engine& e() { return prog.eng; }

  testsupport::HeadlessPlatform hp;
  qxto::Program prog;
};

// Where the tests leave their pictures.
inline std::string PicturePath(const std::string& name) {
  return std::string(QXTO_BINARY_DIR) + "/maxedition_" + name + ".png";
}

}  // namespace maxtest
