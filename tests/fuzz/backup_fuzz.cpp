// Any file content read as a backup file, by FILE-Load and as the network
// file: no crash, counts within their capacities, nothing written outside
// BAKS\ and nothing at all on the network file's word.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/program.h"
#include "engine/statefile.h"
#include "engine/stations.h"
#include "tests/support/call_lookups.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

using fuzzsupport::Check;

namespace {

int FileCount(const fs::path& d) {
  int n = 0;
  for (const auto& f : fs::recursive_directory_iterator(d)) n += f.is_regular_file() ? 1 : 0;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = fuzzsupport::ScratchDir("backup");
  if (size < 1) return 0;
  fs::remove_all(dir / "QXTO");
  fs::create_directories(dir / "QXTO" / "BAKS");
  fs::create_directories(dir / "QXTO" / "NET");
  const uint8_t opt = data[0];
  const bool network = (opt & 1) != 0;
  {
    std::ofstream out(dir / "QXTO" / (network ? "NET" : "BAKS") / "F.BK", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  pc::Platform pf(fuzzsupport::HeadlessSettings(dir));
  qxto::Program prog(pf, (opt & 2) ? qxto::LargeEdition() : qxto::StandardEdition());
  qxto::AllocateTables(prog);
  testsupport::CheckCallLookups(prog);
  auto& e = prog.eng;
  e.StationLine[0] = qxto::NewStationLine("N0OWN    ", e.UtcStamp);
  e.StatusList[0] = basic::Fixed("N0OWN     251300 >own", 80);
  if (opt & 4) {  // an appending load into a held table
    e.StationCount = 2;
    e.StationLine[1] = basic::Fixed("K1ABC     !251200z4903.50N/07201.75W-", 80);
    e.StationLine[2] = basic::Fixed("K2XYZ     !251200z4903.50N/07201.75W-", 80);
  }
  if (network) {
    e.NetworkMode = "S";
    e.NetworkPath = "NET";
    e.NetworkPeriod = 1;
    pf.clock->Sleep(5);
    e.FileName = "NET\\F.BK";
    qxto::LoadStateFile(prog, true, true);
  } else {
    e.FileName = "F";
    qxto::LoadStateFile(prog, (opt & 8) != 0);
  }
  const auto& ed = prog.edition;
  Check(e.StationCount >= 0 && e.StationCount <= ed.StationCapacity - 1);
  Check(e.StatusCount >= 0 && e.StatusCount <= ed.ListCapacity);
  Check(e.LogCount >= 0 && e.LogCount <= ed.ListCapacity);
  Check(e.ReadCount >= 0 && e.OutgoingCount >= 0 && e.ReadCount + e.OutgoingCount <= ed.MsgCapacity);
  Check(prog.map.TrafficIndex >= 0 && prog.map.TrafficIndex <= ed.MsgCapacity);
  for (int r = 1; r <= e.StationCount; ++r) {
    const std::string& row = e.StationLine[static_cast<size_t>(r)];
    Check(row.size() == 80 && row[10] != '+' && row[10] != '_');
  }
  // Only the file read, the BAKS\ copies it asked for, and nothing from the net.
  const int outside = FileCount(dir / "QXTO") - FileCount(dir / "QXTO" / "BAKS");
  Check(outside == (network ? 1 : 0));
  if (network) Check(FileCount(dir / "QXTO" / "BAKS") == 0);
  for (const auto& f : fs::directory_iterator(dir)) Check(f.path().filename() == "QXTO");
  return 0;
}
