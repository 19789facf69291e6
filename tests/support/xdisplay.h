// For the window tests: an X display (the one set in DISPLAY, or an Xvfb
// of our own for as long as the object lives; Get() is false when neither
// can be had, CI without Xvfb, and the test skips), and the comparison of
// what a window shows with the screen's picture.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/presenter.h"

namespace testsupport {

class XDisplay {
 public:
  ~XDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // True when a display is set or an Xvfb of ours started. `ownServer`
  // starts an Xvfb of our own even when a display is set (when Xvfb is
  // there), so that a test moving the pointer shares it with nobody.
  bool Get(bool ownServer = false) {
    const char* d = std::getenv("DISPLAY");
    const bool set = d && *d;
    if (set && !ownServer) return true;
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return set;
    int fds[2];
    if (pipe(fds) != 0) return set;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives the test
      close(fds[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char buf[32];
    while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.empty() || number.find('\n') == std::string::npos) return set;
    number.pop_back();
    setenv("DISPLAY", (":" + number).c_str(), 1);
    own_ = true;
    return true;
  }
  bool Own() const { return own_; }

 private:
  pid_t pid_ = -1;
  bool own_ = false;
};

// Every screen pixel against the window pixel at the centre of its place in
// the picture (the window stretches 350 lines to the 4:3 height).
inline int Mismatches(const std::vector<uint32_t>& shot, int shotW, int originX, int originY,
                      const std::vector<uint32_t>& png, int w, int h, int px, int py, int pw, int ph) {
  int bad = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int wx = originX + px + (2 * x + 1) * pw / (2 * w);
      const int wy = originY + py + (2 * y + 1) * ph / (2 * h);
      bad += shot[static_cast<size_t>(wy * shotW + wx)] != png[static_cast<size_t>(y * w + x)];
    }
  return bad;
}

inline bool PumpUntilShown(pc::WindowPresenter& win, pc::Screen& s, pc::Input& in) {
  for (int i = 0; i < 600; ++i) {
    win.Pump(s, in);
    if (win.ShownGeneration() == s.Generation()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace testsupport
