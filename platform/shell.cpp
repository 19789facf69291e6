// SHELL: a command shell in the terminal the program was started from,
// and the memory figures of FRE.
#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dos.h"
#include "platform/serial.h"

namespace pc {

namespace {

// The terminal the program was started from, when the program holds its
// foreground (a program started in the background must not take it).
bool HaveTerminal() {
  if (!::isatty(STDIN_FILENO)) return false;
  const pid_t group = ::tcgetpgrp(STDIN_FILENO);
  return group >= 0 && group == ::getpgrp();
}

// Ctrl-C and Ctrl-\ typed in the shell are the shell's, not the program's.
class IgnoreInterrupts {
 public:
  IgnoreInterrupts() {
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &int_);
    ::sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~IgnoreInterrupts() {
    ::sigaction(SIGINT, &int_, nullptr);
    ::sigaction(SIGQUIT, &quit_, nullptr);
  }
  IgnoreInterrupts(const IgnoreInterrupts&) = delete;
  IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

 private:
  struct sigaction int_{}, quit_{};
};

void DefaultSignals() {
  ::signal(SIGINT, SIG_DFL);
  ::signal(SIGQUIT, SIG_DFL);
}

}  // namespace

int Dos::Shell(std::string_view command) {
  if (!shellAllowed_) return -1;
  const bool interactive = command.empty();
  const bool terminal = HaveTerminal();
  if (interactive && !terminal) return -1;
  const char* sh = std::getenv("SHELL");
  const std::string shell = sh && *sh ? sh : "/bin/sh";
  const std::string cmd(command);

  termios saved{};
  const bool restoreTerminal = terminal && ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (interactive) {
    std::fputs("\r\nQXTO: a shell in the program directory; type exit to return to QXTO.\r\n", stderr);
  }
  std::fflush(nullptr);
  int status = 0;
  {
    IgnoreInterrupts quiet;
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
      DefaultSignals();
      if (::chdir(programDir_.c_str()) != 0) _exit(127);
      if (interactive) {
        ::execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
      } else {
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
    while (::waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) {
        status = -1;
        break;
      }
    }
  }
  // What the shell and its programs left changed is set back.
  if (restoreTerminal) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
  for (SerialPort* port : ports_)
    if (port && port->IsOpen()) port->Reassert();
  if (status < 0) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
}

Dos::FreeMemory Dos::Fre() const {
  FreeMemory m;
  m.heap = static_cast<double>(::mallinfo2().fordblks);
  const long pages = ::sysconf(_SC_AVPHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
  if (pages > 0 && size > 0) m.system = static_cast<double>(pages) * static_cast<double>(size);
  return m;
}

}  // namespace pc
