// The receive path's speed: the demo traffic, repeated to 100,000 monitored
// lines, through the line reader's steps (raw-line ring, DoRcvPkt, the
// station update) on the headless platform.
//
// One run covers: the prompt row drawn (display 0) or the display dozing
// (1); a station table filled to 50 rows, to QXTOdos's and QXTOmax's
// capacities and to a test table of 2,001 rows; senders the table holds
// (the demo's own) or a new sender on every line, so that every line
// overwrites the oldest row. Reported: lines per second, nanoseconds and
// heap allocations per line, and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "basic/basic.h"
#include "engine/program.h"
#include "engine/receive.h"
#include "engine/stations.h"
#include "engine/statusline.h"
#include "engine/tncrx.h"
#include "tests/support/allocation_count.h"  // every heap allocation counted

namespace fs = std::filesystem;


namespace {

struct Line {
  std::string text;
  double delay;  // seconds before the next line
};

std::vector<Line> DemoTraffic() {
  std::vector<Line> lines;
  std::ifstream in(std::string(QXTO_SOURCE_DIR) + "/data/DEMO/traffic.txt");
  std::string l;
  double delay = 1;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.rfind("#delay", 0) == 0) {
      delay = basic::Val(l.substr(6));
      if (!lines.empty()) lines.back().delay = delay;
      continue;
    }
    if (l.empty() || l[0] == '#') continue;
    for (size_t p; (p = l.find("%MYCALL%")) != std::string::npos;) l.replace(p, 8, "N0OWN    ");
    lines.push_back({l, delay});
  }
  return lines;
}

// A call no demo station has: "Q" and five base-36 digits.
std::string MadeUpCall(long n) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string c = "Q00000";
  for (int i = 5; i >= 1; --i, n /= 36) c[static_cast<size_t>(i)] = kDigits[n % 36];
  return c;
}

// The lines of a run: the demo traffic repeated; with new senders each
// line's sender is a call never heard before.
std::vector<Line> RunLines(bool newSenders) {
  const std::vector<Line> demo = DemoTraffic();
  std::vector<Line> lines;
  while (!demo.empty() && lines.size() < 100000) lines.insert(lines.end(), demo.begin(), demo.end());
  if (newSenders) {
    long n = 0;
    for (Line& l : lines) {
      const size_t gt = l.text.find('>');
      if (gt != std::string::npos && gt >= 3) l.text.replace(0, gt, MadeUpCall(n++));
    }
  }
  return lines;
}

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

qxto::Edition TableEdition(int rows) {
  if (rows == 270) return qxto::LargeEdition();
  qxto::Edition ed = qxto::StandardEdition();
  ed.StationCapacity = static_cast<basic::Single>(rows + 1);  // rows 1..capacity - 1 hold stations
  return ed;
}

// A table filled to its last row: made-up stations first, then the demo's
// own senders, so that they are known when the traffic starts.
void FillTable(qxto::Program& prog, const std::vector<Line>& demo) {
  auto& e = prog.eng;
  const int rows = static_cast<int>(prog.edition.StationCapacity) - 1;
  std::vector<std::string> senders;
  for (const Line& l : demo) {
    const std::string call = basic::Fixed(l.text.substr(0, l.text.find('>')), 9);
    bool have = false;
    for (const std::string& s : senders) have = have || s == call;
    if (!have) senders.push_back(call);
  }
  const int madeUp = std::max(0, rows - static_cast<int>(senders.size()));
  for (int i = 0; i < rows; ++i) {
    const std::string call = i < madeUp ? basic::Fixed(MadeUpCall(1000000 + i), 9)
                                        : senders[static_cast<size_t>(i - madeUp) % senders.size()];
    qxto::FindStation(prog, call);
    if (e.CurrentStation < 0) qxto::AddStation(prog, call);
    const auto r = static_cast<size_t>(e.CurrentStation);
    e.StationLine.SetMid(r, 19, "3903.00N/09435.00W-");
  }
}

void BM_Receive(benchmark::State& state) {
  const bool dozing = state.range(0) != 0;
  const int rows = static_cast<int>(state.range(1));
  const bool newSenders = state.range(2) != 0;
  const std::vector<Line> demo = DemoTraffic();
  if (demo.empty()) {
    state.SkipWithError("data/DEMO/traffic.txt has no lines");
    return;
  }
  const std::vector<Line> lines = RunLines(newSenders);

  const fs::path dir = fs::temp_directory_path() / ("qxto-bench-rx-" + std::to_string(::getpid()));
  fs::create_directories(dir / "QXTO");
  pc::PlatformSettings s;
  s.headless = true;
  s.virtualClock = true;
  s.driveRoot = dir.string();
  s.programDir = (dir / "QXTO").string();
  int64_t handled = 0;
  long long allocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pc::Platform pf(s);
    auto prog = std::make_unique<qxto::Program>(pf, TableEdition(rows));
    qxto::AllocateTables(*prog);
    // The operator's screen: 43 rows, the prompt row and its box at the foot.
    qxto::SetupScreen(*prog);
    std::string pageClass;
    qxto::SetRowGeometry(*prog, pageClass);
    auto& e = prog->eng;
    e.MYCALL = "N0OWN";
    e.StationLine[0] = qxto::NewStationLine("N0OWN    ", e.UtcStamp);
    e.PageCode = " MP";
    e.DisplaySuppressed = -1;
    qxto::ClockTick(*prog);
    FillTable(*prog, demo);
    // The prompt row shows every packet and its decision, as on the
    // operator's screen; or the display dozes and only the decoding counts.
    e.DisplaySuppressed = dozing ? -1 : 0;
    std::string line;
    line.reserve(512);
    const long long before = allocationcount::Now();
    // The housekeeping tick runs on the wall clock, as in the program.
    auto nextTick = std::chrono::steady_clock::now();
    state.ResumeTiming();
    for (const Line& l : lines) {
      line.assign(l.text);
      qxto::ClearLineFlags(*prog);
      qxto::TakeTncLine(*prog, line);
      pf.clock->Sleep(l.delay);
      if (std::chrono::steady_clock::now() >= nextTick) {
        qxto::ClockTick(*prog);
        nextTick += std::chrono::milliseconds(4500);
      }
    }
    allocated += allocationcount::Now() - before;
    handled += static_cast<int64_t>(lines.size());
    benchmark::DoNotOptimize(e.StationCount);
    state.PauseTiming();
    prog.reset();
    state.ResumeTiming();
  }
  fs::remove_all(dir);
  state.SetItemsProcessed(handled);
  state.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(handled), benchmark::Counter::kIsRate);
  state.counters["ns_per_line"] = benchmark::Counter(static_cast<double>(handled) * 1e-9,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_line"] = handled ? static_cast<double>(allocated) / static_cast<double>(handled) : 0;
  state.counters["peak_rss_kB"] = static_cast<double>(PeakRssKb());
}

}  // namespace

BENCHMARK(BM_Receive)
    ->ArgNames({"dozing", "rows", "new"})
    ->ArgsProduct({{0, 1}, {50, 100, 270, 2001}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
