// A headless program on the virtual clock with its tables allocated, an own
// station and fixed clock texts, for the receive path and the state files.
#pragma once

#include <memory>
#include <string_view>
#include <string>

#include "basic/basic.h"
#include "engine/program.h"
#include "tests/support/call_lookups.h"
#include "engine/receive.h"
#include "engine/stations.h"
#include "platform/serial.h"
#include "tests/support/testsupport.h"

namespace rxtest {

// A serial port in memory that keeps what the program writes.
class MemPort final : public pc::SerialPort {
 public:
  int Open(const pc::SerialSettings&) override {
    open = true;
    return 0;
  }
  void Close() override { open = false; }
  bool IsOpen() const override { return open; }
  int Waiting() override { return 0; }
  std::string Read(int) override { return {}; }
  int Write(std::string_view bytes) override {
    written += bytes;
    return 0;
  }
  void SetModemControl(bool, bool) override {}
  pc::ModemStatus GetModemStatus() override { return {}; }
  bool TakeOverflow() override { return false; }
  std::string Describe() const override { return "memory"; }
  bool open = false;
  std::string written;
};

struct Rx {
  explicit Rx(bool large = false)
      : prog(std::make_unique<qxto::Program>(*hp.pf, large ? qxto::LargeEdition() : qxto::StandardEdition())) {
    qxto::AllocateTables(*prog);
    testsupport::CheckCallLookups(*prog);
    auto& e = prog->eng;
    e.UtcStamp = "251200z";
    e.LocalStamp = "251300";
    e.LocalStampField = "251300 ";
    e.MYCALL = "N0OWN";
    e.StationLine[0] = qxto::NewStationLine("N0OWN    ", e.UtcStamp);
    e.StatusList[0] = basic::Fixed("N0OWN     251300 >own status", 80);
    e.OtherFilter = 0;  // take every destination unless a test says otherwise
  }

  qxto::Engine& eng() { return prog->eng; }
  // One line through DoRcvPkt with the flags cleared as the line reader does.
  std::string Hear(std::string line) {
    auto& e = eng();
    e.NewStationFlag = 0;
    e.StationReady = 0;
    e.StatusPending = 0;
    qxto::DoRcvPkt(*prog, line);
    return e.LastDecision;
  }
  // The same, then the station update for a decoded record.
  std::string Receive(const std::string& line) {
    auto& e = eng();
    std::string d = Hear(line);
    const basic::Single row = e.CurrentStation;
    if (row > -1 && basic::IsSet(e.StationReady)) {
      e.CurrentStation = row;
      e.WorkLine = basic::Fixed(e.DecodedLine, 80);
      qxto::UpdateStation(*prog);
    }
    return d;
  }
  int Row(const std::string& call) {
    qxto::FindStation(*prog, basic::Fixed(call, 9));
    return static_cast<int>(eng().CurrentStation);
  }
  const std::string& Line(int row) { return eng().StationLine[static_cast<size_t>(row)]; }
  void Advance(double s) { hp.Clock().Advance(s); }
  // Moves the clock to a time of day, on the next day when it has passed.
  void ClockTo(double secondsOfDay) {
    double d = secondsOfDay - hp.pf->clock->Timer();
    if (d < 0) d += 86400;
    hp.Clock().Advance(d);
  }

  testsupport::HeadlessPlatform hp;
  std::unique_ptr<qxto::Program> prog;
};

inline std::string Pad(const std::string& s) { return basic::Fixed(s, 80); }

}  // namespace rxtest
