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

// The tones in the order queued, the newest 4096 to 8192 of them (a station
// that runs for weeks must not keep them all). A tone queued while others
// still play starts where the last one ends, so the log shows the timing
// as heard. With a tone file (--tones=FILE) every tone also goes there as
// a line "start frequency ticks".
using ToneLog = std::vector<ToneRecord>;

class Speaker {
 public:
  virtual ~Speaker() = default;
  // SOUND frequency, ticks: queued behind what is still playing. A duration
  // of 0 stops what plays and empties the queue (SOUND f, 0).
  virtual void Sound(double frequency, double ticks) = 0;
  // BEEP: 800 Hz for a quarter second, queued like a tone.
  virtual void Beep() = 0;
  // Seconds of sound still queued.
  virtual double Pending() = 0;
  // The tones so far (both backends keep it); nullptr for a speaker without one.
  virtual const ToneLog* Log() const { return nullptr; }
  virtual void ClearLog() {}
};

constexpr double kTicksPerSecond = 18.2;
constexpr double kBeepHz = 800;
constexpr double kBeepTicks = 0.25 * kTicksPerSecond;

struct PlatformSettings;
class Clock;
// The speaker of a platform: SDL square waves in a window, a tone log when
// headless (or when no audio device opens). Both time the queue on `clock`.
std::unique_ptr<Speaker> MakeSpeaker(const PlatformSettings& settings, Clock& clock);

}  // namespace pc
