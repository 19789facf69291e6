// simgps: a simulated GPS receiver for trying and testing the station
// program without one. See README.md for the options.
#include <signal.h>
#include <stdlib.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "gps.h"
#include "link.h"

namespace {

volatile sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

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
  std::string mode = "pty", where, logPath;
  double exitAfter = 0, clockOffset = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* name) -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "simgps: %s needs a value\n%s", name, kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    auto number = [&](const char* name) {
      const std::string v = value(name);
      char* end = nullptr;
      const double d = std::strtod(v.c_str(), &end);
      if (!end || *end) {
        std::fprintf(stderr, "simgps: %s: not a number: %s\n", name, v.c_str());
        std::exit(2);
      }
      return d;
    };
    if (a == "--pty") {
      mode = "pty";
    } else if (a.rfind("--pty=", 0) == 0) {
      mode = "pty";
      where = a.substr(6);
    } else if (a == "--pty-link") {
      mode = "pty";
      where = value("--pty-link");
    } else if (a == "--tcp") {
      mode = "tcp";
      where = value("--tcp");
    } else if (a == "--attach") {
      mode = "attach";
      where = value("--attach");
    } else if (a == "--lat") {
      opt.lat = number("--lat");
    } else if (a == "--lon") {
      opt.lon = number("--lon");
    } else if (a == "--course") {
      opt.course = number("--course");
    } else if (a == "--speed") {
      opt.speed = number("--speed");
    } else if (a == "--altitude") {
      opt.altitude = number("--altitude");
    } else if (a == "--sentences") {
      opt.sentences = Split(value("--sentences"));
    } else if (a == "--talker") {
      opt.talker = value("--talker");
    } else if (a == "--no-pad") {
      opt.noPad = true;
    } else if (a == "--corrupt") {
      opt.corruptEvery = static_cast<int>(number("--corrupt"));
    } else if (a == "--interval") {
      opt.interval = number("--interval");
    } else if (a == "--clock-offset") {
      clockOffset = number("--clock-offset");
    } else if (a == "--log") {
      logPath = value("--log");
    } else if (a == "--exit-after") {
      exitAfter = number("--exit-after");
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "simgps: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  if (opt.lat < -90 || opt.lat > 90 || opt.lon < -180 || opt.lon > 180 || opt.speed < 0) {
    std::fprintf(stderr, "simgps: the start or speed is out of range\n");
    return 2;
  }

  FILE* log = nullptr;
  if (!logPath.empty() && !(log = std::fopen(logPath.c_str(), "wb"))) {
    std::fprintf(stderr, "simgps: cannot write %s\n", logPath.c_str());
    return 1;
  }

  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGINT, OnSignal);
  ::signal(SIGTERM, OnSignal);
  ::signal(SIGHUP, OnSignal);

  simlink::Link port;
  std::string error;
  const simlink::Mode linkMode =
      mode == "tcp" ? simlink::Mode::Tcp : mode == "attach" ? simlink::Mode::Attach : simlink::Mode::Pty;
  if (!port.Open(linkMode, where, error)) {
    std::fprintf(stderr, "simgps: %s\n", error.c_str());
    return 1;
  }
  std::fputs(port.Describe("simgps").c_str(), stdout);
  std::fflush(stdout);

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
  while (!gStop) {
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
