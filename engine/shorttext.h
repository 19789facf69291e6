// Short texts written into the engine's kept strings on every received line.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace qxto {

// A short text (a decision code, a routine's name) written into a kept
// string: one no longer than what the string holds is copied over it in
// place and the rest cut off, without the general assign; a longer one is
// assigned. `t` must not lie inside `s`.
inline void SetText(std::string& s, std::string_view t) {
  if (t.size() <= s.size()) {
    if (!t.empty()) std::memcpy(s.data(), t.data(), t.size());
    s.resize(t.size());
  } else {
    s.assign(t);
  }
}

}  // namespace qxto
