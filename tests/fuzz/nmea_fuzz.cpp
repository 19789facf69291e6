// Arbitrary lines as NMEA sentences: from the own receiver as the main loop
// reads them, from a GPS sharing the TNC port, and inside other stations'
// packets, each record applied as the receive path applies it. No crash,
// the tables keep their shape, the own row keeps its call, and a clock lock
// moves the program's clock by at most half an hour.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/nmea.h"
#include "engine/program.h"
#include "engine/receive.h"
#include "engine/stations.h"
#include "tests/fuzz/fuzz_program.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;
using fuzzsupport::Check;
using fuzzsupport::Clean;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = fuzzsupport::ScratchDir("nmea");
  if (size < 2) return 0;
  pc::Platform pf(fuzzsupport::HeadlessSettings(dir));
  // The first two bytes choose the settings.
  const unsigned opt = data[0] | (data[1] << 8);
  qxto::Program prog(pf, (opt & 1) ? qxto::LargeEdition() : qxto::StandardEdition());
  fuzzsupport::StartProgram(prog, "N0OWN     @251200z3854.00N/09436.00W>own");
  auto& e = prog.eng;
  e.OtherFilter = 0;
  e.GpsMode = (opt & 2) ? -1 : (opt & 4) ? 99 : 0;
  e.HspMode = (opt & 8) ? ((opt & 16) ? -2 : -1) : 0;
  e.NmeaSentence = (opt & 32) ? 7 : (opt & 64) ? -7 : 0;
  e.WaypointsOn = (opt & 128) ? 0 : -1;
  prog.con.QrtOn = (opt & 256) ? -1 : 0;
  e.MetricOn = (opt & 512) ? -1 : 0;
  e.TncModel = (opt & 1024) ? -1 : 0;
  const bool lockEach = (opt & 2048) != 0;
  pf.clock->Sleep(12 * 3600);
  const std::string own = e.StationLine[0].substr(0, 9);
  const int cap = static_cast<int>(prog.edition.StationCapacity);

  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  size_t at = 0;
  for (int n = 0; at <= text.size() && n < 300; ++n) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (lockEach) e.TimeSyncPending = -1;
    const double before = pf.clock->Timer();
    pf.clock->Sleep(0.4);
    if (n % 2 == 0) {
      // The own receiver on the device port.
      e.FixTaken = e.FixComplete = 0;
      e.CurrentStation = 0;
      e.StationReady = 0;
      std::string call = own, work = e.WorkLine;
      if (!line.empty() && line[0] == '$') qxto::NMEA(prog, line, 0, call, "", work);
      e.WorkLine = basic::Fixed(work, 80);
      if (basic::IsSet(e.StationReady)) qxto::UpdateStation(prog);
    } else {
      // A line on the TNC port: a packet, a shared-port sentence, or the
      // second line of a tracker's packet.
      e.NewStationFlag = e.StationReady = e.StatusPending = e.OwnFixPending = 0;
      e.PendingRow = -1;
      qxto::DoRcvPkt(prog, line);
      e.DecodedRow = e.CurrentStation;
      if (e.PendingRow > -1) {
        e.CurrentStation = e.PendingRow;
        e.PendingRow = -1;
        e.WorkLine = basic::Fixed(e.PendingRecord, 80);
        qxto::UpdateStation(prog);
      }
      if (basic::IsSet(e.OwnFixPending)) {
        e.CurrentStation = e.NmeaLine2Row;
        e.NmeaLine2Row = -1;
        e.FixTaken = 0;
        e.LastFixTime = 0;
        e.WorkLine = basic::Fixed(e.OwnFixRecord, 80);
        qxto::UpdateStation(prog);
      }
      if (e.DecodedRow > -1 && basic::IsSet(e.StationReady)) {
        e.CurrentStation = e.DecodedRow;
        e.WorkLine = basic::Fixed(e.DecodedLine, 80);
        qxto::UpdateStation(prog);
      }
    }
    // A lock moves the clock to the nearest hour's minute and second.
    const double moved = pf.clock->Timer() - before - 0.4;
    const double wrapped = moved - 86400 * std::round(moved / 86400);
    Check(std::fabs(wrapped) <= 1800.5 + 1);
    Check(e.StationCount >= 0 && e.StationCount <= cap);
    Check(e.StationLine[0].substr(0, 9) == own);
    Check(e.NmeaLine2Row >= -1 && e.NmeaLine2Row <= e.StationCount);
    for (int r = 0; r <= e.StationCount; ++r) {
      const std::string& row = e.StationLine[static_cast<size_t>(r)];
      Check(row.size() == 80 && Clean(row));
    }
    Check(e.OwnFixRecord.empty() || Clean(e.OwnFixRecord));
  }
  return 0;
}
