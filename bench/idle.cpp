// The processor time a waiting program takes: a main loop with nothing to
// do, on the real clock, as the operator's station idles most of the day.
// The figure is the "cpu_percent" counter (of one core); it should stay
// well under 1.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>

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

}  // namespace
