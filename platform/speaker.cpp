/*
 * Times tones on the platform clock, records them in a log and an optional file, and with SDL
 * plays them as square waves. Sound works out a tone's start and end, records it and hands it to
 * the virtual Play. The base class does nothing there; the SDL class queues a segment, which the
 * audio thread takes out under mu_. Timing comes from the clock alone, so the log and Pending need
 * no audio device.
 */
#include "platform/speaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>

#include "platform/clock.h"
#include "platform/platform.h"

#if QXTO_SDL_AUDIO
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace pc {

namespace {

// The queue's timing on the platform clock, and the log.
class LoggingSpeaker : public Speaker {
 public:
  // origin_ copies last_, which is declared before it and so is already set. A file that cannot be
  // opened leaves file_ null, which MakeSpeaker finds through FileOpen.
  LoggingSpeaker(Clock& clock, const std::string& toneFile) : clock_(clock), last_(clock.Timer()), origin_(last_) {
    if (!toneFile.empty()) file_ = std::fopen(toneFile.c_str(), "w");
  }
  ~LoggingSpeaker() override {
    if (file_) std::fclose(file_);
  }
  LoggingSpeaker(const LoggingSpeaker&) = delete;
  LoggingSpeaker& operator=(const LoggingSpeaker&) = delete;
  bool FileOpen() const { return file_ != nullptr; }

  void Sound(double frequency, double ticks) override {
    const double now = Now();
    if (ticks <= 0) {
      end_ = now;
      Stop();
      return;
    }
    // With now at 10 and end_ at 12, a tone of 18.2 ticks runs from 12 to 13; with end_ at 8 it
    // starts at 10.
    const double start = std::max(now, end_);
    end_ = start + ticks / kTicksPerSecond;
    if (log_.size() >= kLogLimit) log_.erase(log_.begin(), log_.begin() + kLogLimit / 2);
    log_.push_back({start, frequency, ticks});
    if (file_) {
      std::fprintf(file_, "%.3f %g %g\n", start, frequency, ticks);
      std::fflush(file_);
    }
    Play(frequency, ticks / kTicksPerSecond);
  }
  void Beep() override { Sound(kBeepHz, kBeepTicks); }
  double Pending() override { return std::max(0.0, end_ - Now()); }
  const ToneLog* Log() const override { return &log_; }
  void ClearLog() override { log_.clear(); }

 protected:
  virtual void Play(double /*frequency*/, double /*seconds*/) {}
  virtual void Stop() {}

 private:
  // Seconds since the speaker was made; TIMER falls back at midnight.
  double Now() {
    const double t = clock_.Timer();
    // From 86399 to 1 the reading falls, wraps_ grows by 86400 and the result advances by 2. The
    // fall shows only if a call comes before the reading passes last_ again.
    if (t < last_) wraps_ += 86400;
    last_ = t;
    return t + wraps_ - origin_;
  }

  static constexpr size_t kLogLimit = 8192;
  Clock& clock_;
  double last_;
  double origin_;
  double wraps_ = 0;
  double end_ = 0;
  ToneLog log_;
  std::FILE* file_ = nullptr;
};

#if QXTO_SDL_AUDIO
// Standard error sent to nowhere while it lives.
class Quiet {
 public:
  Quiet() {
    std::fflush(stderr);
    saved_ = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
    if (null >= 0) ::close(null);
  }
  ~Quiet() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, 2);
      ::close(saved_);
    }
  }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  int saved_ = -1;
};

// Square waves from the queue, played by SDL's audio thread.
class SdlSpeaker final : public LoggingSpeaker {
 public:
  SdlSpeaker(Clock& clock, const std::string& toneFile) : LoggingSpeaker(clock, toneFile) {}
  ~SdlSpeaker() override {
    if (device_ != 0) {
      // Closing the device ends the callback before mu_ and queue_, which it uses, are destroyed.
      SDL_CloseAudioDevice(device_);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

 protected:
  void Play(double frequency, double seconds) override {
    // The device opens at the first tone, and rate_ holds the device's rate only after that. A
    // quarter second at 22050 Hz gives 5512.5 + 0.5, so 5513 samples.
    if (!Ready()) return;
    std::lock_guard lock(mu_);
    queue_.push_back({frequency, static_cast<long>(seconds * rate_ + 0.5)});
  }
  void Stop() override {
    if (device_ == 0) return;
    std::lock_guard lock(mu_);
    queue_.clear();
  }

 private:
  struct Segment {
    double frequency;
    long samples;
  };

  bool Ready() {
    if (device_ != 0) return true;
    if (failed_) return false;
    // The sound libraries tell the terminal of every card they look for
    // and miss; a machine without one just stays quiet.
    Quiet quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failed_ = true;
      return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlSpeaker::Fill;
    want.userdata = this;
    // The last 0 allows no change of format, so SDL converts where the hardware differs and Fill
    // can write 16-bit mono.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      failed_ = true;
      return false;
    }
    rate_ = have.freq;
    // A device opens paused, so rate_ is set before the callback first reads it.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  static void Fill(void* self, Uint8* stream, int len) { static_cast<SdlSpeaker*>(self)->Fill(stream, len); }
  void Fill(Uint8* stream, int len) {
    auto* out = reinterpret_cast<Sint16*>(stream);
    const int n = len / 2;
    std::lock_guard lock(mu_);
    for (int i = 0; i < n; ++i) {
      while (!queue_.empty() && queue_.front().samples <= 0) queue_.pop_front();
      if (queue_.empty()) {
        out[i] = 0;
        continue;
      }
      Segment& s = queue_.front();
      // Counted before the silence test, so a silent tone takes its time too.
      --s.samples;
      // 20000 Hz is the program's silence; below 37 Hz the PC made none either.
      if (s.frequency >= 20000 || s.frequency < 37) {
        out[i] = 0;
        continue;
      }
      // phase_ is the part of a cycle done, from 0 up to 1; 800 Hz at 22050 adds about 0.036 a
      // sample. It carries over from tone to tone, so the wave does not restart.
      phase_ += s.frequency / rate_;
      phase_ -= std::floor(phase_);
      out[i] = phase_ < 0.5 ? 3000 : -3000;
    }
  }

  SDL_AudioDeviceID device_ = 0;
  bool failed_ = false;
  int rate_ = 22050;
  double phase_ = 0;
  std::mutex mu_;
  std::deque<Segment> queue_;
};
#endif

}  // namespace

std::unique_ptr<Speaker> MakeSpeaker(const PlatformSettings& settings, Clock& clock) {
  std::unique_ptr<LoggingSpeaker> speaker;
#if QXTO_SDL_AUDIO
  if (!settings.headless) speaker = std::make_unique<SdlSpeaker>(clock, settings.toneFile);
#endif
  if (!speaker) speaker = std::make_unique<LoggingSpeaker>(clock, settings.toneFile);
  if (!settings.toneFile.empty() && !speaker->FileOpen())
    throw SettingsError("--tones=" + settings.toneFile + ": cannot write it");
  return speaker;
}

}  // namespace pc
