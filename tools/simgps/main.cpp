// simgps: a simulated GPS receiver for trying and testing the station
// program without one. See README.md for the options.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "gps.h"
#include "simline.h"

namespace {

// The defaults quoted here repeat the initialisers of simgps::Options in gps.h and must be kept in
// step with them by hand.
const char kUsage[] =
    "usage: simgps [--pty[=LINK] | --tcp PORT | --attach PATH] [options]\n"
    "  --pty[=LINK]       listen on a new pseudo-terminal (the default); print its\n"
    "                     name and link LINK to it\n"
    "  --pty-link LINK    the same as --pty=LINK\n"
    "  --tcp PORT         listen on 127.0.0.1:PORT (0 picks a free port; printed)\n"
    "  --attach PATH      talk over an existing tty (e.g. the program's pty:LINK)\n"
    "  --lat DEG          where the track starts (default 38.9; south negative)\n"
    "  --lon DEG          (default -94.6; west negative)\n"
    "  --course DEG       the track's course, true (default 84.4)\n"
    "  --speed KNOTS      (default 12.2)\n"
    "  --altitude METRES  (default 300)\n"
    "  --sentences LIST   the sentences of each second, in order (default GGA,RMC,VTG;\n"
    "                     also GLL and HDM)\n"
    "  --talker XX        the talker of the sentences (default GP; LC is a Loran)\n"
    "  --no-pad           numbers without leading zeros, as some receivers send them\n"
    "  --corrupt N        every Nth sentence has its latitude (VTG: speed) changed but\n"
    "                     not its checksum\n"
    "  --interval S       seconds between the bursts (default 1)\n"
    "  --clock-offset S   the receiver's time this many seconds ahead of the machine's\n"
    "  --log FILE         write every byte received (waypoints, GGA, VTG) to FILE\n"
    "  --exit-after S     end after S seconds\n";

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out;
  size_t at = 0;
  // The test includes the end of the list, so a trailing comma yields one last empty item, which
  // is dropped like any other: "gga,,rmc," gives GGA and RMC.
  while (at <= list.size()) {
    const size_t comma = list.find(',', at);
    std::string item = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    for (char& c : item) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!item.empty()) out.push_back(item);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return out;
}

// A value that may be below 0 (a position south or west, a clock behind).
double Signed(simline::Args& args) {
  const std::string v = args.Value();
  char* end = nullptr;
  const double d = std::strtod(v.c_str(), &end);
  // The whole text must be used up: "12x" leaves end on the x and is refused.
  if (v.empty() || !end || *end) args.Fail("not a number: " + v);
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  simgps::Options opt;
  simline::Mode mode = simline::Mode::Pty;
  std::string where, logPath;
  double exitAfter = 0, clockOffset = 0;
  bool exitWhenDone = false;
  simline::Args args("simgps", kUsage, argc, argv);
  while (args.Next()) {
    const std::string& a = args.Option();
    if (args.LineOption(mode, where)) continue;
    if (a == "--lat") {
      opt.lat = Signed(args);
    } else if (a == "--lon") {
      opt.lon = Signed(args);
    } else if (a == "--course") {
      opt.course = args.Number();
    } else if (a == "--speed") {
      opt.speed = args.Number();
    } else if (a == "--altitude") {
      opt.altitude = Signed(args);
    } else if (a == "--sentences") {
      // Names are not checked here; one that Gps::Body does not know simply adds nothing to the
      // burst.
      opt.sentences = Split(args.Value());
    } else if (a == "--talker") {
      opt.talker = args.Value();
    } else if (a == "--no-pad") {
      opt.noPad = true;
    } else if (a == "--corrupt") {
      // The fraction is cut off; 0 leaves all sentences undamaged.
      opt.corruptEvery = static_cast<int>(args.Number());
    } else if (a == "--interval") {
      // A 0 here is turned into 1 by the Gps constructor.
      opt.interval = args.Number();
    } else if (a == "--clock-offset") {
      clockOffset = Signed(args);
    } else if (a == "--log") {
      logPath = args.Value();
    } else {
      args.EndOption(exitAfter, exitWhenDone);
    }
  }
  // Checked after the loop, when both values are final whatever order the options came in.
  if (opt.lat < -90 || opt.lat > 90 || opt.lon < -180 || opt.lon > 180) args.Fail("the start is out of range");

  simline::Line line;
  // Set up before Open so that the log is in place before the first byte can arrive.
  if (!logPath.empty() && !line.LogReceived(logPath)) return 1;
  simline::CatchStopSignals();
  if (!line.Open("simgps", mode, where)) return 1;

  // The receiver's clock: UTC, ahead by the offset when asked.
  const std::time_t shown = std::time(nullptr) + static_cast<std::time_t>(clockOffset);
  std::tm utc{};
  // Broken down as UTC, so the machine's time zone plays no part.
  gmtime_r(&shown, &utc);
  // The whole seconds of the offset are already in `shown`; only its fraction is added here. An
  // offset of 2.7 moves `shown` by 2 and adds 0.7.
  opt.utcStart = utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec + (clockOffset - static_cast<long>(clockOffset));
  char date[40];
  // tm_mon counts from 0 and tm_year from 1900, so June 2015, stored as 5 and 115, gives 06 and
  // 15.
  std::snprintf(date, sizeof date, "%02d%02d%02d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year % 100);
  opt.date = date;

  // Gps takes its own copy of the options, so the start time and date have to be filled in before
  // this.
  simgps::Gps gps(opt);
  simline::Ending ending(exitAfter);
  // Time 0 of the receiver. It is taken right after the clock was read, because utcStart is the
  // time of day at this moment; a long step in between would make the sentences run late by as
  // much.
  const double began = simline::Now();
  for (;;) {
    const double now = simline::Now();
    // Both ways out of the loop, the ending here and the lost line below, lead to exit code 0.
    if (ending.Reached(now)) break;
    const bool present = line.Present();
    if (line.Gone()) break;
    // The receiver talks whether anyone listens; what nobody hears is lost.
    const std::string out = gps.Poll(now - began);
    // The burst was made above whether or not it can be sent, so the track, the clock and the
    // count for --corrupt go on while no program is there. A program that comes later starts with
    // the current position, not with a backlog.
    if (present) {
      std::string in;
      // Whatever pieces the bytes arrive in, Gps joins them into lines.
      if (line.Read(in)) gps.Receive(in);
      if (!out.empty()) line.Write(out);
    }
    // A burst that falls due during this wait goes out on the next pass, stamped with the time it
    // was due.
    line.Wait(20);
  }
  return 0;
}
