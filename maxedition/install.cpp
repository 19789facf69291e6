/*
 * Binds the large edition's functions to the hooks in prog.max, through which the rest of the
 * program reaches them. It must run before a hook is called, since calling an empty std::function
 * throws.
 */
#include "maxedition/install.h"

#include "engine/program.h"
#include "maxedition/aliases.h"
#include "maxedition/aloha.h"
#include "maxedition/hopplot.h"
#include "maxedition/paths.h"

namespace qxto {

void InstallMaxEdition(Program& prog) {
  MaxEdition& m = prog.max;
  m.LoadAliases = LoadAliases;
  m.LookupAlias = LookupAlias;
  m.GroupAliases = GroupAliases;
  m.DrawMarsEmblem = DrawMarsEmblem;
  m.PlotAlias = PlotAlias;
  m.PlotHops = PlotHops;
  m.AlohaRange = AlohaRange;
  m.DrawMapExtras = DrawMaxMapExtras;
  m.FirstStartLines = MaxFirstStartLines;
  m.AnalyzeMenu = AnalyzeMenu;
  m.TracePath = TracePath;
  m.FeatureNotAvailable = FeatureNotAvailable;
  m.ShowDigiPathsMax = ShowDigiPathsMax;
}

}  // namespace qxto
