#include "maxedition/install.h"

#include "engine/program.h"
#include "maxedition/aliases.h"

namespace qxto {

void InstallMaxEdition(Program& prog) {
  MaxEdition& m = prog.max;
  m.LoadAliases = LoadAliases;
  m.LookupAlias = LookupAlias;
  m.GroupAliases = GroupAliases;
  m.DrawMarsEmblem = DrawMarsEmblem;
}

}  // namespace qxto
