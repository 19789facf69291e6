// Stand-ins until the Morse switch is built.
#include "engine/pending_decoders.h"

namespace qxto {

bool CwOnSetting(Program&) { return false; }

}  // namespace qxto
