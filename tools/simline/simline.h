// The line from a simulated device (simtnc, simdigitizer) to the program
// under test: a new pseudo-terminal, with a link at a chosen path if
// wanted; a TCP port on the loopback address that the program connects to,
// one client at a time; or an existing tty. Nothing on it ever blocks.
#pragma once

#include <cstdio>
#include <string>

namespace simline {

enum class Mode { Pty, Tcp, Attach };

class Line {
 public:
  Line() = default;
  // Closes the line and removes its link.
  ~Line();
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  // Makes the line (`where`: the link path or nothing, the port, the tty)
  // and prints what it made, as "NAME: pty /dev/pts/N" and "NAME: link
  // PATH", "NAME: tcp 127.0.0.1:PORT" or "NAME: attached PATH"; false with
  // a message on the standard error.
  bool Open(const std::string& name, Mode mode, const std::string& where);
  Mode GetMode() const { return mode_; }
  // Every byte the program sends, as it came, goes to the file too; false
  // with a message when it cannot be written.
  bool LogReceived(const std::string& path);

  // Whether the program is on the line now: a TCP client taken, the
  // pseudo-terminal's other end open. An attached tty that hangs up is Gone.
  bool Present();
  bool Gone() const { return gone_; }
  // What the program sent, empty when nothing; false when a TCP client left
  // (the line then waits for the next one).
  bool Read(std::string& bytes);
  // False when the bytes did not go out within two seconds; a TCP client
  // is dropped then.
  bool Write(const std::string& bytes);
  // Waits up to `ms` milliseconds for the program's bytes or a client.
  void Wait(int ms);
  // Sets the line's DTR (the program's DSR across a null-modem cable);
  // false when the line has no modem lines (a pseudo-terminal, TCP).
  bool SetDtr(bool on);

 private:
  void DropClient();

  std::string name_;
  Mode mode_ = Mode::Pty;
  int fd_ = -1;        // the line to the program
  int listenFd_ = -1;  // TCP: where clients come
  std::string slave_, link_;
  std::FILE* log_ = nullptr;
  bool present_ = false;
  bool gone_ = false;
};

// Seconds on a steady clock.
double Now();

// Makes SIGINT, SIGTERM and SIGHUP ask the simulator to stop (and a
// vanished reader no signal at all).
void CatchStopSignals();
bool StopRequested();

// When a simulator ends: on a stop signal, after --exit-after seconds (0:
// never), or 2 seconds after its work is done (with --exit-when-done).
class Ending {
 public:
  explicit Ending(double exitAfter);
  void WorkDone(double now);
  bool Reached(double now) const;

 private:
  double began_, exitAfter_, doneAt_ = -1;
};

// A simulator's command line, option by option. A bad option or value
// prints the message and the usage and ends the program with code 2.
class Args {
 public:
  Args(std::string name, std::string usage, int argc, char** argv);
  // The next option; false after the last.
  bool Next();
  const std::string& Option() const { return option_; }
  // The option's value, the argument after it.
  std::string Value();
  // A value that is a number of 0 or more.
  double Number();
  // Takes --pty, --pty=LINK, --pty-link LINK, --tcp PORT and --attach PATH.
  bool LineOption(Mode& mode, std::string& where);
  // Takes --exit-after SECONDS and --exit-when-done; -h and --help print
  // the usage and end the program; any other option ends it as unknown.
  void EndOption(double& exitAfter, bool& exitWhenDone);
  // Ends the program over a bad option or value.
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  std::string name_, usage_, option_;
  int argc_;
  char** argv_;
  int next_ = 1;
};

}  // namespace simline
