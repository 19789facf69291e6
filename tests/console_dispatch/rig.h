// The demo station started headless on the virtual clock (the shipped data
// and configuration, no state backup, the simulated TNC on COM1 keeping
// what it is sent), with keys typed one pass at a time through the key
// dispatcher, for the console and navigation tests.
#pragma once

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "console/dispatcher.h"
#include "engine/program.h"
#include "engine/stations.h"
#include "mapdisplay/projection.h"
#include "platform/input.h"
#include "tests/support/simtnc_port.h"
#include "tests/support/testsupport.h"

namespace consoletest {

namespace fs = std::filesystem;

inline std::string Ext(int scan) { return pc::key::Extended(scan); }

struct Rig {
  explicit Rig(bool large = false, bool start = true, pc::Adapter adapter = pc::Adapter::Ega)
      : hp([adapter](pc::PlatformSettings& s) {
          s.runSeconds = 36000;  // a test that hangs ends
          s.adapter = adapter;
        }),
        prog(std::make_unique<qxto::Program>(*hp.pf, large ? qxto::LargeEdition() : qxto::StandardEdition())) {
    hp.CopyIntoProgramDir(fs::path(QXTO_SOURCE_DIR) / "data");
    // The demo's configuration, at the home view of range 64 these tests
    // were written for (the demo itself starts at 16).
    std::string cfg = testsupport::ReadHostFile(fs::path(QXTO_SOURCE_DIR) / "data" / "CFIG860.QXT");
    if (const auto at = cfg.find("\r\n38.9,94.6,16\r\n"); at != std::string::npos) cfg.replace(at, 16, "\r\n38.9,94.6,64\r\n");
    testsupport::WriteHostFile(hp.RootPath("CFIG860.QXT"), cfg);
    auto port = std::make_unique<testsupport::SimTncPort>(hp.Clock(), simtnc::Options{});
    tnc = port.get();
    hp.pf->com[1] = std::move(port);
    hp.pf->dos->AttachPort(1, hp.pf->com[1].get());
    if (start) {
      qxto::Startup(*prog, "/N");
      hp.Clock().Advance(60);  // past the XMT guard of a fresh start
    }
  }
  ~Rig() { pf().trap.Install(nullptr); }

  pc::Platform& pf() { return *hp.pf; }
  pc::Screen& screen() { return hp.pf->screen; }
  qxto::Engine& eng() { return prog->eng; }
  qxto::Console& con() { return prog->con; }
  qxto::MapDisplay& map() { return prog->map; }

  // One key through the dispatcher, with the answers its menus will read
  // waiting behind it ("\r" ends a typed text).
  void Press(const std::string& key, std::initializer_list<std::string> answers = {}) {
    auto& in = pf().input;
    in.PushKey(key);
    for (const auto& a : answers) {
      if (a.size() > 1 && a[0] != '\0') in.PushText(a);
      else in.PushKey(a);
    }
    eng().KeyBuffer.clear();
    qxto::DispatchKey(*prog, eng().KeyBuffer);
  }

  // A station row with a position (west positive), symbol and flag.
  int AddStation(const std::string& call, double lat, double lon, const std::string& symbol = "/-",
                 char flag = ' ', char type = '@') {
    auto& e = eng();
    e.StationCount += 1;
    const int row = static_cast<int>(e.StationCount);
    std::string pos;
    qxto::PosText(static_cast<float>(lat), static_cast<float>(lon), symbol.substr(0, 1), pos);
    std::string line = basic::Fixed(call, 9) + flag + type + "251200z" + pos + symbol.substr(1, 1) + "comment";
    e.StationLine[static_cast<size_t>(row)] = basic::Fixed(line, 80);
    e.HeardPath[static_cast<size_t>(row)] =
        basic::Fixed(" " + call + ">QXT874,WIDE2-1:", prog->edition.HeardPathWidth);
    return row;
  }
  std::string Row(int r) const { return prog->eng.StationLine[static_cast<size_t>(r)]; }
  // The screen pixel of a station row's position on the map as it is now.
  void PixelOf(int row, int& x, int& y) {
    const qxto::StationPos p = qxto::ParseStationPos(Row(row));
    float fx = 0, fy = 0;
    qxto::Xval(*prog, static_cast<float>(p.lon), fx);
    qxto::Yval(*prog, static_cast<float>(p.lat), fy);
    x = static_cast<int>(std::lround(fx));
    y = static_cast<int>(std::lround(fy));
  }
  // How many of n points evenly inside the segment between two pixels
  // (its ends left out) are in a colour.
  int PointsInColour(int x1, int y1, int x2, int y2, int colour, int n = 10) {
    int hits = 0;
    for (int i = 1; i <= n; ++i) {
      const double t = 0.2 + 0.6 * (i - 1) / (n - 1);
      hits += screen().Point(static_cast<int>(std::lround(x1 + t * (x2 - x1))),
                             static_cast<int>(std::lround(y1 + t * (y2 - y1)))) == colour;
    }
    return hits;
  }
  std::string Text(int row, int column, int length) { return screen().TextAt(row, column, length); }
  // The screen's text above the prompt row, which menus use and clear.
  std::string TextAbovePrompt() {
    std::string dump = screen().TextDump();
    dump.erase(dump.rfind('\n', dump.size() - 2) + 1);
    return dump;
  }
  // The pixel row of the centre of a text row (rows from 1).
  float RowY(int textRow) const { return (static_cast<float>(textRow) - 0.5f) * prog->eng.RowHeight; }

  // What the program sent the TNC since the last look, TAPR form lines.
  std::string Sent() {
    std::string all;
    for (const auto& l : tnc->Tnc().Transmitted()) all += l + "\n";
    std::string fresh = all.substr(std::min(all.size(), seen_));
    seen_ = all.size();
    return fresh;
  }

  testsupport::HeadlessPlatform hp;
  std::unique_ptr<qxto::Program> prog;
  testsupport::SimTncPort* tnc = nullptr;

 private:
  size_t seen_ = 0;
};

}  // namespace consoletest
