// The demo station of the console tests with what the settings tests add:
// the SETUP menu's key, how often the TNC was initialised, a memory port
// as the device port, and the program started again on the same files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/program.h"
#include "tests/console_dispatch/rig.h"
#include "tests/support/memory_port.h"

namespace consoletest {

inline const std::string kAltS = Ext(31);

// The TNC initialisations so far (each begins with three Ctrl-C).
inline int TncInits(Rig& r) {
  int n = 0;
  for (size_t at = r.tnc->log.find("\x03\x03\x03"); at != std::string::npos; at = r.tnc->log.find("\x03\x03\x03", at + 3))
    ++n;
  return n;
}

// COM2 as a memory port (the GPS or another device) opened as file 2.
inline testsupport::MemoryPort& DevicePort(Rig& r) {
  auto port = std::make_unique<testsupport::MemoryPort>();
  testsupport::MemoryPort& p = *port;
  r.pf().com[2] = std::move(port);
  r.pf().dos->AttachPort(2, r.pf().com[2].get());
  r.pf().dos->OpenCom(2, "COM2:4800,N,8,1");
  return p;
}

// A key through the dispatcher with the answers its menus will read.
inline void PressAll(Rig& r, const std::string& key, const std::vector<std::string>& answers) {
  auto& in = r.pf().input;
  in.PushKey(key);
  for (const auto& a : answers) {
    if (a.size() > 1 && a[0] != '\0') in.PushText(a);
    else in.PushKey(a);
  }
  r.eng().KeyBuffer.clear();
  qxto::DispatchKey(*r.prog, r.eng().KeyBuffer);
}

// One item of a menu: what the station had, the answers after the menu's
// key, what the item changed, and how many TNC initialisations it made.
struct MenuItem {
  const char* name;
  std::function<void(Rig&)> setup;
  std::vector<std::string> answers;
  std::function<void(Rig&)> check;
  int inits = 0;
};
inline void NoSetup(Rig&) {}

// Each item on a station of its own, through the menu's key; every answer
// must have been asked for. `after` checks what every item ends with.
inline void RunMenuItems(const std::string& key, const std::vector<MenuItem>& items,
                         const std::function<void(Rig&)>& after) {
  for (const MenuItem& item : items) {
    SCOPED_TRACE(item.name);
    Rig r;
    item.setup(r);
    const int inits = TncInits(r);
    PressAll(r, key, item.answers);
    item.check(r);
    EXPECT_EQ(TncInits(r) - inits, item.inits);
    EXPECT_FALSE(r.pf().input.KeyWaiting()) << "every answer asked for";
    after(r);
  }
}

// The program ends and starts again on the same drive, with the state
// backup not restored: what it knows comes from the configuration file.
inline void Restart(Rig& r, bool large = false) {
  r.pf().trap.Install(nullptr);
  r.pf().dos->CloseAll();
  r.prog = std::make_unique<qxto::Program>(*r.hp.pf, large ? qxto::LargeEdition() : qxto::StandardEdition());
  qxto::Startup(*r.prog, "/N");
}

inline std::string Config(Rig& r) { return testsupport::ReadHostFile(r.hp.RootPath("CFIG860.QXT")); }

}  // namespace consoletest
