// Waiting without polling: what a wait watches (a descriptor that ends it
// once it can be read or written, and how long its owner lets it last),
// and the wait itself.
#pragma once

#include <cstddef>

namespace pc {

struct WaitFor {
  int fd = -1;
  bool read = false, write = false;
  double within = -1;  // seconds the owner lets the wait last; -1: no limit
};

// Sleeps until a descriptor is ready or the shortest of `seconds` and the
// items' limits has passed.
void WaitForAny(const WaitFor* items, size_t count, double seconds);

}  // namespace pc
