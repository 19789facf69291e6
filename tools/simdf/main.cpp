// simdf: a simulated direction-finding unit for trying and testing the
// station program without one. See README.md for the options.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "df.h"
#include "serve.h"

namespace {

// The defaults quoted here are plain text that repeats the initialisers of simdf::Options in df.h,
// so a default changed there has to be changed here as well.
const char kUsage[] =
    "usage: simdf [--pty[=LINK] | --tcp PORT | --attach PATH] [options]\n"
    "  --form NAME       doppler (default; also dsinc, dfjr): \"%bbb/q\" lines;\n"
    "                    q0zjt: one character a bearing\n"
    "  --anticlockwise   Q0ZJT: the CHR$(96)-\"o\" characters instead of \"@\"-\"O\"\n"
    "  --first S         seconds before the first transmission is heard (default 10)\n"
    "  --every S         seconds from one transmission heard to the next (default 20)\n"
    "  --for S           seconds each is heard (default 4)\n"
    "  --report-every S  seconds between bearings while heard (default 0.25)\n"
    "  --bearing B       the transmitter's bearing at the start (default 340)\n"
    "  --turn D          degrees it turns a minute (default 5)\n"
    "  --scatter D       degrees of scatter either way (default 3)\n"
    "  --quality Q       the quality digit of the Doppler lines (default 7)\n"
    "  --dsr             lower DTR while reporting: a unit that shares the TNC\n"
    "                    port (needs a real serial link: --attach /dev/ttyUSB1)\n";

}  // namespace

int main(int argc, char** argv) {
  simdevice::LinkOptions link;
  simdf::Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Captures by reference, so taking the value also moves the option loop past it. The range
    // test is written as a negated "inside" test so that NaN, for which both comparisons are
    // false, is refused too.
    auto number = [&](double low, double high) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "simdf: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      char* end = nullptr;
      const double d = std::strtod(argv[++i], &end);
      if (!end || *end || !(d >= low && d <= high)) {
        std::fprintf(stderr, "simdf: %s: %s is not a number from %g to %g\n", a.c_str(), argv[i], low, high);
        std::exit(2);
      }
      return d;
    };
    // On a match i already stands on the option's last argument, and the loop's own ++i goes on to
    // the next.
    if (simdevice::TakeLinkOption("simdf", argc, argv, i, link)) continue;
    if (a == "--form") {
      if (i + 1 >= argc || !simdf::ParseForm(argv[++i], opt.form)) {
        std::fprintf(stderr, "simdf: unknown form\n%s", kUsage);
        return 2;
      }
    } else if (a == "--anticlockwise") {
      opt.anticlockwise = true;
    } else if (a == "--first") {
      opt.firstAt = number(0, 86400);
    } else if (a == "--every") {
      // The lower limit keeps the divisor in Heard's fmod above zero. With the defaults the
      // transmitter is heard from 10 to 14 seconds, then from 30 to 34.
      opt.keyEvery = number(1, 86400);
    } else if (a == "--for") {
      opt.keyFor = number(0.1, 86400);
    } else if (a == "--report-every") {
      // Must stay above zero: Unit::Poll steps its next report time by this amount until it passes
      // now, and a step of 0 would never get there.
      opt.reportEvery = number(0.01, 3600);
    } else if (a == "--bearing") {
      opt.startBearing = number(0, 360);
    } else if (a == "--turn") {
      // A negative rate turns the bearing anticlockwise; ScriptedBearing wraps the result. From
      // 340 at 5 degrees a minute, north is reached after four minutes.
      opt.degPerMinute = number(-360, 360);
    } else if (a == "--scatter") {
      opt.scatter = number(0, 180);
    } else if (a == "--quality") {
      opt.quality = static_cast<int>(number(0, 9));
    } else if (a == "--dsr") {
      opt.dsr = true;
    } else if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      std::fputs(simdevice::kLinkUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "simdf: unknown option %s\n%s%s", a.c_str(), kUsage, simdevice::kLinkUsage);
      return 2;
    }
  }
  // The unit takes its own copy of the options, so it is made only after the whole command line
  // has been read.
  simdf::Unit unit(opt);
  return simdevice::Serve("simdf", link, unit);
}
