// The stand-ins of routines still to be built note that they ran, so a test
// can see that a key or a menu item reached the routine it names. Goes
// with the last stand-in.
#pragma once

#include <string>

namespace qxto {

struct Program;

// Notes the stand-in `name` in Console::StandInCalls (the last 64 kept).
void StandInCalled(Program& prog, const std::string& name);
// True when the stand-in `name` ran since the notes were last cleared.
bool StandInRan(const Program& prog, const std::string& name);

}  // namespace qxto
