// A serial port in memory: bytes the test queues arrive for the program,
// and everything the program writes is kept.
#pragma once

#include <memory>
#include <string>

#include "engine/program.h"
#include "tests/support/call_lookups.h"
#include "platform/serial.h"
#include "tests/support/testsupport.h"

namespace qxto::test {

class FakePort final : public pc::SerialPort {
 public:
  int Open(const pc::SerialSettings& s) override {
    open = true;
    settings = s;
    return 0;
  }
  void Close() override { open = false; }
  bool IsOpen() const override { return open; }
  int Waiting() override { return static_cast<int>(incoming.size()); }
  std::string Read(int n) override {
    std::string r = incoming.substr(0, static_cast<size_t>(n));
    incoming.erase(0, r.size());
    return r;
  }
  int Write(std::string_view bytes) override {
    written += bytes;
    return 0;
  }
  void SetModemControl(bool, bool) override {}
  pc::ModemStatus GetModemStatus() override { return {}; }
  bool TakeOverflow() override { return false; }
  std::string Describe() const override { return "fake"; }

  bool open = false;
  pc::SerialSettings settings;
  std::string incoming, written;
};

// A headless program whose COM ports are fake ports, with the shipped data
// directory as its program directory and the station tables allocated.
struct PortFixture {
  PortFixture() : hp(), prog(*hp.pf, StandardEdition()) {
    hp.CopyIntoProgramDir(std::filesystem::path(QXTO_SOURCE_DIR) / "data");
    for (int i = 1; i <= 4; ++i) {
      ports[i] = std::make_shared<FakePort>();
      hp.pf->dos->AttachPort(i, ports[i].get());
    }
    Engine& e = prog.eng;
    int cap = static_cast<int>(prog.edition.StationCapacity);
    e.StationLine.assign(cap + 2, std::string(80, ' '));
    testsupport::CheckCallLookups(prog);
    e.HeardPath.assign(cap + 2, std::string(50, ' '));
    e.HeardHistory.assign(cap + 3, std::string(23, ' '));
    e.StationNextSend.assign(cap + 1, 0);
    e.StationSendCount.assign(cap + 1, 8);
    e.RawLineRing.assign(15, "");
    e.StatusList.assign(81, std::string(80, ' '));
  }
  FakePort& com(int i) { return *ports[i]; }

  testsupport::HeadlessPlatform hp;
  Program prog;
  std::shared_ptr<FakePort> ports[5];
};

}  // namespace qxto::test
