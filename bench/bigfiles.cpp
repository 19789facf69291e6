// Files read at start or on demand are read as streams: a 100 MB map (in a
// slot of 3000 points), a 100 MB map list, a 100 MB TNC command file and a
// 100 MB state file, each made in a scratch folder, must not raise the
// process's peak memory by more than a few megabytes. The counters give
// the peak resident memory before and after each read.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/ports.h"
#include "engine/program.h"
#include "engine/statefile.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/mapslots.h"

namespace {

constexpr size_t kFileBytes = 100u << 20;

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// A scratch program directory with the shipped files and one big file.
struct Scratch {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qxto-bigfiles-" + std::to_string(getpid()));
  std::unique_ptr<pc::Platform> pf;
  std::unique_ptr<qxto::Program> prog;
  Scratch() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy(std::string(QXTO_SOURCE_DIR) + "/data", dir, std::filesystem::copy_options::recursive);
    pc::PlatformSettings s;
    s.headless = true;
    s.virtualClock = true;
    s.driveRoot = s.programDir = dir.string();
    pf = std::make_unique<pc::Platform>(s);
    prog = std::make_unique<qxto::Program>(*pf, qxto::StandardEdition());
    qxto::AllocateTables(*prog);
    qxto::SetupScreen(*prog);
    std::string pageClass;
    qxto::SetRowGeometry(*prog, pageClass);
    auto& e = prog->eng;
    e.MapListExt = "QXT";
    e.MapCenterLat = 38.9f;
    e.MapCenterLon = 94.6f;
    e.MapRange = 64;
  }
  ~Scratch() {
    prog.reset();
    pf.reset();
    std::filesystem::remove_all(dir);
  }
  // Writes `head`, then `line` again and again up to 100 MB.
  void Big(const std::string& name, const std::string& head, const std::string& line) {
    std::ofstream f(dir / name, std::ios::binary);
    f << head;
    std::string block;
    while (block.size() < (1u << 20)) block += line;
    for (size_t n = head.size(); n < kFileBytes; n += block.size()) f << block;
  }
};

void Report(benchmark::State& state, long before) {
  state.counters["peak_rss_before_kB"] = static_cast<double>(before);
  state.counters["peak_rss_after_kB"] = static_cast<double>(PeakRssKb());
  state.counters["growth_kB"] = static_cast<double>(PeakRssKb() - before);
}

void BM_HundredMegabyteMapIntoASlot(benchmark::State& state) {
  Scratch s;
  s.Big("MAPS/BIG.MAP",
        " 39 ,a\r\n 95 ,b\r\n 100 ,c\r\n 38.5 ,d\r\n 94.5 ,e\r\n 30 ,f\r\n 1 ,g\r\nASCII\r\n0,0\r\n12,road\r\n",
        "10,7\r\n20,35\r\n");
  s.pf->dos->Kill("MAPLISTS\\MAPLIST.QXT");
  std::ofstream(s.dir / "MAPLISTS/MAPLIST.QXT") << " 38.9 ,x\r\n 94.6 ,x\r\n 64 ,x\r\n 0 ,x\r\n* BEGIN *\r\nBIG.MAP,39,94,80,big\r\n";
  qxto::LoadMapList(*s.prog);
  const long before = PeakRssKb();
  for (auto _ : state) {
    s.prog->map.CurrentMapIndex = 1;
    s.prog->map.NextSlot = 0;
    qxto::LoadMapSlot(*s.prog);
  }
  state.counters["points"] = s.prog->map.MapSlotPoints[0];
  Report(state, before);
}
BENCHMARK(BM_HundredMegabyteMapIntoASlot)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HundredMegabyteMapList(benchmark::State& state) {
  Scratch s;
  s.Big("MAPLISTS/MAPLIST.QXT", " 38.9 ,x\r\n 94.6 ,x\r\n 64 ,x\r\n 0 ,x\r\n* BEGIN *\r\n",
        "*UNUSED.MAP,39,94,80,a map line that is not used\r\n");
  const long before = PeakRssKb();
  for (auto _ : state) qxto::LoadMapList(*s.prog);
  Report(state, before);
}
BENCHMARK(BM_HundredMegabyteMapList)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HundredMegabyteTncCommandFile(benchmark::State& state) {
  Scratch s;
  s.Big("SYSTEM/INITTAPR.TNC", "", "* a comment line that is not sent to the TNC\r\n");
  s.prog->eng.TncPortOn = 0;  // nothing goes out: the reading is measured
  const long before = PeakRssKb();
  for (auto _ : state) qxto::InitTnc(*s.prog, 1);
  Report(state, before);
}
BENCHMARK(BM_HundredMegabyteTncCommandFile)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HundredMegabyteStateFile(benchmark::State& state) {
  Scratch s;
  s.Big("BAKS/BIG.BK", "", "q,a line of a kind no load keeps\r\n");
  const long before = PeakRssKb();
  for (auto _ : state) {
    s.prog->eng.FileName = "BIG.BK";
    qxto::LoadStateFile(*s.prog);
  }
  Report(state, before);
}
BENCHMARK(BM_HundredMegabyteStateFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
