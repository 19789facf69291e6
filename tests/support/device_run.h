// The whole program headless on the virtual clock with the shipped data,
// the demo configuration (some lines changed), the simulated TNC on COM1
// and a simulated device on COM2; the test runs the main loop for a while,
// calls console routines between passes as the key dispatcher would, and
// looks at what went on the air and on the screen. Link simtnc_core and the
// device's core library.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/program.h"
#include "tests/support/simdevice_port.h"
#include "tests/support/simtnc_port.h"
#include "tests/support/testsupport.h"

namespace testsupport {

// COM1: the simulated TNC. Keeps each packet sent with its time, and hands
// the program lines heard off the air at their times. A DF unit may share
// the port: while its DTR is low (the port's DSR) it has the line, and
// what the TNC says waits until it lets go.
class RunTnc final : public SimTncPort {
 public:
  explicit RunTnc(pc::VirtualClock& clock) : SimTncPort(clock, simtnc::Options{}) {}
  int Write(std::string_view bytes) override {
    SimTncPort::Write(bytes);
    while (sent.size() < tnc_.Transmitted().size()) sent.push_back({clock_.Elapsed(), tnc_.Transmitted()[sent.size()]});
    return 0;
  }
  // A line in TAPR form heard at a time (seconds of the run).
  void HearAt(double at, std::string line) { heard_.push_back({at, std::move(line)}); }
  void ShareWith(simdevice::Device* unit) { unit_ = unit; }
  pc::ModemStatus GetModemStatus() override { return {true, !Holding(), false, true}; }

  struct Packet {
    double at;
    std::string line;
  };
  std::vector<Packet> sent;

 private:
  bool Holding() { return unit_ && !unit_->Dtr(clock_.Elapsed()); }
  void Answer(std::string text) override {
    if (Holding()) held_ += text;
    else out_ += text;
  }
  void Pump() override {
    if (!held_.empty() && !Holding()) {
      out_ += held_;
      held_.clear();
    }
    SimTncPort::Pump();
    while (next_ < heard_.size() && clock_.Elapsed() >= heard_[next_].at) Answer(tnc_.Heard(heard_[next_++].line));
    if (unit_) out_ += unit_->Poll(clock_.Elapsed());
  }
  std::vector<Packet> heard_;
  size_t next_ = 0;
  simdevice::Device* unit_ = nullptr;
  std::string held_;
};

// The shipped configuration file with the given lines (numbered from 1)
// replaced.
inline std::string DemoConfig(const std::map<int, std::string>& changes) {
  // The device runs were written for the demo at range 64 in the zone UTC-6
  // (the demo now starts at 16 in the machine's zone).
  std::map<int, std::string> lines{{7, "38.9,94.6,64"}, {20, "-6,0,-1"}};
  for (const auto& [n, text] : changes) lines[n] = text;
  std::ifstream f(std::filesystem::path(QXTO_SOURCE_DIR) / "data" / "CFIG860.QXT", std::ios::binary);
  std::stringstream all;
  all << f.rdbuf();
  std::string text = all.str(), out, line;
  std::istringstream in(text);
  int n = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++n;
    auto it = lines.find(n);
    out += (it != lines.end() ? it->second : line) + "\r\n";
  }
  return out;
}

struct DeviceRun {
  DeviceRun(const std::map<int, std::string>& config, simdevice::Device& device)
      : hp([](pc::PlatformSettings& s) { s.startTime = "2026-12-25 12:00:00"; }) {
    hp.CopyIntoProgramDir(std::filesystem::path(QXTO_SOURCE_DIR) / "data");
    WriteHostFile(hp.RootPath("CFIG860.QXT"), DemoConfig(config));
    auto t = std::make_unique<RunTnc>(hp.Clock());
    tnc = t.get();
    hp.pf->com[1] = std::move(t);
    hp.pf->dos->AttachPort(1, hp.pf->com[1].get());
    auto d = std::make_unique<SimDevicePort>(hp.Clock(), device);
    port = d.get();
    hp.pf->com[2] = std::move(d);
    hp.pf->dos->AttachPort(2, hp.pf->com[2].get());
    prog = std::make_unique<qxto::Program>(*hp.pf, qxto::StandardEdition());
    hp.pf->trap.Install([p = prog.get()](int e) { return qxto::ErrorTrap(*p, e); });
    qxto::Startup(*prog, "");
  }
  ~DeviceRun() { hp.pf->trap.Install({}); }

  // Main-loop passes until the run's clock reaches `seconds`; the texts the
  // top status field showed are kept.
  void RunUntil(double seconds) {
    while (hp.Clock().Elapsed() < seconds) {
      try {
        qxto::MainLoopPass(*prog);
      } catch (const pc::RestartMainLoop&) {
      }
      topTexts.insert(hp.pf->screen.TextAt(1, 12, 43));
    }
  }
  // Keys for the next prompts ("\r" is Enter).
  void Keys(const std::string& text) { hp.pf->input.PushText(text); }
  qxto::Engine& e() { return prog->eng; }
  // Pixels of a colour inside a box (inclusive).
  int Count(int x0, int y0, int x1, int y1, int colour) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += hp.pf->screen.Point(x, y) == colour;
    return n;
  }
  // The information fields of the packets sent so far that hold `text`.
  std::vector<RunTnc::Packet> SentWith(const std::string& text) const {
    std::vector<RunTnc::Packet> r;
    for (const auto& p : tnc->sent)
      if (p.line.find(text) != std::string::npos) r.push_back(p);
    return r;
  }

  HeadlessPlatform hp;
  RunTnc* tnc = nullptr;
  SimDevicePort* port = nullptr;
  std::unique_ptr<qxto::Program> prog;
  std::set<std::string> topTexts;
};

}  // namespace testsupport
