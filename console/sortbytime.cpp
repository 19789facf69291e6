#include "console/sortbytime.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "engine/statusline.h"

namespace qxto {

using basic::Mid;
using basic::Single;

namespace {

constexpr double kMinutesPerDay = 1440;
// What a stamp of no known form sorts as: before every real time.
constexpr double kNoTime = -std::numeric_limits<double>::infinity();

// Days from 1970-01-01 of a calendar date (any day count of the month is
// taken as that many days on from its first).
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Date {
  int year, month, day;
};

Date CivilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

// Two digits at a place of the stamp, or -1 when they are not digits.
int TwoDigits(std::string_view s, size_t at) {
  if (s.size() < at + 2) return -1;
  const char a = s[at], b = s[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

// The minute of day `dd` at hh:mm in the month of the day `today`, or, when
// dd lies after today, of the latest month before that has such a day.
double MonthDayMinutes(double today, int dd, int hh, int mm) {
  const Date t = CivilFromDays(static_cast<long>(std::floor(today / kMinutesPerDay)));
  int y = t.year, m = t.month;
  if (dd > t.day) {
    do {
      if (--m < 1) {
        m = 12;
        --y;
      }
    } while (DaysInMonth(y, m) < dd);
  }
  return static_cast<double>(DaysFromCivil(y, m, dd)) * kMinutesPerDay + hh * 60 + mm;
}

// A prompt-line note while the sort runs.
void Note(Program& prog, const std::string& text) { ShowFieldPrompt(prog, text, 14); }

// Rows 1..count rearranged by exchanges (each through `swap`) so that row k
// holds what row order[k - 1] held; gives each old row's new number.
std::vector<int> Rearrange(const std::vector<int>& order, const std::function<void(int, int)>& swap) {
  const size_t count = order.size();
  std::vector<int> newRow(count + 1, 0), at(count + 1), where(count + 1);
  for (size_t k = 1; k <= count; ++k) {
    newRow[static_cast<size_t>(order[k - 1])] = static_cast<int>(k);
    at[k] = where[k] = static_cast<int>(k);  // row k holds old row k
  }
  for (size_t k = 1; k <= count; ++k) {
    const int want = order[k - 1];
    const int from = where[static_cast<size_t>(want)];
    if (from == static_cast<int>(k)) continue;
    swap(static_cast<int>(k), from);
    const int displaced = at[k];
    at[static_cast<size_t>(from)] = displaced;
    where[static_cast<size_t>(displaced)] = from;
    at[k] = want;
    where[static_cast<size_t>(want)] = static_cast<int>(k);
  }
  return newRow;
}

// The station rows in a new order; the records move with their rows and
// the kept row numbers follow them.
void ApplyStationOrder(Program& prog, const std::vector<int>& order) {
  Engine& e = prog.eng;
  const int count = static_cast<int>(order.size());
  const std::vector<int> newRow = Rearrange(order, [&](int a, int b) { SwapStationRows(prog, a, b); });
  auto remap = [&](int row) { return row >= 1 && row <= count ? newRow[static_cast<size_t>(row)] : row; };
  RemapRowReferences(prog, remap);
  if (e.CurrentStation >= 1) e.CurrentStation = static_cast<Single>(remap(static_cast<int>(e.CurrentStation)));
}

// Rows 1..count in the order of their keys, equal keys as they stood.
template <typename Key>
std::vector<int> OrderOf(int count, Key key) {
  std::vector<int> order(static_cast<size_t>(std::max(count, 0)));
  for (int k = 1; k <= count; ++k) order[static_cast<size_t>(k - 1)] = k;
  std::vector<decltype(key(1))> keys(static_cast<size_t>(count) + 1);
  for (int k = 1; k <= count; ++k) keys[static_cast<size_t>(k)] = key(k);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
  return order;
}

void SortStatusList(Program& prog) {
  Engine& e = prog.eng;
  const int count = std::min(static_cast<int>(e.StatusCount), static_cast<int>(e.StatusList.size()) - 1);
  // Columns 11-16: the local day, hour and minute of the status text.
  const std::vector<int> order =
      OrderOf(count, [&](int k) { return StampMinutes(prog, Mid(e.StatusList[static_cast<size_t>(k)], 11, 6) + "/"); });
  const std::vector<int> newRow =
      Rearrange(order, [&](int a, int b) { e.StatusList.SwapRows(a, b); });
  Single& index = e.rx.StatusIndex;
  if (index >= 1 && index <= count) index = static_cast<Single>(newRow[static_cast<size_t>(index)]);
}

}  // namespace

double StampMinutes(Program& prog, std::string_view stamp) {
  const Engine& e = prog.eng;
  if (stamp.size() < 7) return kNoTime;
  const int a = TwoDigits(stamp, 0), b = TwoDigits(stamp, 2), c = TwoDigits(stamp, 4);
  if (a < 0 || b < 0 || c < 0) return kNoTime;
  const pc::DateTime now = prog.pf.clock->Now();
  const double local = static_cast<double>(DaysFromCivil(now.year, now.month, now.day)) * kMinutesPerDay +
                       now.hour * 60 + now.minute + now.second / 60;
  // Local time is UTC plus the configured zone, as the UTC stamp is made.
  const double offset = std::round((e.TimeZone - e.DstOn) * 60.0);
  const double utc = local - offset;
  switch (stamp[6]) {
    case 'z':
    case 'Z':
      if (a < 1 || a > 31 || b > 23 || c > 59) return kNoTime;
      return MonthDayMinutes(utc, a, b, c);
    case '/':
      if (a < 1 || a > 31 || b > 23 || c > 59) return kNoTime;
      return MonthDayMinutes(local, a, b, c) - offset;
    case 'h': {
      if (a > 23 || b > 59 || c > 59) return kNoTime;
      double t = std::floor(utc / kMinutesPerDay) * kMinutesPerDay + a * 60 + b + c / 60.0;
      if (t > utc) t -= kMinutesPerDay;
      return t;
    }
    default: return kNoTime;
  }
}

void SortByTime(Program& prog, int mode) {
  Engine& e = prog.eng;
  const bool byHeight = mode == kSortByHeight && prog.edition.IsMax;
  Note(prog, byHeight ? "SORTING all DIGIS by HEIGHT...(takes time)" : "Ordering LATEST STATUS with latest last....");
  SortStatusList(prog);
  if (!byHeight) ShowFieldBottom(prog, "Ordering POSITS list with latest last...", 14);
  const int count = std::min(static_cast<int>(e.StationCount), static_cast<int>(e.StationLine.size()) - 1);
  if (byHeight) {
    // Columns 42-43: the height and gain digits of a PHG field.
    ApplyStationOrder(prog, OrderOf(count, [&](int k) { return Mid(e.StationLine[static_cast<size_t>(k)], 42, 2); }));
  } else {
    ApplyStationOrder(prog, OrderOf(count, [&](int k) {
                        return StampMinutes(prog, Mid(e.StationLine[static_cast<size_t>(k)], col::Stamp, col::StampLen));
                      }));
  }
  StatusLine(prog);
}

}  // namespace qxto
