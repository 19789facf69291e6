#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

namespace pc {

std::string DateText(const DateTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
  return buf;
}

std::string TimeText(const DateTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, static_cast<int>(t.second));
  return buf;
}

double SecondsOfDay(const DateTime& t) { return t.hour * 3600.0 + t.minute * 60.0 + t.second; }

namespace {

std::mutex wakeMutex;
std::condition_variable wakeSignal;
bool wakePending = false;

DateTime FromTimeT(std::time_t secs, double fraction) {
  std::tm local{};
  localtime_r(&secs, &local);
  DateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec + fraction;
  t.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return t;
}

}  // namespace

double RealClock::Timer() { return SecondsOfDay(Now()); }

DateTime RealClock::Now() {
  const auto now = std::chrono::system_clock::now() +
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double>(offset_));
  const auto secs = std::chrono::system_clock::to_time_t(now);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(secs)).count();
  return FromTimeT(secs, fraction);
}

void RealClock::Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void RealClock::ReleaseSlice() {
  // Sleeps up to 20 ms (about 50 passes a second: well under 1% of a core
  // even where a wake-up is dear); an input source ends it early by Wake().
  std::unique_lock<std::mutex> lock(wakeMutex);
  wakeSignal.wait_for(lock, std::chrono::milliseconds(20), [] { return wakePending; });
  wakePending = false;
}

void RealClock::Wake() {
  {
    std::lock_guard<std::mutex> lock(wakeMutex);
    wakePending = true;
  }
  wakeSignal.notify_all();
}

VirtualClock::VirtualClock(DateTime start, double sliceSeconds)
    : start_(start), startSeconds_(SecondsOfDay(start)), slice_(sliceSeconds) {}

DateTime VirtualClock::Now() {
  const double total = startSeconds_ + elapsed_ + offset_;
  const double days = std::floor(total / 86400.0);
  // The calendar moves on only at midnight: the date of the day is worked
  // out once and kept, not on every call.
  if (!haveDate_ || days != dateDays_) {
    std::tm tm{};
    tm.tm_year = start_.year - 1900;
    tm.tm_mon = start_.month - 1;
    tm.tm_mday = start_.day + static_cast<int>(days);
    tm.tm_hour = 12;
    timegm(&tm);  // normalises the date
    date_ = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
    dateDays_ = days;
    haveDate_ = true;
  }
  const double ofDay = total - 86400.0 * days;
  DateTime t;
  t.year = date_.year;
  t.month = date_.month;
  t.day = date_.day;
  t.hour = static_cast<int>(ofDay / 3600.0);
  t.minute = static_cast<int>((ofDay - t.hour * 3600.0) / 60.0);
  t.second = ofDay - t.hour * 3600.0 - t.minute * 60.0;
  t.utcOffsetMinutes = start_.utcOffsetMinutes;
  return t;
}

// SecondsOfDay(Now()) without the calendar: Now's hours, minutes and
// seconds are cut from the same seconds of the day and add up to them again
// exactly (each step is an exact subtraction), so this is the same double.
double VirtualClock::Timer() {
  const double total = startSeconds_ + elapsed_ + offset_;
  const double days = total / 86400.0;
  // The whole days gone: floor by truncation for every day a run reaches.
  const double whole =
      days >= 0 && days < 1e15 ? static_cast<double>(static_cast<int64_t>(days)) : std::floor(days);
  return total - 86400.0 * whole;
}

void VirtualClock::Sleep(double seconds) {
  if (seconds > 0) elapsed_ += seconds;
}

void VirtualClock::ReleaseSlice() { elapsed_ += slice_; }

void VirtualClock::Advance(double seconds) { elapsed_ += seconds; }

}  // namespace pc
