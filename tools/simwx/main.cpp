// simwx: a simulated weather station for trying and testing the station
// program without one. See README.md for the options.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "serve.h"
#include "wx.h"

namespace {

const char kUsage[] =
    "usage: simwx [--pty[=LINK] | --tcp PORT | --attach PATH] [options]\n"
    "  --model NAME      davis (default), davis-nobaro, ultimeter2 (u2), ultimeter2000 (u2k)\n"
    "  --fields N        Ultimeter 2000: 10, 11 or 12 fields a record (default 12)\n"
    "  --kmh             Ultimeter II: speeds in km/h (\"#\" records; default mph, \"*\")\n"
    "  --interval S      seconds between an Ultimeter's records (default 2)\n"
    "  --start-f F       temperature at the start, degrees F (default 14)\n"
    "  --fall F          degrees F it falls a minute (default 1; at most 24 in all)\n"
    "  --rain-start N    rain counter at the start (default 65520: rolls over in 5 min)\n"
    "  --rain-every S    seconds per hundredth of an inch of rain (default 20)\n"
    "  --gust-every S    seconds between 30-second gusts (default 300)\n";

}  // namespace

// Turns the arguments into link and weather options, then hands the finished station to Serve,
// whose result becomes the exit status. Usage errors end with status 2 and help with 0. When an
// option from the chain below is repeated, the last value counts.
int main(int argc, char** argv) {
  simdevice::LinkOptions link;
  simwx::Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Reads the value after the current option and advances i past it, so the loop does not take
    // the value for an option. It ends the program on a missing or bad value, so callers need no
    // check.
    auto number = [&](double low, double high) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "simwx: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      char* end = nullptr;
      const double d = std::strtod(argv[++i], &end);
      // A non-zero *end means text was left over, as in "5x". Writing the range test as a negation
      // also rejects NaN, for which both comparisons are false.
      if (!end || *end || !(d >= low && d <= high)) {
        std::fprintf(stderr, "simwx: %s: %s is not a number from %g to %g\n", a.c_str(), argv[i], low, high);
        std::exit(2);
      }
      return d;
    };
    if (simdevice::TakeLinkOption("simwx", argc, argv, i, link)) continue;
    if (a == "--model") {
      if (i + 1 >= argc || !simwx::ParseModel(argv[++i], opt.model)) {
        std::fprintf(stderr, "simwx: unknown model\n%s", kUsage);
        return 2;
      }
    } else if (a == "--fields") {
      // The cast cuts off a fraction after the range check, so 11.5 becomes 11.
      opt.fields = static_cast<int>(number(10, 12));
    } else if (a == "--kmh") {
      opt.kmh = true;
    } else if (a == "--interval") {
      opt.interval = number(0.05, 3600);
    } else if (a == "--start-f") {
      opt.startF = number(-100, 150);
    } else if (a == "--fall") {
      opt.fallPerMinute = number(0, 100);
    } else if (a == "--rain-start") {
      opt.rainStart = static_cast<int>(number(0, 65535));
    } else if (a == "--rain-every") {
      // The script divides by this value, so the lower limit keeps it above zero.
      opt.rainEvery = number(0.1, 86400);
    } else if (a == "--gust-every") {
      // A gust fills seconds 120 to 150 of its cycle, so the limit of 200 leaves room for a whole
      // one.
      opt.gustEvery = number(200, 86400);
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      std::fputs(simdevice::kLinkUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "simwx: unknown option %s\n%s%s", a.c_str(), kUsage, simdevice::kLinkUsage);
      return 2;
    }
  }
  simwx::Station station(opt);
  return simdevice::Serve("simwx", link, station);
}
