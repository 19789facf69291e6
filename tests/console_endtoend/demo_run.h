// The demo station run in-process on the virtual clock: the shipped data
// and configuration, COM1 the simulated TNC replaying the demo traffic
// (sped up), keys from a script. The run records the pages and the menu
// prompts it showed; the window test runs it in a real window as well.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/program.h"
#include "engine/stations.h"
#include "platform/presenter.h"
#include "tests/support/simtnc_port.h"
#include "tests/support/testsupport.h"
#include "tnc.h"

namespace demorun {

namespace fs = std::filesystem;

// The demo traffic heard off the air once the TNC is in converse mode,
// each pause shortened to `speed` of its length.
class DemoTnc final : public testsupport::SimTncPort {
 public:
  DemoTnc(pc::VirtualClock& clock, double speed) : SimTncPort(clock, Options()), speed_(speed) {
    std::string error;
    simtnc::LoadReplay((fs::path(QXTO_SOURCE_DIR) / "data" / "DEMO" / "traffic.txt").string(), 0.5, lines_, error);
  }
  size_t Heard() const { return next_; }
  size_t Lines() const { return lines_.size(); }

 private:
  static simtnc::Options Options() {
    simtnc::Options o;
    o.mycall = "N0CALL-9";
    return o;
  }
  void Pump() override {
    const double now = clock_.Elapsed();
    SimTncPort::Pump();
    if (!tnc_.Converse()) return;
    if (due_ < 0) due_ = now + 1;
    while (next_ < lines_.size() && now >= due_) {
      out_ += tnc_.Heard(lines_[next_].line);
      ++next_;
      if (next_ < lines_.size()) due_ += lines_[next_].delay * speed_;
    }
  }

  double speed_;
  std::vector<simtnc::ReplayLine> lines_;
  size_t next_ = 0;
  double due_ = -1;
};

// Keeps the prompt rows (the menu questions and the text prompts above
// them) the run showed, and hands the screen on to the presenter it wraps.
class PromptRecorder final : public pc::Presenter {
 public:
  explicit PromptRecorder(std::unique_ptr<pc::Presenter> inner) : inner_(std::move(inner)) {}
  void Pump(pc::Screen& screen, pc::Input& input) override {
    const int rows = screen.TextRows();
    for (int row : {rows, rows - 2}) {
      const std::string text = screen.TextRowOf(screen.VisiblePage(), row);
      if (seen.insert(text).second) prompts.push_back(text);
    }
    inner_->Pump(screen, input);
  }
  pc::Presenter* Inner() const { return inner_.get(); }
  std::vector<std::string> prompts;
  std::set<std::string> seen;

 private:
  std::unique_ptr<pc::Presenter> inner_;
};

// A station row as the backup keeps it: call and position (the case of
// the own station's hemisphere letter tells whether the operator is at
// the keyboard).
inline std::string CallAndPlace(const std::string& line) {
  return basic::UCase(basic::Left(line, 9) + basic::Mid(line, 19, 18));
}

// What a run showed and left.
struct Step {
  std::string page;
  float hooked, range;
};
struct Outcome {
  int exitCode = -1;
  std::set<std::string> pages;
  std::vector<std::string> prompts;
  std::vector<std::string> stations;  // CallAndPlace of rows 0..StationCount at the end
  std::string nearestCall;            // the station nearest the pointer at the click
  std::vector<Step> steps;            // after each key handled
};

struct DemoStation {
  // `window`: a real window on the virtual clock (the headless presenter
  // when no display opens); `mouse`: a mouse driver present; `speed`: the
  // share of the replay's pauses kept.
  explicit DemoStation(const fs::path& keys, bool window = false, bool mouse = true, double speed = 0.04)
      : hp([&](pc::PlatformSettings& s) {
          s.keyScript = "@" + keys.string();
          s.runSeconds = 900;  // a backstop: the script ends the run with FILE-Quit
          s.mouse = mouse;
          if (window) s.headless = false;
        }) {
    hp.CopyIntoProgramDir(fs::path(QXTO_SOURCE_DIR) / "data");
    // The demo's configuration, at the home view of range 64 the key script
    // was written for (the demo itself starts at 16).
    std::string cfg = testsupport::ReadHostFile(fs::path(QXTO_SOURCE_DIR) / "data" / "CFIG860.QXT");
    if (const auto at = cfg.find("\r\n38.9,94.6,16\r\n"); at != std::string::npos)
      cfg.replace(at, 16, "\r\n38.9,94.6,64\r\n");
    testsupport::WriteHostFile(hp.RootPath("CFIG860.QXT"), cfg);
    auto port = std::make_unique<DemoTnc>(hp.Clock(), speed);
    tnc = port.get();
    hp.pf->com[1] = std::move(port);
    hp.pf->dos->AttachPort(1, hp.pf->com[1].get());
    auto recorder = std::make_unique<PromptRecorder>(std::move(hp.pf->presenter));
    prompts = recorder.get();
    hp.pf->presenter = std::move(recorder);
    prog = std::make_unique<qxto::Program>(*hp.pf, qxto::StandardEdition());
  }

  const pc::KeyScript& script() const { return hp.pf->script; }
  pc::WindowPresenter* Window() const { return dynamic_cast<pc::WindowPresenter*>(prompts->Inner()); }

  // Start-up, then main-loop passes until the program ends; `afterKey`
  // runs after each pass that handled a key.
  Outcome Run(const std::function<void(qxto::Program&)>& afterKey = {}) {
    Outcome out;
    qxto::Engine& e = prog->eng;
    qxto::Startup(*prog, "");
    float lastKey = e.LastKeyTime;
    for (;;) {
      try {
        qxto::MainLoopPass(*prog);
      } catch (const pc::RestartMainLoop&) {
        continue;
      } catch (const pc::EndProgram& end) {
        out.exitCode = end.exitCode;
        break;
      }
      out.pages.insert(e.PageCode);
      if (e.HookedStation > 0 && out.nearestCall.empty()) out.nearestCall = NearestToThePointer();
      if (e.LastKeyTime != lastKey) {
        lastKey = e.LastKeyTime;
        out.steps.push_back({e.PageCode, e.HookedStation, e.MapRange});
        if (afterKey) afterKey(*prog);
      }
    }
    out.prompts = prompts->prompts;
    for (int r = 0; r <= e.StationCount; ++r) out.stations.push_back(CallAndPlace(e.StationLine[static_cast<size_t>(r)]));
    return out;
  }

  // The row the click at (295, 185) should hook: the pointer through the
  // flat projection of the start view (38.9 N 94.6 W, range 64), then the
  // nearest station by latitude plus longitude difference.
  std::string NearestToThePointer() const {
    const qxto::Engine& e = prog->eng;
    const double ppd = 10000.0 / 64, lonScale = 1.3714 * std::cos(38.9 / 57.296);
    const double lon = 94.6 - (295 - 320) / (ppd * lonScale), lat = 38.9 - (185 - 175) / ppd;
    double best = 360;
    std::string call;
    for (int r = static_cast<int>(e.StationCount); r >= 0; --r) {
      const qxto::StationPos p = qxto::ParseStationPos(e.StationLine[static_cast<size_t>(r)]);
      const double d = std::fabs(p.lat - lat) + std::fabs(p.lon - lon);
      if (d < best) {
        best = d;
        call = basic::RTrim(basic::Left(e.StationLine[static_cast<size_t>(r)], 9));
      }
    }
    return call;
  }

  testsupport::HeadlessPlatform hp;
  DemoTnc* tnc = nullptr;
  PromptRecorder* prompts = nullptr;
  std::unique_ptr<qxto::Program> prog;
};

}  // namespace demorun
