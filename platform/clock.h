// Time as the program sees it: TIMER (seconds since midnight, falling back to
// 0 at midnight), the calendar date and time of day, and waiting. A real
// clock for the operator, a virtual one for tests that moves only when the
// program waits or gives up its time slice.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

struct DateTime {
  int year = 2000, month = 1, day = 1;     // local calendar date
  int hour = 0, minute = 0;                // local time of day
  double second = 0;                       // with fractions
  int utcOffsetMinutes = 0;                // local minus UTC
};

class Clock {
 public:
  virtual ~Clock() = default;
  // TIMER: local seconds since midnight, with fractions.
  virtual double Timer() = 0;
  // The local date and time of day.
  virtual DateTime Now() = 0;
  // Waits this many seconds (input arriving does not cut it short).
  virtual void Sleep(double seconds) = 0;
  // Gives up the time slice: sleeps a few milliseconds, or less when input
  // is announced through Wake(). Every wait loop calls this once per turn.
  virtual void ReleaseSlice() = 0;
  // Ends a ReleaseSlice early (called by input sources from other threads).
  virtual void Wake() {}
  // TIME$ = ...: the program's time of day moves by `seconds` (Timer and
  // Now read that much later from here on). Only the program's clock
  // moves: the machine's clock is never set, and Sleep and the run's
  // length are not changed.
  void MoveBy(double seconds) { offset_ += seconds; }
  double Offset() const { return offset_; }

 protected:
  double offset_ = 0;  // seconds added to the underlying time
};

// Seconds from `since` to `now` on TIMER, which falls back to 0 at midnight:
// every age and period the program measures on TIMER goes through this.
inline double TimerAge(double now, double since) {
  const double age = now - since;
  return age < 0 ? age + 86400.0 : age;
}

// DATE$ ("MM-DD-YYYY") and TIME$ ("HH:MM:SS") of a moment.
std::string DateText(const DateTime& t);
std::string TimeText(const DateTime& t);
// Seconds since local midnight of a moment.
double SecondsOfDay(const DateTime& t);

class RealClock final : public Clock {
 public:
  double Timer() override;
  DateTime Now() override;
  void Sleep(double seconds) override;
  void ReleaseSlice() override;
  void Wake() override;
};

// Starts at a chosen moment and advances only by Sleep, ReleaseSlice
// (one slice each) and Advance, so a 30-second time-out passes at once.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(DateTime start = {}, double sliceSeconds = 0.01);
  double Timer() override;
  DateTime Now() override;
  void Sleep(double seconds) override;
  void ReleaseSlice() override;
  void Advance(double seconds);
  // How much one ReleaseSlice moves the clock (a long soak takes bigger steps).
  void SetSlice(double seconds) { slice_ = seconds; }
  // Seconds since the clock was made; never falls back.
  double Elapsed() const { return elapsed_; }

 private:
  DateTime start_;
  double startSeconds_;  // SecondsOfDay(start_)
  double slice_;
  double elapsed_ = 0;
  // The calendar date of day number dateDays_ from the start.
  struct Date {
    int year, month, day;
  };
  Date date_{};
  double dateDays_ = 0;
  bool haveDate_ = false;
};

}  // namespace pc
