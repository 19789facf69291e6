// Arbitrary files and received lines through the console's tools: a file
// replayed as a history or backup file, log lines and definition messages
// on the telemetry page, received lines shown as a radiogram, and station
// rows sorted by their stamps. No crash, no read past a text; the replay
// ends, leaves its file closed and the scratch row as it was; the sort
// keeps every row and orders them by time.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/commafield.h"
#include "console/radiogram.h"
#include "console/sortbytime.h"
#include "console/telemetry.h"
#include "engine/program.h"
#include "engine/stations.h"
#include "mapdisplay/replay.h"
#include "tests/fuzz/fuzz_program.h"
#include "tests/fuzz/fuzz_support.h"

namespace fs = std::filesystem;

using fuzzsupport::Check;

namespace {

// One byte picks a tool and its options, and the rest of the input reaches that tool as a file or
// as lines. Each run sets up a fresh Program, its screen and its row geometry before the tool is
// called, then checks what the tool left behind. Lines makes the list that all tools but the
// replay work on: it cuts at line feeds, keeps at most 60 lines and adds no empty line after a
// final line feed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size() && lines.size() < 60) {
    const size_t nl = text.find('\n', at);
    lines.push_back(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return lines;
}

void Replay(qxto::Program& prog, const fs::path& dir, const std::string& text, bool backup) {
  auto& e = prog.eng;
  {
    // The inner block closes the stream, so the whole text is in the file before OpenReplayFile
    // reads it.
    std::ofstream out(dir / "QXTO" / "HSTS" / (backup ? "F.BK" : "F.HST"), std::ios::binary | std::ios::trunc);
    out << text;
  }
  // The map stays on the second page: the replay draws over it.
  e.SecondPage = -1;
  // The scratch row is the one at index StationCapacity. It gets a known text first, so any change
  // the replay leaves in it can be seen.
  const auto scratch = static_cast<size_t>(prog.edition.StationCapacity);
  e.StationLine[scratch] = basic::Fixed("SCRATCH", 80);
  prog.map.ReplayIsBackup = backup ? -1 : 0;
  e.FileName = backup ? "HSTS\\F.BK" : "HSTS\\F.HST";
  prog.pf.input.PushText("\r");  // every call
  qxto::OpenReplayFile(prog);
  Check(!prog.pf.dos->IsOpen(4));
  Check(e.StationLine[scratch] == basic::Fixed("SCRATCH", 80));
}

// The first letter sorts the lines: "MK0ABC" goes to the traffic list as "K0ABC" and an 'O' line
// to the outgoing queue, both without the letter. Lines of one or two characters, and those that
// find their list full at 40, fall through to the log with their letter kept.
void Telemetry(qxto::Program& prog, const std::vector<std::string>& lines, unsigned opt) {
  auto& e = prog.eng;
  int traffic = 0;
  for (const auto& l : lines) {
    if (l.size() > 2 && l[0] == 'M' && traffic < 40) {
      prog.map.TrafficList[static_cast<size_t>(++traffic)] = basic::Fixed(l.substr(1), 80);
    } else if (l.size() > 2 && l[0] == 'O' && e.OutgoingCount < 40) {
      e.OutgoingQueue[static_cast<size_t>(++e.OutgoingCount)] = l.substr(1);
    } else if (e.LogCount < prog.edition.ListCapacity) {
      e.LogBuffer[static_cast<size_t>(++e.LogCount)] = basic::Fixed(l, 80);
    }
  }
  qxto::TelemetryPage(prog, (opt & 8) ? qxto::kTelemetrySatellite : qxto::kTelemetryOpen);
  // The satellite page is drawn whatever the option was, on top of the state the first call left.
  qxto::TelemetryPage(prog, qxto::kTelemetrySatellite);
  for (const auto& t : prog.con.TelemetryTemplate) Check(t.empty() || t.size() >= 58);
  for (const auto& l : lines) {
    // The start is never past the end of the line: 3 for a line of 10 characters, 6 for one of 6.
    // Four calls ask for more fields than a short line has.
    int position = static_cast<int>(l.size() % 7);
    for (int i = 0; i < 4; ++i) qxto::NextCommaField(l, position);
  }
}

void Radiogram(qxto::Program& prog, const std::vector<std::string>& lines) {
  auto& e = prog.eng;
  for (const auto& l : lines) {
    if (e.ReadCount < 40) e.ReadList[static_cast<size_t>(++e.ReadCount)] = l;
    if (e.BltnCount < 40) e.BltnList[static_cast<size_t>(++e.BltnCount)] = basic::Fixed(l, 86);
  }
  qxto::ShowRadiogram(prog, 0, static_cast<int>(e.ReadCount));
  // This asks for an entry five past the last one filled: with 3 bulletins, number 8.
  qxto::ShowRadiogram(prog, 1, static_cast<int>(e.BltnCount) + 5);
  Check(e.PageCode == "NTS");
}

void Sort(qxto::Program& prog, const std::vector<std::string>& lines, unsigned opt) {
  auto& e = prog.eng;
  // One less than StationCapacity, so the scratch row never becomes one of the sorted rows.
  const int capacity = static_cast<int>(prog.edition.StationCapacity) - 1;
  for (const auto& l : lines) {
    if (e.StationCount >= capacity) break;
    e.StationLine[static_cast<size_t>(++e.StationCount)] = basic::Fixed(l, 80);
  }
  // lines[0] exists because the caller turns away inputs under two bytes, which leaves at least
  // one byte of text and so one line.
  for (int i = 1; i <= e.StatusCount; ++i) e.StatusList[static_cast<size_t>(i)] = basic::Fixed(lines[0], 80);
  const int count = static_cast<int>(e.StationCount);
  // The hook sits on the last row, and its text is kept, because the sort may move that row:
  // HookedStation must then point to where the same text went.
  e.HookedStation = static_cast<float>(count);
  const std::string hooked = e.StationLine[static_cast<size_t>(count)];
  // Sorting the copies takes the order out of the comparison while still counting duplicates, so a
  // row lost or doubled by the sort shows up.
  auto rows = [&] {
    std::vector<std::string> v;
    for (int i = 1; i <= count; ++i) v.push_back(e.StationLine[static_cast<size_t>(i)]);
    std::sort(v.begin(), v.end());
    return v;
  };
  const std::vector<std::string> before = rows();
  qxto::SortByTime(prog, (opt & 8) ? qxto::kSortByHeight : qxto::kSortByTime);
  Check(before == rows());  // every row kept
  if (count >= 1) Check(e.StationLine[static_cast<size_t>(e.HookedStation)] == hooked);
  // Only the sort by time promises this order. The stamp is the seven characters from column 12,
  // such as "251200z", and equal times may follow each other.
  if (!(opt & 8))
    for (int i = 2; i <= count; ++i)
      Check(qxto::StampMinutes(prog, basic::Mid(e.StationLine[static_cast<size_t>(i - 1)], 12, 7)) <=
            qxto::StampMinutes(prog, basic::Mid(e.StationLine[static_cast<size_t>(i)], 12, 7)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = fuzzsupport::ScratchDir("tools");
  if (size < 2 || size > 8192) return 0;
  fs::create_directories(dir / "QXTO" / "HSTS");
  // Bits 0 and 1 choose the tool, bit 2 the edition and bit 3 the tool's own option: 13 is the
  // telemetry page in the large edition, satellite view first.
  const unsigned opt = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  pc::Platform pf(fuzzsupport::HeadlessSettings(dir));
  qxto::Program prog(pf, (opt & 4) ? qxto::LargeEdition() : qxto::StandardEdition());
  fuzzsupport::StartProgram(prog);
  qxto::SetupScreen(prog);
  std::string pageClass;
  qxto::SetRowGeometry(prog, pageClass);
  auto& e = prog.eng;
  e.MapCenterLat = 38.9f;
  e.MapCenterLon = 94.6f;
  e.MapRange = 64;
  e.StatusCount = 2;
  const std::vector<std::string> lines = Lines(text);
  switch (opt & 3) {
    case 0: Replay(prog, dir, text, (opt & 8) != 0); break;
    case 1: Telemetry(prog, lines, opt); break;
    case 2: Radiogram(prog, lines); break;
    default: Sort(prog, lines, opt); break;
  }
  // prog is destroyed before pf, being declared after it, so the trap handler is taken out while
  // both still exist.
  pf.trap.Install(nullptr);
  return 0;
}
