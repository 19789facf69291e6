// Small views of the framebuffer for pixel tests.
#pragma once

#include <string>

#include "platform/screen.h"

namespace screentest {

// Pixels x0 .. x0+n-1 of row y: '#' set, '.' colour 0, ' ' off the screen.
inline std::string Row(const pc::Screen& s, int y, int x0, int n) {
  std::string out;
  for (int x = x0; x < x0 + n; ++x) {
    const int p = s.Point(x, y);
    out += p < 0 ? ' ' : p ? '#' : '.';
  }
  return out;
}

inline int CountSet(const pc::Screen& s) {
  int n = 0;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < 640; ++x) n += s.Point(x, y) != 0;
  return n;
}

}  // namespace screentest
