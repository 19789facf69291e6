#include "platform/platform.h"

#include <cstdlib>

namespace pc {

namespace {

class SilentSpeaker final : public Speaker {
 public:
  void Sound(double, double) override {}
  void Beep() override {}
  double Pending() override { return 0; }
};

class NoPrinter final : public Printer {
 public:
  int Print(std::string_view) override { return 0; }
  void OutData(int value) override { data_ = value & 0xFF; }
  int InData() override { return data_; }

 private:
  int data_ = 0;
};

class HeadlessPresenter final : public Presenter {
 public:
  void Pump(Screen&, Input&) override {}
};

}  // namespace

Platform::Platform(const PlatformSettings& s)
    : settings(s), screen(s.adapter) {
  if (s.virtualClock || s.headless) {
    clock = std::make_unique<VirtualClock>();
  } else {
    clock = std::make_unique<RealClock>();
  }
  speaker = std::make_unique<SilentSpeaker>();
  printer = std::make_unique<NoPrinter>();
  for (int i = 1; i <= 4; ++i) {
    com[static_cast<size_t>(i)] = MakeSerialPort(s.com[static_cast<size_t>(i)]);
    if (!com[static_cast<size_t>(i)]) com[static_cast<size_t>(i)] = MakeSerialPort("none");
  }
  dos = std::make_unique<Dos>(trap, *clock, s.driveRoot, s.programDir);
  for (int i = 1; i <= 4; ++i) dos->AttachPort(i, com[static_cast<size_t>(i)].get());
  input.SetMousePresent(s.mouse);
  presenter = std::make_unique<HeadlessPresenter>();
}

Platform::~Platform() = default;

void Platform::Idle() {
  presenter->Pump(screen, input);
  clock->ReleaseSlice();
}

PlatformSettings ReadPlatformSettings(int argc, char** argv, std::string& programCommandLine) {
  PlatformSettings s;
  programCommandLine.clear();
  for (int i = 1; i < argc; ++i) {
    if (!programCommandLine.empty()) programCommandLine += ' ';
    programCommandLine += argv[i];
  }
  return s;
}

}  // namespace pc
