// Every look-up in the station table and the status list of a test program
// also runs the plain search from the first row; a different answer stops
// the test.
#pragma once

#include "engine/program.h"

namespace testsupport {

inline void CheckCallLookups(qxto::Program& prog) {
  prog.eng.StationLine.CheckLookups = true;
  prog.eng.StatusList.CheckLookups = true;
}

}  // namespace testsupport
