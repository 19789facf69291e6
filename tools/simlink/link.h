// The simulators' end of a COM port: a pseudo-terminal the simulator makes
// (optionally with a symbolic link to its slave for the program to open), a
// TCP port on 127.0.0.1 it listens on (one client at a time), or an existing
// tty it attaches to (such as the program's own pty:LINK). Never blocks.
#pragma once

#include <cstdio>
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

// A simulator's command line: its own options, and those of the link
// (--pty[=LINK], --pty-link LINK, --tcp PORT, --attach PATH) and -h/--help,
// which are taken on the way. A bad one ends the program with 2.
class CommandLine {
 public:
  CommandLine(int argc, char** argv, const char* name, const char* usage);
  // The next option of the simulator's own; false at the end.
  bool Next(std::string& option);
  std::string Value();                    // the option's value
  double Number(bool negative = false);   // the option's value as a number
  [[noreturn]] void Unknown(const std::string& option) const;
  // "NAME: message" on the error output, and the end with `status`.
  [[noreturn]] void Fail(const std::string& message, int status) const;
  // A file to write (empty path: none); ends with 1 when it cannot be made.
  FILE* OpenLog(const std::string& path) const;
  // Opens the link the options chose and prints where it is.
  void Open(Link& link) const;

  Mode mode = Mode::Pty;
  std::string where;

 private:
  int argc_;
  char** argv_;
  int i_ = 0;
  std::string name_, usage_, option_;
};

// SIGINT, SIGTERM and SIGHUP ask the simulator to end; SIGPIPE is ignored.
void CatchStopSignals();
bool StopRequested();

}  // namespace simlink
