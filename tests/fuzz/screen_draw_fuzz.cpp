// Any text as DRAW commands and as PRINT text, in every screen mode: drawn
// or passed over, never a crash or a runaway.
#include <cstdint>
#include <string_view>

#include "platform/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  static const int kModes[] = {9, 8, 2, 0};
  pc::Screen s;
  s.SetMode(kModes[data[0] & 3]);
  if (data[0] & 4) s.SetTextRows(43);
  s.SetPen((data[0] & 8) ? 639 : 320, (data[0] & 16) ? -5 : 100);
  s.Draw(text);
  s.Print(text);
  s.Paint(s.PenX(), s.PenY(), 14, data[0] >> 4);
  (void)s.TextDump();
  return 0;
}
