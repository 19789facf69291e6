// The whole program fed monitored lines on the real clock, as a fast TNC
// would give them: QXTOdos on a scratch copy of the shipped program
// directory, headless, its COM1 a pseudo-terminal or a TCP connection, the
// simulated TNC on the far side answering its set-up and sending the demo
// traffic at a rising rate. Each rate runs for two seconds; it is clean
// when every line sent was taken by the line reader within a quarter of a second of
// the last. The figures are the highest clean rates ("pty_lines_per_s",
// "tcp_lines_per_s"); the lines taken at each rate go to standard error.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/program.h"
#include "engine/tncrx.h"
#include "platform/platform.h"
#include "tnc.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kStepSeconds = 2, kGraceSeconds = 0.25;
constexpr int kRates[] = {100, 200, 500, 1000, 2000, 5000, 10000, 15000, 20000, 30000, 50000, 100000};

// The far end of COM1: a descriptor the simulated TNC talks through.
struct Far {
  int fd = -1;
  simtnc::Tnc tnc{simtnc::Options{}};
  std::string out;  // what waits to be written

  // Answers what the program wrote and writes what waits; false when the
  // kernel took nothing (the program's side is full).
  void Pump() {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      out += tnc.Receive(std::string_view(buf, static_cast<size_t>(n)), 0);
    }
    while (!out.empty()) {
      const ssize_t n = ::write(fd, out.data(), out.size());
      if (n <= 0) break;
      out.erase(0, static_cast<size_t>(n));
    }
  }
};

struct Rig {
  fs::path dir;
  // Lines of the feed the line reader took (each ends in its number, one
  // more than the one before), the number of the last, and the gaps seen
  // (a line missing; the program's own packets echoed may end in a number
  // too, and are passed over).
  std::atomic<long> taken{0}, lastSeq{0}, gaps{0};
  std::atomic<bool> ready{false}, stop{false};

  Rig() {
    dir = fs::temp_directory_path() / ("qxto-feed-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(QXTO_SOURCE_DIR) / "data", dir, fs::copy_options::recursive);
    Quiet(dir / "CFIG860.QXT");
  }

  // Quiet mode (line 21 of the configuration): the alert tones of new
  // stations are played in the time of the line that brought them, which
  // is the tones' cost, not the line reader's.
  static void Quiet(const fs::path& config) {
    std::ifstream in(config, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    for (int line = 1; line < 21 && at != std::string::npos; ++line) at = text.find('\n', at) + 1;
    if (at == std::string::npos || at == 0) return;
    text.replace(at, text.find('\r', at) - at, "-1,0");
    std::ofstream(config, std::ios::binary) << text;
  }
  ~Rig() { fs::remove_all(dir); }

  // The program's own thread: start-up, then main-loop passes, counting the
  // lines the line reader takes.
  void Run(const std::string& com1) {
    pc::PlatformSettings s;
    s.headless = true;
    s.realClock = true;
    s.driveRoot = s.programDir = dir.string();
    s.com[1] = com1;
    pc::Platform pf(s);
    qxto::Program prog(pf, qxto::StandardEdition());
    try {
      qxto::Startup(prog, "");
      // Transmit off (the operator's XMT switch): the own reports wait for
      // the TNC's pacing, which is not the line reader's speed.
      prog.eng.XmtOn = 0;
      ready = true;
      while (!stop) {
        try {
          qxto::MainLoopPass(prog);
        } catch (const pc::RestartMainLoop&) {
        }
        // A pass takes one line at most: the newest of the raw-line ring.
        if (prog.eng.ChannelPacketCount > 0) {
          prog.eng.ChannelPacketCount = 0;
          const auto& ring = prog.eng.RawLineRing;
          const int newest = (prog.eng.RawLineIndex + qxto::kRawLineSlots - 1) % qxto::kRawLineSlots;
          const std::string line = static_cast<size_t>(newest) < ring.size() ? ring[static_cast<size_t>(newest)] : "";
          const size_t blank = line.rfind(' ');
          const long n = blank == std::string::npos ? 0 : std::atol(line.c_str() + blank + 1);
          if (n == lastSeq + 1) {
            ++taken;
            lastSeq = n;
          } else if (n > lastSeq + 1 && n < lastSeq + 1000000) {
            ++gaps;
            ++taken;
            lastSeq = n;
          }
        }
      }
    } catch (const pc::EndProgram&) {
    }
    ready = true;
  }
};

std::vector<std::string> Traffic() {
  std::vector<simtnc::ReplayLine> replay;
  std::string error;
  simtnc::LoadReplay(std::string(QXTO_SOURCE_DIR) + "/data/DEMO/traffic.txt", 1, replay, error);
  std::vector<std::string> lines;
  for (const auto& r : replay) lines.push_back(r.line);
  return lines;
}

// Feeds the rates in turn; returns the highest clean one.
int FeedRates(Far& far, Rig& rig, const std::string& name) {
  const std::vector<std::string> traffic = Traffic();
  // The set-up dialogue goes by first.
  auto until = Clock::now() + std::chrono::seconds(60);
  for (bool started = false; Clock::now() < until;) {
    if (!started && rig.ready) {
      started = true;
      until = Clock::now() + std::chrono::seconds(2);
    }
    far.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  int best = 0;
  size_t next = 0;
  long seq = 0;
  for (const int rate : kRates) {
    const long before = rig.taken, gapsBefore = rig.gaps;
    const auto t0 = Clock::now();
    long sent = 0;
    const long lines = static_cast<long>(rate * kStepSeconds);
    while (sent < lines) {
      const double due = std::chrono::duration<double>(Clock::now() - t0).count() * rate;
      while (sent < lines && sent <= due) {
        // Each line its own, so none is a duplicate of one heard before.
        std::string line = traffic[next++ % traffic.size()] + " " + std::to_string(++seq);
        std::string heard = far.tnc.Heard(line);
        far.out += heard.empty() ? line + "\r" : heard;
        ++sent;
      }
      far.Pump();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // The pass that took the last line sleeps after it until more comes:
    // a line of no number ends that sleep, so the count is seen at once.
    far.out += "cmd:\r\n";
    far.Pump();
    const auto end = Clock::now() + std::chrono::duration<double>(kGraceSeconds);
    while (Clock::now() < end && (rig.taken - before < sent || rig.lastSeq != seq)) {
      far.Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const long got = rig.taken - before;
    const bool clean = got == sent && rig.lastSeq == seq && rig.gaps == gapsBefore;
    std::fprintf(stderr, "%s: %6d lines/s: %ld of %ld taken%s\n", name.c_str(), rate, got, sent,
                 clean ? "" : ", not all");
    if (!clean) break;
    best = rate;
    for (auto settle = Clock::now() + std::chrono::milliseconds(200); Clock::now() < settle;) far.Pump();
  }
  return best;
}

void BM_FeedPseudoTerminal(benchmark::State& state) {
  for (auto _ : state) {
    Rig rig;
    const std::string link = (rig.dir / "tnc").string();
    std::thread program([&] { rig.Run("pty:" + link); });
    Far far;
    for (int i = 0; i < 2000 && far.fd < 0; ++i) {
      far.fd = ::open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
      if (far.fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (far.fd < 0) {
      rig.stop = true;
      program.join();
      state.SkipWithError("the program made no pseudo-terminal");
      return;
    }
    termios t{};
    ::tcgetattr(far.fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(far.fd, TCSANOW, &t);
    state.counters["pty_lines_per_s"] = FeedRates(far, rig, "pty");
    rig.stop = true;
    program.join();
    ::close(far.fd);
  }
}
BENCHMARK(BM_FeedPseudoTerminal)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_FeedTcp(benchmark::State& state) {
  for (auto _ : state) {
    Rig rig;
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
      state.SkipWithError("no loopback port");
      return;
    }
    std::thread program([&] { rig.Run("tcp:127.0.0.1:" + std::to_string(ntohs(a.sin_port))); });
    Far far;
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, 20000) > 0) far.fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    ::close(listener);
    if (far.fd < 0) {
      rig.stop = true;
      program.join();
      state.SkipWithError("the program did not connect");
      return;
    }
    state.counters["tcp_lines_per_s"] = FeedRates(far, rig, "tcp");
    rig.stop = true;
    program.join();
    ::close(far.fd);
  }
}
BENCHMARK(BM_FeedTcp)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
