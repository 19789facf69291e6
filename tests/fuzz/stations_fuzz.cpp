// Station rows and TNC lines come from the air: any bytes, as lines to the
// reception step and as a run of table operations, must keep the table
// whole (every row its fixed width, counts and row references in range).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "basic/basic.h"
#include "engine/program.h"
#include "engine/stations.h"
#include "engine/tncrx.h"
#include "engine/ports.h"
#include "tests/support/call_lookups.h"

namespace {

// The input is run as a small script on one station table. Each step is an operation byte, whose
// remainder by 8 picks the action and whose higher bits give a row number, followed by text up to
// the next CR as its argument. The table carries over from step to step, and CheckTable runs after
// each, so a broken rule stops the run at the step that broke it. A RestartMainLoop thrown by the
// engine counts as a normal end.
void Check(bool ok) {
  if (!ok) std::abort();
}

// Row 0 is checked along with the counted rows. A row reference may be -1 or one past the last
// row: with StationCount 5, anything from -1 to 6 passes.
void CheckTable(const qxto::Program& prog) {
  const qxto::Engine& e = prog.eng;
  const int count = static_cast<int>(e.StationCount);
  const int cap = static_cast<int>(prog.edition.StationCapacity);
  Check(count >= 0 && count <= cap - 1);
  for (int r = 0; r <= count; ++r) {
    Check(e.StationLine[static_cast<size_t>(r)].size() == 80);
    Check(e.HeardHistory[static_cast<size_t>(r)].size() == 23);
  }
  for (float ref : {e.WxWatchRow, e.LinkTo, e.LinkFrom, e.AlarmStation, e.PendingRow, e.DecodedRow})
    Check(ref >= -1 && ref <= count + 1);
  Check(e.RawLineIndex >= 0 && e.RawLineIndex <= 12);
  Check(e.StationLine.Verify() && e.StatusList.Verify());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pc::PlatformSettings s;
  s.headless = true;
  s.virtualClock = true;
  s.runSeconds = 0;
  pc::Platform pf(s);
  // The edition hangs on whether the input length is odd, so every byte is left for the script.
  qxto::Program prog(pf, size % 2 ? qxto::LargeEdition() : qxto::StandardEdition());
  qxto::AllocateTables(prog);
  testsupport::CheckCallLookups(prog);
  const std::string in(reinterpret_cast<const char*>(data), size);
  try {
    size_t i = 0;
    while (i < in.size()) {
      const unsigned char op = static_cast<unsigned char>(in[i++]);
      // The search starts after the operation byte, so an operation byte that is itself a CR does
      // not end its own step. Without a further CR the argument runs to the end of the input.
      size_t end = in.find('\r', i);
      if (end == std::string::npos) end = in.size();
      const std::string arg = in.substr(i, end - i);
      i = end + 1;
      qxto::Engine& e = prog.eng;
      switch (op % 8) {
        case 0: case 1: {
          qxto::FindStation(prog, basic::Fixed(arg, 9));
          // A negative CurrentStation means the search found no row; adding only then keeps a
          // repeated call from being added again.
          if (e.CurrentStation < 0) qxto::AddStation(prog, basic::Fixed(arg, 9));
          break;
        }
        case 2: {  // a stored row from the outside
          // Byte 10 gives 10 / 8 = 1 and so row 2. Row 0 is never overwritten here, and rows
          // beyond StationCount are passed over.
          const int r = 1 + static_cast<int>(op / 8) % 40;
          if (r <= e.StationCount) {
            std::string line = basic::Fixed(arg, 80);
            if (line[10] == '+') line[10] = '*';  // no question waits in a fuzz run
            e.StationLine[static_cast<size_t>(r)] = line;
          }
          break;
        }
        case 3: {
          // Byte 3 gives row -2, so KillStation also gets rows outside the table. The range tests
          // come first in the condition below, which keeps the table from being read at such an
          // index. A row with '+' in column 11 is not killed.
          const int r = static_cast<int>(op / 8) % 45 - 2;
          if (r < 0 || r > e.StationCount || basic::Mid(e.StationLine[static_cast<size_t>(r)], 11, 1) != "+")
            qxto::KillStation(prog, r == 30 ? 999 : r);
          break;
        }
        case 4:
          qxto::PeriodicTick(prog);
          break;
        case 5: {
          // Byte 45 gives WxWatchRow 4 and AlarmStation 2. References beyond the last row become
          // -1, so that CheckTable judges what the engine does with them and not the values set
          // here.
          e.WxWatchRow = static_cast<float>(op / 8) - 1;
          e.AlarmStation = static_cast<float>(op / 16);
          if (e.WxWatchRow > e.StationCount) e.WxWatchRow = -1;
          if (e.AlarmStation > e.StationCount) e.AlarmStation = -1;
          break;
        }
        case 6: {
          qxto::KeepRawLine(prog, qxto::StripLeadingControls(arg));
          qxto::ShowRawPacket(prog, 1 + static_cast<int>(op / 8) % 90, arg);
          break;
        }
        default: {
          for (int r = 0; r <= e.StationCount; ++r) {
            const std::string& line = e.StationLine[static_cast<size_t>(r)];
            qxto::StationPos p = qxto::ParseStationPos(line);
            qxto::ParseExtension(prog, line, p.symbol);
          }
          qxto::ParseExtension(prog, arg, basic::Left(arg, 2));
          break;
        }
      }
      CheckTable(prog);
    }
  } catch (const pc::RestartMainLoop&) {
  }
  return 0;
}
