#include "maxedition/install.h"

#include "engine/program.h"

namespace qxto {

void InstallMaxEdition(Program&) {}

}  // namespace qxto
