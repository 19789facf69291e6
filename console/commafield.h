// Reading a text field by field at its commas (the telemetry definitions,
// the backup lines, the zones of a weather alert).
#pragma once

#include <string>

namespace qxto {

// The field from `position` up to the next comma, and `position` moved
// past that comma. With no comma left the field runs to the end and
// `position` stays, so a further call gives the last field again. A
// message number ("{" among the last seven characters) is not part of the
// last field.
std::string NextCommaField(const std::string& text, int& position);

}  // namespace qxto
