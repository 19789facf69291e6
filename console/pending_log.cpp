#include "console/pending_log.h"

#include <algorithm>

#include "engine/program.h"

namespace qxto {

void StandInCalled(Program& prog, const std::string& name) {
  auto& calls = prog.con.StandInCalls;
  // The 65th name pushes out the oldest, so early calls get forgotten.
  if (calls.size() >= 64) calls.erase(calls.begin());
  calls.push_back(name);
}

bool StandInRan(const Program& prog, const std::string& name) {
  const auto& calls = prog.con.StandInCalls;
  return std::find(calls.begin(), calls.end(), name) != calls.end();
}

}  // namespace qxto
