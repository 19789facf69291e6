// The status line on the input row, the status box with its countdowns and
// the clock, the local and UTC time stamps, and the numbered alert tones.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;

// Recomputes LocalStamp, UtcStamp and LocalStampField from the PC clock.
void ClockTick(Program& prog);
// Brings an hour outside 0-23 back into range, moving the day (and, in the
// fields given, the month and year) by the real calendar.
void DateRollover(int& hour, int& day, int& month, int& year);
// The day of the month and the hour only, with the month and year of the
// PC clock's date.
void DateRollover(Program& prog, basic::Single& hour, basic::Single& day);
int DaysInMonth(int month, int year);
// prefix + a two-character countdown to a TIMER value.
std::string CountdownText(Program& prog, const std::string& prefix, basic::Single due);
void StatusLine(Program& prog);
void StatusBox(Program& prog);
void AlertTone(Program& prog, int n);

}  // namespace qxto
