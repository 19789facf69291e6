// A headless program on the virtual clock at a chosen moment, its tables,
// screen and row geometry set up as start-up leaves them, with the shipped
// data in its program directory, for the tests of the telemetry page, the
// radiogram, the sort, replay and find.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/program.h"
#include "mapdisplay/projection.h"
#include "platform/screen.h"
#include "tests/support/testsupport.h"

namespace toolstest {

namespace fs = std::filesystem;

struct ToolsRig {
  explicit ToolsRig(const std::string& start = "2026-03-01 00:30:00", bool large = false)
      : hp([start](pc::PlatformSettings& s) {
          s.startTime = start;
          s.runSeconds = 36000;  // a test that hangs ends
        }),
        prog(std::make_unique<qxto::Program>(*hp.pf, large ? qxto::LargeEdition() : qxto::StandardEdition())) {
    hp.CopyIntoProgramDir(fs::path(QXTO_SOURCE_DIR) / "data");
    qxto::AllocateTables(*prog);
    qxto::SetupScreen(*prog);
    std::string pageClass;
    qxto::SetRowGeometry(*prog, pageClass);
    auto& e = prog->eng;
    e.StationLine[0] = basic::Fixed("N0CALL-9  @010630z3854.00N/09436.00W-Own station", 80);
    e.StatusList[0] = basic::Fixed("N0CALL-9  010030 >own status", 80);
    e.MapCenterLat = 38.9f;
    e.MapCenterLon = 94.6f;
    e.MapRange = 64;
    qxto::SetCenterCos(*prog);
    qxto::SetProjectionScale(*prog);
  }
  ~ToolsRig() { hp.pf->trap.Install(nullptr); }

  // A station row with a time stamp (7 characters) and a position.
  int AddRow(const std::string& call, const std::string& stamp, double lat = 39, double lon = 94.5,
             const std::string& rest = "-") {
    auto& e = prog->eng;
    e.StationCount += 1;
    const int row = static_cast<int>(e.StationCount);
    std::string pos;
    qxto::PosText(static_cast<float>(lat), static_cast<float>(lon), "/", pos);
    e.StationLine[static_cast<size_t>(row)] = basic::Fixed(basic::Fixed(call, 9) + " @" + stamp + pos + rest, 80);
    return row;
  }
  std::string Call(int row) const { return prog->eng.StationLine[static_cast<size_t>(row)].substr(0, 9); }
  // Keys typed for the prompts to come ("\r" is Enter).
  void Keys(const std::string& text) { hp.pf->input.PushText(text); }
  pc::Screen& s() { return hp.pf->screen; }
  std::string Text(int row, int column, int length) { return s().TextAt(row, column, length); }
  qxto::Engine& e() { return prog->eng; }
  // Where the tests' pictures go: below the build folder.
  static std::string Picture(const std::string& name) {
    const fs::path dir = fs::path(QXTO_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    return (dir / name).string();
  }

  testsupport::HeadlessPlatform hp;
  std::unique_ptr<qxto::Program> prog;
};

}  // namespace toolstest
