// Counts every heap allocation of the program that includes this header,
// so a test or a benchmark can say how many a piece of work made. The
// replacement operators may be defined once per program: include this in
// exactly one source file of it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocationcount {
inline std::atomic<long long> count{0};
inline long long Now() { return count.load(std::memory_order_relaxed); }
}  // namespace allocationcount

// The replacements pair malloc with free on purpose; the compiler sees only
// the default operators' names.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  allocationcount::count.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
