// FILE-sOrt and the unattended re-sort: the status-text list and the
// station table in the order the stations were heard, latest last. The
// per-row records and every kept row number move with their rows.
#pragma once

#include <string_view>

namespace qxto {

struct Program;

// The sort's modes: by time; QXTOmax's network plots also order the
// station table by the height and gain digits of the PHG field.
constexpr int kSortByTime = 0, kSortByHeight = 1;

void SortByTime(Program& prog, int mode = kSortByTime);

// The UTC minute (counted from a fixed day) a time stamp stands for, as
// seen now: "ddhhmmz" (UTC) and "ddhhmm/" (local) on a day after today are
// of last month (of the latest month with that day); "hhmmssh" is the
// latest such time not after now. A stamp of no known form gives a time
// before every other.
double StampMinutes(Program& prog, std::string_view stamp7);

}  // namespace qxto
