// The simulated TNC in a process of its own, for tests that talk to it over
// the loopback network or a pseudo-terminal: started with its options, its
// first line of output ("simtnc: tcp 127.0.0.1:PORT", "simtnc: pty ...") kept,
// stopped when the object goes. It ends by itself after 60 seconds, so it
// never outlives a stuck test for long.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

class SimTncProcess {
 public:
  SimTncProcess(std::string exe, std::vector<std::string> args) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      args.push_back("--exit-after");
      args.push_back("60");
      std::vector<char*> argv = {exe.data()};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(exe.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    // The pipe stays open to the end so the simulator never writes into nothing.
    pipe_ = ::fdopen(out[0], "r");
    char buf[512];
    if (pipe_ && std::fgets(buf, sizeof buf, pipe_)) where = buf;
    while (!where.empty() && where.back() == '\n') where.pop_back();
  }
  ~SimTncProcess() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      int st = 0;
      ::waitpid(pid, &st, 0);
    }
    if (pipe_) std::fclose(pipe_);
  }
  SimTncProcess(const SimTncProcess&) = delete;
  SimTncProcess& operator=(const SimTncProcess&) = delete;

  // Whether it has ended, and with which exit code.
  bool Exited(int& code) {
    int st = 0;
    if (pid <= 0 || ::waitpid(pid, &st, WNOHANG) != pid) return false;
    pid = -1;
    code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return true;
  }

  pid_t pid = -1;
  std::string where;  // its first line of output

 private:
  FILE* pipe_ = nullptr;
};

}  // namespace testsupport
