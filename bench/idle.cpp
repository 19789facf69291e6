// The processor time a waiting program takes: a main loop with nothing to
// do, on the real clock, as the operator's station idles most of the day.
// The figure is the "cpu_percent" counter (of one core); it should stay
// well under 1.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <filesystem>
#include <unistd.h>

#include "engine/program.h"
#include "platform/platform.h"

namespace {

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

pc::PlatformSettings IdleSettings() {
  pc::PlatformSettings s;
  s.headless = true;  // no window in the way of the figure
  s.realClock = true;
  return s;
}

// The main loop's shape: poll the keys and the serial port, look at the
// timer, give up the slice.
void BM_IdleMainLoop(benchmark::State& state) {
  pc::Platform pf(IdleSettings());
  const double seconds = 2.0;
  for (auto _ : state) {
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = CpuSeconds();
    long passes = 0;
    while (std::chrono::steady_clock::now() - wall0 < std::chrono::duration<double>(seconds)) {
      benchmark::DoNotOptimize(pf.input.Inkey());
      benchmark::DoNotOptimize(pf.com[1]->Waiting());
      benchmark::DoNotOptimize(pf.clock->Timer());
      pf.Idle();
      ++passes;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpu0) / wall;
    state.counters["passes_per_s"] = static_cast<double>(passes) / wall;
  }
}
BENCHMARK(BM_IdleMainLoop)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 30-second style key wait (menus), cut to two seconds.
void BM_IdleKeyWait(benchmark::State& state) {
  pc::Platform pf(IdleSettings());
  for (auto _ : state) {
    const double cpu0 = CpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    const double start = pf.clock->Timer();
    while (pf.input.Inkey().empty()) {
      double t = pf.clock->Timer() - start;
      if (t < 0) t += 86400;
      if (t > 2) break;
      pf.Idle();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpu0) / wall;
  }
}
BENCHMARK(BM_IdleKeyWait)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The station program itself, left alone on the real clock: whatever it
// waits in (its main loop, or a prompt of the first start), it sleeps until
// input or its own next timer. Runs on a scratch copy of the shipped program
// directory; the figure is taken after the start-up has settled (2 s), over
// QXTO_IDLE_SECONDS (default 5). The window run needs a display (Xvfb).
double IdleSeconds() {
  const char* v = std::getenv("QXTO_IDLE_SECONDS");
  const double s = v ? std::atof(v) : 0;
  return s > 0 ? s : 5;
}

void IdleProgram(benchmark::State& state, bool window) {
  namespace fs = std::filesystem;
  if (window && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("qxto-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path data = fs::path(QXTO_SOURCE_DIR) / "data";
  if (fs::is_directory(data)) fs::copy(data, dir, fs::copy_options::recursive);
  const double settle = 2, measure = IdleSeconds();
  for (auto _ : state) {
    pc::PlatformSettings s = IdleSettings();
    s.headless = !window;
    s.driveRoot = s.programDir = dir.string();
    s.runSeconds = settle + measure;
    pc::Platform pf(s);
    double cpu0 = 0;
    std::chrono::steady_clock::time_point wall0;
    std::thread watch([&] {
      std::this_thread::sleep_for(std::chrono::duration<double>(settle));
      cpu0 = CpuSeconds();
      wall0 = std::chrono::steady_clock::now();
    });
    try {
      qxto::RunMainProgram(pf, qxto::StandardEdition(), "");
    } catch (const pc::EndProgram&) {
    }
    watch.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpu0) / wall;
    state.counters["seconds"] = wall;
  }
  fs::remove_all(dir);
}

void BM_IdleQxtodos(benchmark::State& state) { IdleProgram(state, false); }
BENCHMARK(BM_IdleQxtodos)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleQxtodosWindow(benchmark::State& state) { IdleProgram(state, true); }
BENCHMARK(BM_IdleQxtodosWindow)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
