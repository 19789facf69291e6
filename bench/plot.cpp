// A full redraw's station pass: every row of a full QXTOmax table (271
// stations of mixed symbols, moving and fixed, some with circles) drawn
// by PlotAllStations on a map page.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/program.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"
#include "platform/platform.h"

namespace {

// Builds the program and fills its station table with generated rows, the same on every run since
// everything is derived from the row number.
struct Table {
  Table() {
    pc::PlatformSettings st;
    st.headless = true;
    st.virtualClock = true;
    pf = std::make_unique<pc::Platform>(st);
    const qxto::Edition ed = qxto::LargeEdition();
    prog = std::make_unique<qxto::Program>(*pf, ed);
    pf->screen.SetMode(9);
    pf->screen.SetTextRows(25);
    auto& e = prog->eng;
    e.ScreenMode = 9;
    e.TextRows = 25;
    // 25 rows of 14 lines make the 350 lines of screen mode 9, and the map centre below is half of
    // that, 175.
    e.RowHeight = 14;
    e.MapCenterY = 175;
    // All 37 entries exist before the file is read, so a missing or short file leaves empty
    // strings, not a short table.
    e.VectorFont.assign(37, "");
    std::ifstream f(std::string(QXTO_SOURCE_DIR) + "/data/SYSTEM/CHARS.SYS");
    std::string l;
    for (size_t i = 0; i < 37 && std::getline(f, l); ++i) e.VectorFont[i] = l;
    e.MapCenterLat = 39;
    e.MapCenterLon = 94.5f;
    e.MapRange = 64;
    e.UtcStamp = "251200z";
    qxto::SetCenterCos(*prog);
    qxto::SetProjectionScale(*prog);
    const int n = static_cast<int>(ed.StationCapacity);
    e.StationLine.assign(static_cast<size_t>(n) + 2, std::string(80, ' '));
    e.HeardPath.assign(static_cast<size_t>(n) + 2, std::string(60, ' '));
    const std::string codes = ">-_#k&v^[yOa\\!*bjsu<=WfI0123";
    for (int i = 0; i < n; ++i) {
      char lat[16], lon[16], stamp[16];
      // The three texts have fixed widths (8, 9 and 7 characters), as the row is read by column.
      // For row 10 the stamp is "25", 10 + 10 % 3 = 11, 110 % 60 = 50, which gives "251150z".
      std::snprintf(lat, sizeof lat, "38%02d.%02dN", 30 + i % 60, i % 100);
      std::snprintf(lon, sizeof lon, "09%d%02d.%02dW", 3 + i % 3, (i * 7) % 60, (i * 3) % 100);
      std::snprintf(stamp, sizeof stamp, "25%02d%02dz", 10 + i % 3, (i * 11) % 60);
      // Columns from 1: name 1-9, two flag characters, stamp 12-18, latitude 19-26, a separator at
      // 27, longitude 28-36, symbol code at 37, data from 38.
      std::string r = "ST" + std::to_string(i);
      r.resize(9, ' ');
      r += i % 9 == 0 ? 'I' : ' ';
      r += i % 5 == 0 ? '*' : '@';
      r += stamp;
      r += lat;
      r += i % 4 == 0 ? '\\' : '/';
      r += lon;
      r += codes[static_cast<size_t>(i) % codes.size()];
      r += i % 2 ? "123/045" : "PHG5130";
      r.resize(80, ' ');
      e.StationLine[static_cast<size_t>(i)] = r;
    }
    // The index of the last row filled, not the number of rows: rows 0 to n - 1 are in use.
    e.StationCount = static_cast<basic::Single>(n - 1);
  }
  std::unique_ptr<pc::Platform> pf;
  std::unique_ptr<qxto::Program> prog;
};

void BM_PlotAllStations(benchmark::State& state) {
  Table t;
  for (auto _ : state) {
    t.pf->screen.Cls();
    qxto::PlotAllStations(*t.prog);
    benchmark::DoNotOptimize(t.pf->screen.PagePixels(0).data());
  }
  // The 271 is written out here, while the table takes its size from the edition's
  // StationCapacity; the two have to agree for the items per second to be right.
  state.SetItemsProcessed(state.iterations() * 271);
}
BENCHMARK(BM_PlotAllStations)->Unit(benchmark::kMillisecond);

}  // namespace
