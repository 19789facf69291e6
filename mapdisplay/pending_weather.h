// Map-display routines the WX menu calls before they are built. Each
// stand-in does nothing.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// The label format menu (WX-Calls).
void LabelFormatMenu(Program& prog);
// Circles on the labels of the drawn map slot whose text from `start`,
// `length` characters long, equals `zone`, in `colour`.
void PlotAlertZones(Program& prog, int start, int length, const std::string& zone, int colour,
                    basic::Single labelCount);

}  // namespace qxto
