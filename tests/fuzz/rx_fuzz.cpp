// Arbitrary monitored lines through DoRcvPkt and the station update, as the
// line reader hands them on: no crash, and the tables keep their shape.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/program.h"
#include "engine/receive.h"
#include "engine/statefile.h"
#include "engine/stations.h"
#include "tests/fuzz/fuzz_program.h"
#include "tests/support/call_lookups.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

using fuzzsupport::Check;
using fuzzsupport::Clean;

// Each line cut from the input goes through DoRcvPkt and, if it decodes to a station row, on
// through UpdateStation, with the tables checked after every line. All lines work on one Program,
// so later ones meet the state that earlier ones left. At the end the tables go through
// BackupLines into a second Program, whose station rows are compared with the first.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = fuzzsupport::ScratchDir("rx");
  if (size < 2) return 0;
  pc::Platform pf(fuzzsupport::HeadlessSettings(dir));
  // The first two bytes choose the settings.
  const unsigned opt = data[0] | (data[1] << 8);
  // Bit 0 picks the edition and each higher bit one setting below, so 5 means the large edition
  // with GpsMode 99.
  qxto::Program prog(pf, (opt & 1) ? qxto::LargeEdition() : qxto::StandardEdition());
  fuzzsupport::StartProgram(prog);
  testsupport::CheckCallLookups(prog);
  auto& e = prog.eng;
  e.OtherFilter = (opt & 2) ? -1 : 0;
  e.GpsMode = (opt & 4) ? 99 : 0;
  e.SpaceMode = (opt & 8) ? -1 : 0;
  e.TncModel = (opt & 16) ? -1 : 0;
  e.WxStation = (opt & 32) ? -1 : 0;
  e.DfSpecial = (opt & 64) ? 66 : 0;
  e.GateFilter = (opt & 128) ? -1 : 0;
  e.SpecialMode = (opt & 256) ? -1 : 0;
  e.PosFilter = (opt & 512) ? -1 : 0;
  e.VicinityOff = (opt & 1024) ? -1 : 0;
  e.DigiPathLimit = (opt & 2048) ? 0 : 39;
  e.PageCode = (opt & 4096) ? "VIEW" : " MP";
  e.SecondPage = (opt & 8192) ? 1 : 0;
  e.RelayTrigger = (opt & 16384) ? ",RELAY" : "";
  e.rx.RadarRange = (opt & 32768) ? 5 : 0;
  // Taken before the first line is received, so a line that overwrites the start of row 0 shows up
  // in the check below.
  const std::string own = e.StationLine[0].substr(0, 9);
  const int cap = static_cast<int>(prog.edition.StationCapacity);

  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  size_t at = 0;
  // The test is <= so that an empty last line is handed on too. CR and LF each end a line:
  // "A\r\nB" gives "A", an empty line and "B". The limit of 400 lines bounds the run.
  for (int n = 0; at <= text.size() && n < 400; ++n) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    // Cleared before each line, or a flag raised by the line before would pass for a result of
    // this one.
    e.NewStationFlag = e.StationReady = e.StatusPending = e.OwnFixPending = 0;
    pf.clock->Sleep(3);
    qxto::DoRcvPkt(prog, line);
    e.DecodedRow = e.CurrentStation;
    if (e.DecodedRow > -1 && basic::IsSet(e.StationReady)) {
      e.CurrentStation = e.DecodedRow;
      e.WorkLine = basic::Fixed(e.DecodedLine, 80);
      qxto::UpdateStation(prog);
    }
    Check(e.StationCount >= 0 && e.StationCount <= cap);
    Check(e.StatusCount >= 0 && e.StatusCount <= prog.edition.ListCapacity);
    Check(e.LogCount >= 0 && e.LogCount <= prog.edition.ListCapacity);
    Check(e.HistoryCount >= 0 && e.HistoryCount <= 160);
    Check(e.StationLine[0].substr(0, 9) == own);
    for (int r = 1; r <= e.StationCount; ++r) {
      const std::string& row = e.StationLine[static_cast<size_t>(r)];
      Check(row.size() == 80 && Clean(row));
      Check(Clean(e.HeardPath[static_cast<size_t>(r)]));
    }
    for (int r = 1; r <= e.StatusCount; ++r) Check(Clean(e.StatusList[static_cast<size_t>(r)]));
    for (int r = 1; r <= e.LogCount; ++r) Check(Clean(e.LogBuffer[static_cast<size_t>(r)]));
  }
  // What was heard survives the backup: its lines read into a fresh program
  // give the same station rows.
  qxto::Program copy(pf, prog.edition);
  // The tables must exist before row 0 is copied in and before the first backup line is applied.
  qxto::AllocateTables(copy);
  copy.eng.StationLine[0] = e.StationLine[0];
  copy.eng.StatusList[0] = e.StatusList[0];
  qxto::LoadState load;
  load.tableWasEmpty = true;
  qxto::BackupLines(prog, [&](const std::string& l) { qxto::ApplyBackupLine(copy, l, load); });
  Check(copy.eng.StationCount == e.StationCount);
  for (int r = 1; r <= e.StationCount; ++r) {
    // Column 11 (index 10) is the one allowed difference: a row holding '+' or '_' there is
    // expected back with '*'.
    std::string want = e.StationLine[static_cast<size_t>(r)];
    if (want[10] == '+' || want[10] == '_') want[10] = '*';
    Check(copy.eng.StationLine[static_cast<size_t>(r)] == want);
  }
  return 0;
}
