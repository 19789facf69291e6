/*
 * Turns the watched items into one poll call whose timeout is the shortest limit, and starts it
 * again with the time left when a signal interrupts it.
 */
#include "platform/wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <vector>

namespace pc {

void WaitForAny(const WaitFor* items, size_t count, double seconds) {
  std::vector<pollfd> fds;
  fds.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const WaitFor& w = items[i];
    if (w.within >= 0) seconds = std::min(seconds, w.within);
    if (w.fd >= 0 && (w.read || w.write))
      fds.push_back({w.fd, static_cast<short>((w.read ? POLLIN : 0) | (w.write ? POLLOUT : 0)), 0});
  }
  // Written this way round, the test also returns for NaN.
  if (!(seconds > 0)) return;
  // The cap of an hour keeps the milliseconds, at most 3600000, within an int.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::min(seconds, 3600.0));
  for (;;) {
    const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    // Rounded up, so a wait never ends just short of its time and spins.
    const int ms = static_cast<int>(std::ceil(left * 1000));
    if (::poll(fds.data(), fds.size(), ms) >= 0 || errno != EINTR) return;
  }
}

}  // namespace pc
