// What only QXTOmax has. The engine and the map display call these hooks;
// in QXTOdos they stay empty, and QXTOmax's main fills them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qxto {

struct Program;

struct MaxEdition {
  std::vector<std::string> Aliases;
  std::function<void(Program&)> AlohaRange;  // idle-time ALOHA range, once
};

}  // namespace qxto
