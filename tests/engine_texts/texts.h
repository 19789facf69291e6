// A headless program with its tables allocated, a printer file, an own
// status and fixed clock texts, for the status list, the log and bulletins.
#pragma once

#include <memory>
#include <string>

#include "basic/basic.h"
#include "engine/program.h"
#include "tests/support/call_lookups.h"
#include "tests/support/testsupport.h"

namespace textstest {

struct Texts {
  explicit Texts(bool large = false)
      : hp([](pc::PlatformSettings& s) { s.printer = s.driveRoot + "/LPT1.TXT"; }),
        prog(std::make_unique<qxto::Program>(*hp.pf, large ? qxto::LargeEdition() : qxto::StandardEdition())) {
    qxto::AllocateTables(*prog);
    testsupport::CheckCallLookups(*prog);
    qxto::SetupScreen(*prog);
    std::string pageClass;
    qxto::SetRowGeometry(*prog, pageClass);
    auto& e = prog->eng;
    e.LocalStamp = "251300";
    e.LocalStampField = "251300 ";
    e.StatusList[0] = basic::Fixed("N0OWN     251300 >own status", 80);
  }
  qxto::Engine& eng() { return prog->eng; }
  std::string Printed() { return testsupport::ReadHostFile(hp.RootPath("LPT1.TXT")); }
  size_t Tones() { return hp.pf->speaker->Log()->size(); }
  void Advance(double s) { hp.Clock().Advance(s); }

  testsupport::HeadlessPlatform hp;
  std::unique_ptr<qxto::Program> prog;
};

inline std::string Pad(const std::string& s, int n = 80) { return basic::Fixed(s, n); }

}  // namespace textstest
