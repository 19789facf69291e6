// The standalone simulators' end of the link to the program: a
// pseudo-terminal they make (optionally with a fixed link name to its
// slave), a loopback TCP port they listen on, or an existing tty they
// attach to. One program at a time.
#pragma once

#include <string>

namespace simdevice {

struct Link {
  std::string mode;   // "pty", "tcp" or "attach"
  std::string slave;  // the pty's slave
  std::string path;   // the link made to it
  int fd = -1;        // to the program (pty master, attached tty, TCP client)
  int listenFd = -1;
};

// Opens the link; prints "NAME: pty /dev/pts/N" (and "NAME: link PATH"),
// "NAME: tcp 127.0.0.1:PORT" or "NAME: attached PATH". False with a
// message when it cannot.
bool OpenLink(const char* name, const std::string& mode, const std::string& where, Link& link);
// Whether the program is there now (a TCP client is taken here); `gone`
// is set when an attached tty went away.
bool Present(Link& link, bool& gone);
// The program went away (TCP: the client is dropped, a new one may come).
void Dropped(Link& link);
// Waits a little for the next thing to do.
void Wait(Link& link, bool present);
// Closes it and removes the link name when it still points at the slave.
void CloseLink(Link& link);

// Raw mode on a tty.
void MakeRaw(int fd);
// All of `s`, waiting at most 2 seconds for room; false when the link failed.
bool WriteAll(int fd, const std::string& s);

}  // namespace simdevice
