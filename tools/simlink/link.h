// The simulators' end of a COM port: a pseudo-terminal the simulator makes
// (optionally with a symbolic link to its slave for the program to open), a
// TCP port on 127.0.0.1 it listens on (one client at a time), or an existing
// tty it attaches to (such as the program's own pty:LINK). Never blocks.
#pragma once

#include <string>

namespace simlink {

enum class Mode { Pty, Tcp, Attach };

class Link {
 public:
  Link() = default;
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;
  // Removes the symbolic link it made (when it still points at its pty).
  ~Link();

  // Pty: `where` is the link path or empty; Tcp: the port number (0 picks a
  // free one); Attach: the tty's path. False with `error` when it failed.
  bool Open(Mode mode, const std::string& where, std::string& error);
  // The lines to print for whoever starts the simulator, each with its
  // prefix: "NAME: pty /dev/pts/N", "NAME: link PATH", "NAME: tcp 127.0.0.1:P",
  // "NAME: attached PATH".
  std::string Describe(const std::string& name) const;

  // Whether the program is at the far end now (a waiting TCP client is
  // taken). A pty without its slave open reads as absent.
  bool Present();
  // An attached tty whose far end went away: the simulator should end.
  bool Gone() const { return gone_; }
  // What the program sent ("" when nothing waits or nobody is there).
  std::string Read();
  // Sends to the program; false when it could not (a TCP client is then
  // dropped, so a new one may come).
  bool Write(const std::string& bytes);
  // Sleeps up to `ms` milliseconds or until the program sends.
  void Wait(int ms);
  Mode GetMode() const { return mode_; }

 private:
  void Drop();

  Mode mode_ = Mode::Pty;
  int fd_ = -1, listenFd_ = -1;
  bool gone_ = false;
  std::string slave_, link_, where_;
  int tcpPort_ = 0;
};

// Seconds on a steady clock, for the simulators' timing.
double Now();

}  // namespace simlink
