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
  // The console's QXTOmax keys: the ANALYZE menu (result 1: redraw the
  // map), the path trace of the hooked station, the notice for a feature
  // this edition lacks, its digipeater-path page (search text, "" all) and
  // the aliases written into the paths when OPS-Group switches them on.
  std::function<void(Program&, int&)> AnalyzeMenu;
  std::function<void(Program&)> TracePath;
  std::function<void(Program&)> FeatureNotAvailable;
  std::function<void(Program&, const std::string&)> ShowDigiPathsMax;
  std::function<void(Program&)> GroupAliases;
};

}  // namespace qxto
