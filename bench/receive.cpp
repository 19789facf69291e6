// The receive path's speed: the demo traffic, repeated to at least 100,000
// monitored lines, through DoRcvPkt and the station update on the headless
// platform, as the line reader hands them on. Reports lines per second and
// the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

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

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_ReceiveDemoTraffic(benchmark::State& state) {
  const std::vector<Line> demo = DemoTraffic();
  if (demo.empty()) {
    state.SkipWithError("data/DEMO/traffic.txt has no lines");
    return;
  }
  std::vector<Line> lines;
  while (lines.size() < 100000) lines.insert(lines.end(), demo.begin(), demo.end());

  const fs::path dir = fs::temp_directory_path() / ("qxto-bench-rx-" + std::to_string(::getpid()));
  fs::create_directories(dir / "QXTO");
  pc::PlatformSettings s;
  s.headless = true;
  s.virtualClock = true;
  s.driveRoot = dir.string();
  s.programDir = (dir / "QXTO").string();
  int64_t handled = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pc::Platform pf(s);
    auto prog = std::make_unique<qxto::Program>(pf, qxto::StandardEdition());
    qxto::AllocateTables(*prog);
    auto& e = prog->eng;
    e.MYCALL = "N0OWN";
    e.StationLine[0] = qxto::NewStationLine("N0OWN    ", e.UtcStamp);
    e.PageCode = " MP";
    // Argument 0: the prompt row shows every packet and its decision, as on
    // the operator's screen; 1: the display dozes, the decoding alone.
    e.DisplaySuppressed = state.range(0) ? -1 : 0;
    qxto::ClockTick(*prog);
    double nextTick = 0, now = 0;
    state.ResumeTiming();
    for (const Line& l : lines) {
      std::string line = l.text;
      e.NewStationFlag = e.StationReady = e.StatusPending = e.OwnFixPending = 0;
      qxto::DoRcvPkt(*prog, line);
      e.DecodedRow = e.CurrentStation;
      if (e.DecodedRow > -1 && basic::IsSet(e.StationReady)) {
        e.CurrentStation = e.DecodedRow;
        e.WorkLine = basic::Fixed(e.DecodedLine, 80);
        qxto::UpdateStation(*prog);
      }
      pf.clock->Sleep(l.delay);
      now += l.delay;
      if (now > nextTick) {  // the housekeeping tick's clock texts
        qxto::ClockTick(*prog);
        nextTick = now + 4.5;
      }
    }
    handled += static_cast<int64_t>(lines.size());
    benchmark::DoNotOptimize(e.StationCount);
    state.PauseTiming();
    prog.reset();
    state.ResumeTiming();
  }
  fs::remove_all(dir);
  state.SetItemsProcessed(handled);
  state.counters["lines_per_second"] = benchmark::Counter(static_cast<double>(handled), benchmark::Counter::kIsRate);
  state.counters["peak_rss_kB"] = static_cast<double>(PeakRssKb());
  state.counters["lines_per_pass"] = static_cast<double>(lines.size());
}

}  // namespace

BENCHMARK(BM_ReceiveDemoTraffic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
