#include "platform/platform.h"

#include <cstdlib>

#include "platform/presenter.h"

namespace pc {

Platform::Platform(const PlatformSettings& s)
    : settings(s), screen(s.adapter) {
  if (s.virtualClock || s.headless) {
    clock = std::make_unique<VirtualClock>();
  } else {
    clock = std::make_unique<RealClock>();
  }
  speaker = MakeSpeaker(settings, *clock);
  printer = MakePrinter(settings);
  for (int i = 1; i <= 4; ++i) {
    com[static_cast<size_t>(i)] = MakeSerialPort(s.com[static_cast<size_t>(i)]);
    if (!com[static_cast<size_t>(i)]) com[static_cast<size_t>(i)] = MakeSerialPort("none");
  }
  dos = std::make_unique<Dos>(trap, *clock, s.driveRoot, s.programDir);
  for (int i = 1; i <= 4; ++i) dos->AttachPort(i, com[static_cast<size_t>(i)].get());
  dos->SetIdle([this] { Idle(); });
  // A headless run has no operator at a terminal to use a shell.
  dos->SetShellAllowed(!s.headless);
  input.SetMousePresent(s.mouse);
  if (!s.headless) presenter = MakeWindowPresenter("QXTO");
  if (!presenter) presenter = MakeHeadlessPresenter();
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
