// A station N0CALL-9 with its TNC on the simulated TNC in converse mode,
// LPT1 printing to a file: packets are heard through the receive path and
// what the program answers is read off the air.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"
#include "engine/messages.h"
#include "engine/program.h"
#include "engine/receive.h"
#include "tests/engine_transmit/rig.h"
#include "tests/support/testsupport.h"

namespace qxto::msgtest {

inline constexpr const char* kOwnCall = "N0CALL-9";

// The transmit tests' station, with LPT1 printing to `printer` below the
// drive root ("" nowhere) and the clock's stamps fixed.
struct Rig : txtest::Rig {
  explicit Rig(const std::string& printer = "LPT1.TXT")
      : txtest::Rig("2026-12-25 12:00:00", {}, [&](pc::PlatformSettings& s) {
          if (!printer.empty()) s.printer = s.driveRoot + "/" + printer;
        }) {
    Engine& e = prog.eng;
    e.MYCALL = basic::Fixed(kOwnCall, 9);
    e.UtcStamp = "251200z";
    e.LocalStamp = "251300";
    e.LocalStampField = "251300 ";
    sentBefore = port->Tnc().Transmitted().size();
  }

  // A monitored line from `from` with this information field, through the
  // receive path; the decision code it left.
  std::string Hear(const std::string& info, const std::string& from = "K0ABC") {
    std::string line = from + ">QXT874,WIDE2-2:" + info;
    Engine& e = eng();
    e.NewStationFlag = e.StationReady = e.StatusPending = 0;
    DoRcvPkt(prog, line);
    return e.LastDecision;
  }
  // A message to `to` ("" the own call) from `from`.
  std::string Message(const std::string& text, const std::string& from = "K0ABC", const std::string& to = "") {
    return Hear(":" + basic::Fixed(to.empty() ? kOwnCall : to, 9) + ":" + text, from);
  }

  // The information fields the program put on the air since the last look.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    const auto& all = port->Tnc().Transmitted();
    for (size_t i = sentBefore; i < all.size(); ++i) out.push_back(all[i].substr(all[i].find(':') + 1));
    sentBefore = all.size();
    return out;
  }
  size_t sentBefore = 0;

  // A line queued as the operator's entry would queue it.
  void Queue(const std::string& line, basic::Single numbering = 1) {
    Engine& e = eng();
    e.OutgoingCount += 1;
    std::string templ(12, 'x');
    QueueOutgoing(prog, templ, line, "", numbering);
  }
  // The text screen, its rows one after the other.
  std::string Screen() {
    std::string text;
    for (int row = 1; row <= hp.pf->screen.TextRows(); ++row) text += hp.pf->screen.TextRow(row) + "\n";
    return text;
  }
  const std::string& Out(int i) { return eng().OutgoingQueue[static_cast<size_t>(i)]; }
  const std::string& Read(int i) { return eng().ReadList[static_cast<size_t>(i)]; }
  std::string Printed() { return testsupport::ReadHostFile(hp.RootPath("LPT1.TXT")); }
  // Text of the log lines, one per line.
  std::vector<std::string> Log() {
    std::vector<std::string> v;
    for (int i = 1; i <= eng().LogCount; ++i) v.push_back(basic::RTrim(eng().LogBuffer[static_cast<size_t>(i)]));
    return v;
  }
};

}  // namespace qxto::msgtest
