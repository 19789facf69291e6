// Arbitrary queries and texts through the query responder and SendToTnc:
// whatever comes in, the TNC gets whole lines only, with no byte that a TNC
// in converse mode would take as a control (command mode, line end, edit).
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/program.h"
#include "engine/queries.h"
#include "engine/transmit.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

using fuzzsupport::CheckTncLines;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = fuzzsupport::ScratchDir("tx");
  if (size < 1) return 0;
  fuzzsupport::CapturePort port;  // outlives the platform, which closes it
  pc::Platform pf(fuzzsupport::HeadlessSettings(dir));
  fuzzsupport::AttachCapture(pf, port);
  qxto::Program prog(pf, qxto::StandardEdition());
  qxto::AllocateTables(prog);
  auto& e = prog.eng;
  e.TncPortOn = 0;  // no screen work: only the bytes matter here
  e.StationLine[0] = basic::Fixed("N0OWN     @251200z3930.00N/10500.00W-", 80);
  const unsigned opt = data[0];
  e.TwoPort = (opt & 1) ? -1 : 0;
  e.PositionFormat = (opt & 2) ? 3 : 0;
  e.ZipLan = (opt & 4) ? -1 : 0;
  e.HfBand = (opt & 8) ? -1 : 0;

  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  // The text as a station's heard path and as a row of the table.
  e.StationCount = 1;
  e.StationLine[1] = basic::Fixed(text, 80);
  e.HeardPath[1] = basic::Fixed(text, 50);
  e.CurrentStation = 1;

  port.bytes.clear();
  qxto::SendToTnc(prog, 2, text);
  CheckTncLines(port.bytes);

  for (const char* head : {"K0ASK>QXT874:", "K0ASK>QXT874::N0OWN    :?QXTO"}) {
    std::string line = head + text;
    port.bytes.clear();
    qxto::QueryResponder(prog, line, (opt & 16) ? 13 : 14, basic::Fixed(text, 9), (opt & 32) ? 1 : 0);
    CheckTncLines(port.bytes);
  }
  return 0;
}
