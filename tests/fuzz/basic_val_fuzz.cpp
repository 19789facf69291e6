// VAL of any text gives a number; STR$ of it reads back (the WRITE and PRINT
// forms a file holds) to the same single.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "basic/basic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double v = basic::Val(text);
  const float f = static_cast<float>(v);
  if (!std::isfinite(f)) return 0;
  const std::string s = basic::Str(f);
  if (s.size() > 14) __builtin_trap();
  const float back = static_cast<float>(basic::Val(s));
  if (std::fabs(back - f) > std::fabs(f) * 1e-6f + 1e-37f) __builtin_trap();
  if (basic::WriteNumber(f) != basic::LTrim(s)) __builtin_trap();
  return 0;
}
