// Any text as DRAW commands and as PRINT text, in every screen mode: drawn
// or passed over, never a crash or a runaway. The same statements run on a
// second screen whose pixels are looked at after each one, so its text is
// drawn at once: both must end with the same pixels and text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/screen.h"

namespace {

void Run(pc::Screen& s, uint8_t head, std::string_view text, bool look) {
  auto seen = [&] {
    if (look)
      for (int p = 0; p < s.PageCount(); ++p) s.PagePixels(p);
  };
  static const int kModes[] = {9, 8, 2, 0};
  s.SetMode(kModes[head & 3]);
  if (head & 4) s.SetTextRows(43);
  s.SetPen((head & 8) ? 639 : 320, (head & 16) ? -5 : 100);
  s.Print(text);
  seen();
  s.Draw(text);
  seen();
  s.Print(text);
  seen();
  s.FillBox(s.PenX() - 20, s.PenY() - 9, s.PenX() + 20, s.PenY() + 9, head >> 4);
  seen();
  s.Paint(s.PenX(), s.PenY(), 14, head >> 4);
  seen();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  pc::Screen lazy, eager;
  Run(lazy, data[0], text, false);
  Run(eager, data[0], text, true);
  for (int p = 0; p < lazy.PageCount(); ++p)
    if (lazy.PagePixels(p) != eager.PagePixels(p)) std::abort();
  if (lazy.TextDump() != eager.TextDump()) std::abort();
  return 0;
}
