// The PC speaker: tones by frequency and duration in clock ticks of
// 1/18.2 s, queued and played in the background, and beeps. A tone of
// 20000 Hz is a silence.
#pragma once

#include <memory>
#include <vector>

namespace pc {

struct ToneRecord {
  double start = 0;      // TIMER-clock seconds since the platform began
  double frequency = 0;  // Hz
  double ticks = 0;      // 1/18.2 s
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // SOUND frequency, ticks: queued behind what is still playing.
  virtual void Sound(double frequency, double ticks) = 0;
  // BEEP.
  virtual void Beep() = 0;
  // Seconds of sound still queued.
  virtual double Pending() = 0;
};

struct PlatformSettings;
class Clock;
// The speaker of a platform: SDL square waves in a window, a tone log when headless.
std::unique_ptr<Speaker> MakeSpeaker(const PlatformSettings& settings, Clock& clock);

}  // namespace pc
