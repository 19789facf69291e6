// The standalone simulators' link to the program: a pseudo-terminal they
// make (optionally with a fixed link name), a loopback TCP port they
// listen on, or an existing tty they attach to. One program at a time.
#pragma once

#include <string>

#include "device.h"

namespace simdevice {

struct LinkOptions {
  std::string mode = "pty";  // "pty", "tcp" or "attach"
  std::string where;         // pty link path, TCP port, or tty path
  std::string logPath;       // every byte received, as it came
  double speed = 1;          // the device's script runs this many times faster
  double exitAfter = 0;      // seconds; 0: until stopped
};

// Takes one of the link options at argv[i] (advancing i past its value);
// false when argv[i] is none of them. Exits with a message on a bad value.
bool TakeLinkOption(const char* name, int argc, char** argv, int& i, LinkOptions& options);
// The usage lines of the link options.
extern const char kLinkUsage[];

// Serves the device until a signal, the exit time or, when attached, the
// far end going away. Prints "NAME: pty /dev/pts/N" (and the link),
// "NAME: tcp 127.0.0.1:PORT" or "NAME: attached PATH" once ready. On a tty
// the device's DTR is set for real; a link that has no modem lines warns
// once. Returns the exit code.
int Serve(const char* name, const LinkOptions& options, Device& device);

}  // namespace simdevice
