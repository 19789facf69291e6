// Any key-script text: parsed or refused with ScriptError, never a crash;
// feeding it ends once every event is handed over.
#include <cstdint>
#include <string_view>

#include "platform/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    pc::KeyScript script(text);
    pc::Input input;
    double now = 0;
    for (int i = 0; i < 100000 && !script.Done(); ++i) {
      script.Feed(now, input);
      input.Inkey();
      now += 0.5 + now;  // time races ahead so long waits pass
      if (now > 1e12) now = 1e12;
    }
  } catch (const pc::ScriptError&) {
  }
  return 0;
}
