// A program with its tables on the virtual clock (the receive-path rig) for
// NMEA sentences: the own station N0OWN at 38 54 N 94 36 W with the symbol
// "/>" at noon, sentences with their checksums, the own receiver's reads, and a
// device port in memory that keeps what the program sends the GPS.
#pragma once

#include <memory>
#include <string>

#include "basic/basic.h"
#include "engine/nmea.h"
#include "engine/program.h"
#include "engine/stations.h"
#include "tests/engine_receive/rxfixture.h"

namespace nmeatest {

// "$" + body + "*" + the checksum: the exclusive-or of the body's bytes.
inline std::string Sentence(const std::string& body) {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  static const char kHex[] = "0123456789ABCDEF";
  return "$" + body + "*" + kHex[(sum >> 4) & 15] + kHex[sum & 15];
}

struct Rig : rxtest::Rx {
  Rig() {
    ClockTo(12 * 3600);
    eng().StationLine[0] = basic::Fixed("N0OWN     @251200z3854.00N/09436.00W>QXTO own", 80);
  }

  // A new read of the own receiver (the main loop clears both marks).
  void BeginRead() { eng().FixTaken = eng().FixComplete = 0; }
  // One sentence from the own receiver as the main loop hands it on; the
  // record is applied at once when it is ready (RMC). Returns the record.
  std::string Own(const std::string& line) {
    auto& e = eng();
    e.CurrentStation = 0;
    e.StationReady = 0;
    std::string s = line, call = basic::Left(e.StationLine[0], 9), work = e.WorkLine;
    qxto::NMEA(*prog, s, 0, call, "", work);
    e.WorkLine = work;
    if (basic::IsSet(e.StationReady)) qxto::UpdateStation(*prog);
    return work;
  }
  // The waiting fix applied as the main loop does after 2.3 s.
  void ApplyWaitingFix() {
    auto& e = eng();
    if (e.LastFixTime == 0) return;
    e.CurrentStation = e.NmeaLine2Row;
    e.NmeaLine2Row = -1;
    e.WorkLine = e.OwnFixRecord;
    e.LastFixTime = 0;
    e.FixTaken = 0;
    qxto::UpdateStation(*prog);
  }
  // COM2 (the device port) and COM1 (the TNC port), open as files 2 and 1
  // on ports in memory.
  rxtest::MemPort& DevicePort() { return Open(2, "COM2:4800,N,8,1,CS0,DS0,CD0", device); }
  rxtest::MemPort& TncPort() { return Open(1, "COM1:9600,N,8,1,CS0,DS0,CD0", tnc); }
  rxtest::MemPort& Open(int com, const char* mode, std::unique_ptr<rxtest::MemPort>& port) {
    if (!port) {
      port = std::make_unique<rxtest::MemPort>();
      hp.pf->dos->AttachPort(com, port.get());
      hp.pf->dos->OpenCom(com, mode);
    }
    return *port;
  }
  ~Rig() { hp.pf->dos->CloseAll(); }

  std::unique_ptr<rxtest::MemPort> device, tnc;
};

}  // namespace nmeatest
