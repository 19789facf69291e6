// The hop-aware station plotter. In QXTOmax every DrwUnit is DrwUnitMax:
// DrwUnit with the station's alias written under its label and, in the hop
// plot (PlotMode 98, digipeaters) and the users plot (97, every other
// station), a circle coloured by the number of digipeater hops between the
// station and the own one, with that number as its label. DrwUnit reaches
// these steps through prog.max (PlotAlias, PlotHops).
#pragma once

#include <string>

#include "basic/basic.h"
#include "mapdisplay/plotter.h"

namespace qxto {

struct Program;

// The hops a station's last packet took, read from its HeardPath: the path
// elements up to the one marked repeated, plus what a WIDEn-N element says
// it used. `circled` is false when the header gives nothing to count by or
// came through the Internet (TCPIP); such a station gets only its label.
struct HopCount {
  int hops = 0;
  bool circled = false;
  int colour = 12;  // the circle's colour; 8 or more hops give 0
};
HopCount CountHops(const std::string& heardPath);

// The alias in HeardPath columns 13-21 ("" when blank).
std::string PlotAlias(Program& prog, int row);
// The hop branch of the circles step for `row`: radius in miles from
// DecodePHG, age and flag for the label.
void PlotHops(Program& prog, int row, basic::Single radius, basic::Single age, const std::string& flag);

// The large edition's plotter, as the path analyses call it.
inline void DrwUnitMax(Program& prog, int mark, int row, const std::string& filter, int dfsIndex, int mode,
                       basic::Single& shown) {
  DrwUnit(prog, mark, row, filter, dfsIndex, mode, shown);
}

}  // namespace qxto
