// Station rows come from the air: whatever bytes a StationLine holds, and
// whatever view, plot mode and switches are set, drawing the table and its
// labels must neither crash nor hang, and must leave the table's rows at
// their fixed width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "basic/basic.h"
#include "engine/program.h"
#include "mapdisplay/plotter.h"
#include "mapdisplay/projection.h"
#include "mapdisplay/texts.h"

// Eight bytes of input set the edition, the view, the plot mode and the switches, and the rest
// becomes station rows of 80 bytes. The view goes in before the projection scale is worked out
// from it. Then the whole table, a single symbol and a free label are drawn on the same screen,
// with the row widths checked last.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  pc::PlatformSettings s;
  s.headless = true;
  s.virtualClock = true;
  pc::Platform pf(s);
  qxto::Program prog(pf, data[0] & 1 ? qxto::LargeEdition() : qxto::StandardEdition());
  pf.screen.SetMode(9);
  qxto::Engine& e = prog.eng;
  e.ScreenMode = 9;
  e.TextRows = 25;
  e.RowHeight = 14;
  e.VectorFont.assign(37, "bm-3,-2f4");
  static const float kRanges[] = {0.5f, 1, 4, 8, 32, 64, 256, 2048, 8192, 0, -5};
  e.MapRange = kRanges[data[1] % 11];
  // A signed byte over 1.5 stays within -85.3 to 84.7 degrees, short of the poles; times 1.4 it
  // gives longitudes from -179.2 to 177.8.
  e.MapCenterLat = static_cast<float>(static_cast<int8_t>(data[2])) / 1.5f;
  e.MapCenterLon = static_cast<float>(static_cast<int8_t>(data[3])) * 1.4f;
  qxto::SetCenterCos(prog);
  qxto::SetProjectionScale(prog);
  qxto::Plotter& pl = prog.map.plot;
  static const float kModes[] = {0, -1, 2, 3, 99, 98};
  pl.PlotMode = kModes[data[4] % 6];
  pl.CallsOn = data[5] & 1 ? -1 : 0;
  pl.HeadingsOn = data[5] & 2 ? -1 : 0;
  pl.ReplayDots = data[5] & 4 ? -1 : 0;
  e.DrOn = data[5] & 8 ? -1 : 0;
  e.WarMode = data[5] & 16 ? -1 : 0;
  prog.map.proj.AltitudeView = data[5] & 32 ? -1 : 0;
  e.LabelStyle = data[6] % 10;
  e.HookedStation = data[7] % 4;
  e.UtcStamp = "251200z";
  const std::string in(reinterpret_cast<const char*>(data + 8), size - 8);
  const size_t cap = static_cast<size_t>(prog.edition.StationCapacity) + 1;
  e.StationLine.assign(cap, std::string(80, ' '));
  e.HeardPath.assign(cap, std::string(60, ' '));
  size_t rows = 0;
  // At most 12 rows are filled, and a short last piece is padded: 100 bytes give one full row and
  // one of 20 bytes plus blanks.
  for (size_t i = 0; i < in.size() && rows < 12; i += 80, ++rows)
    e.StationLine[rows] = basic::Fixed(in.substr(i, 80), 80);
  // StationCount is the index of the last row, as row 0 is in use too: three rows give 2.
  e.StationCount = static_cast<float>(rows ? rows - 1 : 0);
  pl.DoFilter = rows > 1 ? e.StationLine[1].substr(0, data[7] % 5) : "";
  qxto::PlotAllStations(prog);
  basic::Single mark = 1, shown = 0;
  qxto::DrwUnit(prog, mark, 0, "", data[7] % 12, 2, shown);
  std::string label = basic::Left(in, 12);
  basic::Single colour = 3;
  qxto::dolabels(prog, static_cast<float>(data[6]) * 3, static_cast<float>(data[7]) * 2, label, 1, colour);
  for (size_t r = 0; r < rows; ++r)
    if (e.StationLine[r].size() != 80) std::abort();
  return 0;
}
