// What only QXTOmax has. The engine and the map display call these hooks;
// in QXTOdos they stay empty, and QXTOmax's main fills them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "basic/basic.h"

namespace qxto {

struct Program;

struct MaxEdition {
  std::vector<std::string> Aliases;
  // Aliases flag and the alias of a call (AddStation writes it into HeardPath).
  basic::Single AliasesOn = 0;
  std::function<std::string(Program&, const std::string&)> LookupAlias;
  std::function<void(Program&)> AlohaRange;  // idle-time ALOHA range, once
};

}  // namespace qxto
