// The console rig at a chosen moment of the virtual clock, with the shipped
// data in its program directory and the own station and status of the 1st
// of a month, for the tests of the telemetry page, the radiogram and the
// sort.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/console_rig.h"

namespace toolstest {

namespace fs = std::filesystem;

struct ToolsRig : testsupport::ConsoleRig {
  explicit ToolsRig(const std::string& start = "2026-03-01 00:30:00", bool large = false)
      : ConsoleRig(large, [start](pc::PlatformSettings& s) {
          s.startTime = start;
          s.runSeconds = 36000;  // a test that hangs ends
        }) {
    hp.CopyIntoProgramDir(fs::path(QXTO_SOURCE_DIR) / "data");
    e().StationLine[0] = basic::Fixed("N0CALL-9  @010630z3854.00N/09436.00W-Own station", 80);
    e().StatusList[0] = basic::Fixed("N0CALL-9  010030 >own status", 80);
  }
  ~ToolsRig() { hp.pf->trap.Install(nullptr); }

  using ConsoleRig::AddRow;
  // A station row with a time stamp (7 characters) and a position.
  int AddRow(const std::string& call, const std::string& stamp, double lat = 39, double lon = 94.5,
             const std::string& rest = "-") {
    std::string pos;
    qxto::PosText(static_cast<float>(lat), static_cast<float>(lon), "/", pos);
    return AddRow(basic::Fixed(call, 9) + " @" + stamp + pos + rest);
  }
  std::string Call(int row) const { return prog->eng.StationLine[static_cast<size_t>(row)].substr(0, 9); }
  // Where the tests' pictures go: below the build folder.
  static std::string Picture(const std::string& name) {
    const fs::path dir = fs::path(QXTO_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    return (dir / name).string();
  }
};

}  // namespace toolstest
