// The reference and overlay files are the installation's, and operators
// write their own: any bytes as SYSTEM\CAPGRID.dat, SYSTEM\MM-DATA.DAT and
// a POS\ overlay, and any lines in the traffic list, at any view, must draw
// without a crash or a hang and leave the station table and the traffic
// list whole.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basic/basic.h"
#include "engine/program.h"
#include "mapdisplay/grids.h"
#include "mapdisplay/mapsmenu.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/rangerings.h"
#include "mapdisplay/traffic.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using fuzzsupport::Check;

// The input's parts, split at the record separator.
std::vector<std::string> Parts(const std::string& in, size_t n) {
  std::vector<std::string> parts;
  size_t at = 0;
  // The loop stops one part short of n, so the last part keeps any further separators: with n = 4,
  // five fields a to e give a, b, c and "d\x1Ee".
  while (parts.size() + 1 < n) {
    const size_t end = in.find('\x1E', at);
    if (end == std::string::npos) break;
    parts.push_back(in.substr(at, end - at));
    at = end + 1;
  }
  parts.push_back(at < in.size() ? in.substr(at) : std::string());
  // Pads a short input with empty strings, so the caller can index all n parts without a check.
  parts.resize(n);
  return parts;
}

// The road key a mile-marker file's first record names.
std::string FirstKey(const std::string& file) {
  // The first line is skipped and the key is cut at a comma, a line end or 12 characters,
  // whichever comes first: "x\nI70,5" gives "I70". The key is later typed as keystrokes, so an
  // empty one or one with control characters becomes "XX".
  const size_t line = file.find('\n');
  if (line == std::string::npos) return "XX";
  const std::string rest = file.substr(line + 1);
  const std::string key = rest.substr(0, std::min(rest.find_first_of(",\r\n"), size_t{12}));
  return key.empty() || !fuzzsupport::Clean(key) ? "XX" : key;
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  // ScratchDir makes only QXTO, so SYSTEM and POS are created here. The temporary stream closes at
  // the end of its statement, which puts the content on disk before the program opens the file.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

void CheckWhole(const qxto::Program& prog) {
  const qxto::Engine& e = prog.eng;
  const int count = static_cast<int>(e.StationCount);
  // Rows run from 0 to the count inclusive, so the count must stay one below the capacity.
  Check(count >= 0 && count <= static_cast<int>(prog.edition.StationCapacity) - 1);
  for (int r = 0; r <= count; ++r) Check(e.StationLine[static_cast<size_t>(r)].size() == 80);
  for (const std::string& line : prog.map.TrafficList) Check(line.size() == 80);
  Check(prog.map.TrafficIndex >= 0 && prog.map.TrafficIndex <= prog.edition.MsgCapacity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  // One directory serves every input of this process; the three files in it are rewritten on each
  // run.
  static const std::filesystem::path dir = fuzzsupport::ScratchDir("overlays");
  const std::vector<std::string> parts = Parts(std::string(reinterpret_cast<const char*>(data + 6), size - 6), 4);
  WriteFile(dir / "QXTO" / "SYSTEM" / "CAPGRID.dat", parts[0]);
  WriteFile(dir / "QXTO" / "SYSTEM" / "MM-DATA.DAT", parts[1]);
  WriteFile(dir / "QXTO" / "POS" / "FUZZ.POS", parts[2]);

  pc::PlatformSettings s = fuzzsupport::HeadlessSettings(dir);
  s.runSeconds = 0;
  pc::Platform pf(s);
  qxto::Program prog(pf, data[0] & 1 ? qxto::LargeEdition() : qxto::StandardEdition());
  qxto::AllocateTables(prog);
  pf.screen.SetMode(9);
  qxto::Engine& e = prog.eng;
  e.ScreenMode = 9;
  e.TextRows = 25;
  e.RowHeight = 14;
  e.PageCode = " MP";
  e.VectorFont.assign(37, "bm-3,-2f4");
  e.UtcStamp = "091200z";
  e.LocalStamp = "090600";
  static const float kRanges[] = {0.5f, 1, 2, 8, 16, 32, 64, 128, 600, 8192};
  e.MapRange = kRanges[data[1] % 10];
  // A signed byte spans about -90.1 to 89.4 degrees here and -180.5 to 179.1 in the longitude
  // below, so views just past the pole and the date line occur too.
  e.MapCenterLat = static_cast<float>(static_cast<int8_t>(data[2])) / 1.42f;
  e.MapCenterLon = static_cast<float>(static_cast<int8_t>(data[3])) * 1.41f;
  e.CapGridMode = data[4] % 3;
  qxto::SetCenterCos(prog);
  qxto::SetProjectionScale(prog);
  qxto::MapDisplay& m = prog.map;
  // The cursor stays within two degrees of the centre. Byte 4 serves twice: 200 gives grid mode 2
  // and, as -56, moves the longitude by +0.875.
  m.proj.CursorLat = e.MapCenterLat + static_cast<float>(static_cast<int8_t>(data[5])) / 64;
  m.proj.CursorLon = e.MapCenterLon - static_cast<float>(static_cast<int8_t>(data[4])) / 64;
  qxto::CursorTo(prog, m.proj.CursorPosText);

  // EndProgram is an accepted way out; another exception would escape and count as a failure.
  try {
    basic::Single range = 128;
    qxto::DrawCapGrid(prog, range);
    std::string locator;
    qxto::GridSquare(prog, m.proj.CursorLon, m.proj.CursorLat, locator, 1);
    basic::Single distance = 0;
    qxto::RR(prog, 1, distance);

    // Keys are queued before the call that reads them. Taking the key from the file itself gives
    // the search a record to find.
    pf.input.PushText(FirstKey(parts[1]) + "\r");
    qxto::MileMarkers(prog);
    pf.input.PushKey("O");
    // The base name of the overlay written above from the third part.
    pf.input.PushText("FUZZ\r");
    pf.input.PushKey(data[5] & 1 ? "A" : "O");
    qxto::OverlaysMenu(prog);
    CheckWhole(prog);

    // Traffic lines as heard and as the list holds them, over a few zone
    // labels.
    const auto slot = static_cast<size_t>(m.DrawSlot);
    const char* zones[] = {"MO_JACKSON", "MO_CLAY", "KS_STATE", "KS_JOHNSON"};
    // Label slots count from 1, while zones counts from 0; the 4 passed to PlotNwsAlerts matches
    // these.
    for (size_t i = 1; i <= 4; ++i) {
      m.MapLabelText[slot][i] = basic::Fixed(zones[i - 1], 12);
      m.MapLabelLat[slot][i] = e.MapCenterLat + static_cast<float>(i) / 10;
      m.MapLabelLon[slot][i] = e.MapCenterLon;
      m.MapLabelRange[slot][i] = static_cast<float>(data[i % 6]);
    }
    size_t at = 0;
    int n = 0;
    while (at < parts[3].size() && n < 60) {
      size_t end = parts[3].find('\n', at);
      if (end == std::string::npos) end = parts[3].size();
      std::string line = parts[3].substr(at, end - at);
      at = end + 1;
      if (n % 2 == 0) {
        // Gives 1 to 20, and 1 for an empty line: "A" is 65, so 6.
        const int index = line.empty() ? 1 : 1 + static_cast<unsigned char>(line[0]) % 20;
        // The first nine characters and the nine after them are passed separately. The min keeps
        // the second start within the line, as substr throws beyond the end.
        qxto::CaptureTraffic(prog, line, index, basic::Fixed(line.substr(0, std::min<size_t>(line.size(), 9)), 9),
                             line.substr(std::min<size_t>(line.size(), 9), 9));
      } else {
        // Wraps within 1 to MsgCapacity, so slot 0 is not written here: at a capacity of 10, n =
        // 11 goes to slot 2. Fixed keeps the 80 characters CheckWhole demands.
        m.TrafficList[static_cast<size_t>(1 + n % static_cast<int>(prog.edition.MsgCapacity))] = basic::Fixed(line, 80);
      }
      ++n;
    }
    basic::Single labels = 4;
    qxto::PlotNwsAlerts(prog, labels);
    qxto::PlotTraffic(prog);
    CheckWhole(prog);
  } catch (const pc::EndProgram&) {
  }
  return 0;
}
