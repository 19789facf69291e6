// simgps: a simulated GPS receiver for trying and testing the station
// program without one. See README.md for the options.
#include <cctype>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "gps.h"
#include "link.h"

namespace {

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
    "  --log FILE         write every line received (waypoints, GGA, VTG) to FILE\n"
    "  --exit-after S     end after S seconds\n";

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out;
  size_t at = 0;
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

}  // namespace

int main(int argc, char** argv) {
  simgps::Options opt;
  std::string logPath;
  double exitAfter = 0, clockOffset = 0;
  simlink::CommandLine args(argc, argv, "simgps", kUsage);
  for (std::string a; args.Next(a);) {
    if (a == "--lat") {
      opt.lat = args.Number(true);
    } else if (a == "--lon") {
      opt.lon = args.Number(true);
    } else if (a == "--course") {
      opt.course = args.Number();
    } else if (a == "--speed") {
      opt.speed = args.Number();
    } else if (a == "--altitude") {
      opt.altitude = args.Number(true);
    } else if (a == "--sentences") {
      opt.sentences = Split(args.Value());
    } else if (a == "--talker") {
      opt.talker = args.Value();
    } else if (a == "--no-pad") {
      opt.noPad = true;
    } else if (a == "--corrupt") {
      opt.corruptEvery = static_cast<int>(args.Number());
    } else if (a == "--interval") {
      opt.interval = args.Number();
    } else if (a == "--clock-offset") {
      clockOffset = args.Number(true);
    } else if (a == "--log") {
      logPath = args.Value();
    } else if (a == "--exit-after") {
      exitAfter = args.Number();
    } else {
      args.Unknown(a);
    }
  }
  if (opt.lat < -90 || opt.lat > 90 || opt.lon < -180 || opt.lon > 180) args.Fail("the start is out of range", 2);

  FILE* log = args.OpenLog(logPath);
  simlink::CatchStopSignals();
  simlink::Link port;
  args.Open(port);

  // The receiver's clock: UTC, ahead by the offset when asked.
  const std::time_t started = std::time(nullptr);
  const std::time_t shown = started + static_cast<std::time_t>(clockOffset);
  std::tm utc{};
  gmtime_r(&shown, &utc);
  opt.utcStart = utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec + (clockOffset - static_cast<long>(clockOffset));
  char date[40];
  std::snprintf(date, sizeof date, "%02d%02d%02d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year % 100);
  opt.date = date;

  simgps::Gps gps(opt);
  const double began = simlink::Now();
  size_t logged = 0;
  while (!simlink::StopRequested()) {
    const double now = simlink::Now() - began;
    if (exitAfter > 0 && now >= exitAfter) break;
    const bool present = port.Present();
    if (port.Gone()) break;
    // The receiver talks whether anyone listens; what nobody hears is lost.
    const std::string out = gps.Poll(now);
    if (present) {
      gps.Receive(port.Read());
      if (!out.empty()) port.Write(out);
    }
    for (; log && logged < gps.Received().size(); ++logged) {
      std::fprintf(log, "%s\n", gps.Received()[logged].c_str());
      std::fflush(log);
    }
    port.Wait(20);
  }
  if (log) std::fclose(log);
  return 0;
}
