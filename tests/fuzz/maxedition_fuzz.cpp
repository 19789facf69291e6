// Headers come from the air and the alias file from whoever wrote it: with
// whatever bytes HeardPath, StationLine and SYSTEM\aliases.dat hold, the
// large edition's analyses must neither crash nor hang, must keep every row
// at its fixed width and must leave the look-up flag cleared.
//
// Input: flags, the search selector and the hooked row, then the alias
// file, the HeardPath rows and the StationLine rows, the three parts split
// by zero bytes and their rows by line feeds.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basic/basic.h"
#include "engine/program.h"
#include "engine/stations.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"
#include "maxedition/aliases.h"
#include "maxedition/hopplot.h"
#include "maxedition/install.h"
#include "maxedition/paths.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::vector<std::string> Split(const std::string& s, char c) {
  std::vector<std::string> out(1);
  for (char ch : s) {
    if (ch == c) out.emplace_back();
    else out.back() += ch;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzsupport::Check;
  if (size < 3) return 0;
  static const std::filesystem::path dir = fuzzsupport::ScratchDir("maxedition");
  const std::vector<std::string> parts = Split(std::string(reinterpret_cast<const char*>(data + 3), size - 3), '\0');
  std::filesystem::create_directories(dir / "QXTO" / "SYSTEM");
  std::ofstream(dir / "QXTO" / "SYSTEM" / "aliases.dat", std::ios::binary) << parts[0];

  pc::Platform pf(fuzzsupport::HeadlessSettings(dir));
  qxto::Program prog(pf, qxto::LargeEdition());
  qxto::InstallMaxEdition(prog);
  qxto::Engine& e = prog.eng;
  // The tables these routines use, at the edition's size.
  const size_t cap = static_cast<size_t>(prog.edition.StationCapacity);
  e.StationLine.assign(cap + 1, std::string(80, ' '));
  e.HeardPath.assign(cap + 1, std::string(60, ' '));
  e.HeardHistory.assign(cap + 2, std::string(23, ' '));
  e.StationNextSend.assign(cap, 0);
  e.StationSendCount.assign(cap, 0);
  e.StatusList.assign(2, std::string(80, ' '));
  pf.screen.SetMode(9);
  e.ScreenMode = 9;
  e.TextRows = 25;
  e.RowHeight = 14;
  e.PageLength = 16;
  e.VectorFont.assign(37, "bm-3,-2f4");
  e.UtcStamp = "251200z";
  e.MapCenterLat = 39;
  e.MapCenterLon = 94.5f;
  e.MapRange = data[0] & 64 ? 2048 : 64;
  e.OwnLat = 39;
  e.OwnLon = data[0] & 32 ? 0 : 94.5f;
  qxto::SetCenterCos(prog);
  qxto::SetProjectionScale(prog);
  e.DigiPathLimit = static_cast<float>(data[1] % 70);

  const size_t rows = std::min<size_t>(parts.size() > 1 ? Split(parts[1], '\n').size() : 1, 40);
  if (parts.size() > 1) {
    const auto paths = Split(parts[1], '\n');
    for (size_t r = 0; r < rows && r < paths.size(); ++r) e.HeardPath[r] = basic::Fixed(paths[r], 60);
  }
  if (parts.size() > 2) {
    const auto lines = Split(parts[2], '\n');
    for (size_t r = 0; r < rows && r < lines.size(); ++r) e.StationLine[r] = basic::Fixed(lines[r], 80);
  }
  e.StationCount = static_cast<float>(rows - 1);
  for (size_t r = 0; r < rows; ++r) e.HeardHistory[r][0] = static_cast<char>(32 + (data[2] & 3));

  for (size_t r = 0; r < rows; ++r) {
    const qxto::HopCount h = qxto::CountHops(e.HeardPath[r]);
    Check(h.hops >= 0 && h.colour >= 0 && h.colour <= 15);
  }
  prog.max.AliasesOn = data[0] & 1 ? -1 : 0;
  if (data[0] & 1) {
    qxto::LoadAliases(prog);
    qxto::GroupAliases(prog);
    qxto::AddStation(prog, basic::Fixed(basic::Left(parts[0], 9), 9));
  }
  prog.map.plot.PlotMode = data[0] & 2 ? 98 : 97;
  qxto::PlotAllStations(prog);
  prog.map.plot.PlotMode = 0;
  e.HookedStation = static_cast<float>(data[2] % (rows + 1)) - 1;
  qxto::TracePath(prog);
  qxto::DigiRanges(prog);
  static const char* const kSearches[] = {"", "H", "*", "WIDE2", "RELAY", "QXT8", ">QXU", "g"};
  qxto::ShowDigiPathsMax(prog, kSearches[data[1] % 8]);
  if (data[0] & 4) prog.max.AlohaRange(prog);
  prog.max.DrawMapExtras(prog);
  qxto::DrawMarsEmblem(prog, data[2] % 50, data[1] % 90);

  Check(prog.max.AliasLookupBusy == 0);
  Check(prog.map.plot.PlotMode == 0 || !(data[0] & 4));
  for (size_t r = 0; r < e.HeardPath.size(); ++r) Check(e.HeardPath[r].size() == 60);
  for (size_t r = 0; r < e.StationLine.size(); ++r) Check(e.StationLine[r].size() == 80);
  return 0;
}
