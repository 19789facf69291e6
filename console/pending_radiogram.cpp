// Stand-in until the radiogram form is built.
#include "console/pending_radiogram.h"

namespace qxto {

void ShowRadiogram(Program&, int, int, basic::Single) {}

}  // namespace qxto
