/*
 * Cuts one comma-separated field out of a text and moves the caller's position, counted from 1, so
 * that repeated calls walk through the fields.
 */
#include "console/commafield.h"

#include <algorithm>

#include "basic/basic.h"

namespace qxto {

std::string NextCommaField(const std::string& text, int& position) {
  int end = static_cast<int>(text.size());
  const int brace = basic::Instr(std::max(1, end - 6), text, "{");
  if (brace > 0) end = brace - 1;
  const int from = position;
  const int comma = basic::Instr(std::max(1, from), text, ",");
  int stop = end;
  if (comma > 0 && comma <= end) {
    stop = comma - 1;
    position = comma + 1;
  }
  // Two commas side by side give an empty field: in "A,,B" from position 3, stop is 2 and position
  // becomes 4.
  if (from > stop) return {};
  return basic::Mid(text, from, stop - from + 1);
}

}  // namespace qxto
