// What only QXTOmax has. The engine, the map display and the console call
// these hooks; in QXTOdos they stay empty, and QXTOmax's main fills them
// (InstallMaxEdition), so QXTOdos links nothing of the large edition.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "basic/basic.h"

namespace qxto {

struct Program;

struct MaxEdition {
  // Callsign aliases. AliasesOn is the switch of OPS-Group(aliases), kept in
  // the configuration file; MarsMode is set once an alias file whose
  // heading holds "MARS" was read and stays set for the run.
  basic::Single AliasesOn = 0, MarsMode = 0;
  // -1 while the alias file is being read or searched: a look-up that finds
  // it set gives a blank alias instead of going round again.
  basic::Single AliasLookupBusy = 0;
  // The entries of SYSTEM\aliases.dat (every line after the heading), read
  // once each time the aliases are switched on; AliasFileState 0 not read
  // yet, 1 read, -1 missing (already reported).
  std::vector<std::string> Aliases;
  int AliasFileState = 0;

  // The last ALOHA range in statute miles: 0 until first computed, 60 while
  // a computation runs.
  basic::Single AlohaRangeValue = 0;

  // The alias file into memory: when the aliases are switched on, also when
  // the switch comes back from the configuration file at start-up.
  std::function<void(Program&)> LoadAliases;
  // The 9-character alias of a call (blanks when none); AddStation writes it
  // into the new row's HeardPath.
  std::function<std::string(Program&, const std::string&)> LookupAlias;
  // OPS-Group(aliases) once it has switched the aliases on: every row's
  // alias into its HeardPath.
  std::function<void(Program&)> GroupAliases;
  // The MARS emblem at a text row and column (the map, the title screen,
  // the help page, the list cursor); true when drawn.
  std::function<bool(Program&, int, int)> DrawMarsEmblem;

  // The hop-aware plotter inside every DrwUnit: the alias written under a
  // station's label, and the hop circle and hop count of the hop and users
  // plots (PlotMode 98 and 97) in place of the station's PHG circle. The
  // hop step gets the row, the circle's radius in miles, the label's age
  // and the flag.
  std::function<std::string(Program&, int)> PlotAlias;
  std::function<void(Program&, int, basic::Single, basic::Single, const std::string&)> PlotHops;

  // The ALOHA range: OPS-ShowALOHA, the hop and users plots while it is 0,
  // and the housekeeping tick after 300 idle seconds while it is 0.
  std::function<void(Program&)> AlohaRange;
  // Drawn with every map after the station link: the ALOHA circles around
  // the own position and the MARS emblem.
  std::function<void(Program&)> DrawMapExtras;
  // The four further lines of the first-start box.
  std::function<void(Program&, std::vector<std::string>&)> FirstStartLines;

  // The console's QXTOmax keys: the ANALYZE menu (A; result 1: redraw the
  // map), the path trace of the hooked station (T, HOOKED-Trace), the
  // notice for a feature this edition lacks (Alt-N, Y) and its
  // digipeater-path page (search text, "" all) for every caller of that page.
  std::function<void(Program&, int&)> AnalyzeMenu;
  std::function<void(Program&)> TracePath;
  std::function<void(Program&)> FeatureNotAvailable;
  std::function<void(Program&, const std::string&)> ShowDigiPathsMax;
};

}  // namespace qxto
