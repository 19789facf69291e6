// Arbitrary prefix tables, point tables, symbol-name files and received
// lines through their readers: no crash, no read past a text, and a
// station line stays 80 characters with no control character in it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/lookups.h"
#include "engine/program.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/symbolchart.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

namespace {

using fuzzsupport::Check;
using fuzzsupport::Clean;

void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
}

// The input: a mode byte, then the table's text and the lines that use it,
// apart by a byte 1.
std::vector<std::string> Parts(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '\x01') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const fs::path dir = [] {
    fs::path d = fuzzsupport::ScratchDir("lookups");
    fs::create_directories(d / "QXTO" / "SYSTEM");
    return d;
  }();
  const unsigned mode = data[0] & 3;
  const auto parts = Parts(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  static const char* const kFiles[] = {"SYSTEM/DXcalls.dat", "POINTS.TBL", "SYSTEM/Symbols.165", "SYSTEM/DXcalls.dat"};
  // Tables of a few hundred records and a dozen lines show every way a
  // reader can go wrong; more only makes each run slow.
  WriteFile(dir / "QXTO" / kFiles[mode], parts[0].substr(0, 800));

  pc::PlatformSettings s = fuzzsupport::HeadlessSettings(dir);
  s.runSeconds = 0;
  pc::Platform pf(s);
  qxto::Program prog(pf, qxto::StandardEdition());
  qxto::AllocateTables(prog);
  qxto::SetupScreen(prog);
  std::string pageClass;
  qxto::SetRowGeometry(prog, pageClass);
  pf.trap.Install([&prog](int e) { return qxto::ErrorTrap(prog, e); });
  auto& e = prog.eng;
  e.UtcStamp = "251200z";
  e.StationLine[0] = basic::Fixed("N0OWN     @251200z3854.00N/09436.00W-own", 80);
  e.MapCenterLat = 38.9f;
  e.MapCenterLon = 94.6f;
  e.MapRange = (data[0] & 4) ? 8192 : 64;
  e.BeepsOff = -1;  // no Morse for each new station to wait for
  qxto::SetCenterCos(prog);
  qxto::SetProjectionScale(prog);
  try {
    for (size_t i = 1; i < parts.size() && i <= 12; ++i) {
      if (mode == 0) {
        // A spot as the dispatcher hands it over: the header, then "DX de ".
        qxto::PlotDxSpot(prog, "K0CLU>DX:" + parts[i], 9);
      } else if (mode == 1) {
        std::string line = basic::Fixed(parts[i], 80);
        for (char& c : line)
          if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
        qxto::TablePointPosition(prog, line);
        Check(line.size() == 80 && Clean(line));
      } else if (mode == 2) {
        // A dozen keys: each question draws its frame, which is slow here.
        for (char k : parts[i].substr(0, 12)) pf.input.PushKey(std::string(1, k));
        // Enter after the keys: a question left open ends at once rather
        // than after its 30 seconds.
        for (int n = 0; n < 4; ++n) pf.input.PushKey("\r");
        std::string symbol = "/-";
        qxto::PickSymbol(prog, symbol);
        Check(symbol.size() == 2 && Clean(symbol));
        pf.input.ClearKeys();
      } else {
        std::string prefix = parts[i], position;
        qxto::PrefixPosition(prog, prefix, position);
        Check(prefix.size() == 3 && (position.empty() || position.size() == 18));
      }
    }
    if (mode == 3) qxto::DXall(prog);
    for (int row = 0; row <= static_cast<int>(e.StationCount); ++row) {
      const std::string& l = e.StationLine[static_cast<size_t>(row)];
      Check(l.size() == 80 && Clean(l));
    }
  } catch (const pc::RestartMainLoop&) {
  } catch (const pc::EndProgram&) {
  }
  pf.trap.Install(nullptr);
  return 0;
}
