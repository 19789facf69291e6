// The main program's one object: the platform it runs on, its edition, and
// the plain state structs of each subsystem. Every routine takes it by
// reference; nothing else is program-wide.
#pragma once

#include <string>

#include "basic/basic.h"
#include "console/state.h"
#include "engine/edition.h"
#include "engine/tables.h"
#include "mapdisplay/state.h"
#include "maxedition/state.h"
#include "platform/platform.h"

namespace qxto {

struct Program {
  Program(pc::Platform& platform, Edition ed) : pf(platform), edition(std::move(ed)) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pc::Platform& pf;
  Edition edition;
  basic::Random rnd;
  Engine eng;      // packet engine
  MapDisplay map;  // map display
  Console con;     // operator console and devices
  MaxEdition max;  // large-capacity edition extras (hooks stay empty in QXTOdos)
};

// The program entry: start-up, then the main loop until the program ends.
// Returns the exit code.
int RunMainProgram(pc::Platform& platform, const Edition& edition, const std::string& commandLine);

}  // namespace qxto
