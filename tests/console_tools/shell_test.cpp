// FILE-DOS as the operator meets it: QXTOdos started from a terminal (a
// pseudo-terminal that is its controlling terminal) runs the user's SHELL
// there, here a small script that changes the terminal and the TNC's line
// behind the program's back; the program comes back with both as they
// were, its screen drawn again and the TNC port in use. Started without a
// terminal it says so and goes on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "basic/basic.h"
#include "tests/support/testsupport.h"

namespace {

namespace fs = std::filesystem;

// A program directory with the shipped data, the demo configuration in its
// drive root, and the shell script.
struct Station {
  Station() {
    fs::create_directories(prog);
    fs::copy(fs::path(QXTO_SOURCE_DIR) / "data", prog, fs::copy_options::recursive);
    fs::copy_file(fs::path(QXTO_SOURCE_DIR) / "data" / "CFIG860.QXT", dir.Path() / "CFIG860.QXT");
    testsupport::WriteHostFile(script,
                               "#!/bin/sh\n"
                               "echo \"shell in $(pwd)\" > \"$QXTO_TEST_MARK\"\n"
                               "sleep 0.3\n"
                               "stty -echo\n"                              // the terminal, changed
                               "stty -F \"$QXTO_TEST_TNC\" 1200 icanon\n"  // and the TNC's line
                               "exit 0\n");
    fs::permissions(script, fs::perms::owner_all);
  }

  // Starts qxtodos with `tty` as its controlling terminal and standard
  // streams, or with none (tty -1: standard input /dev/null, output to a file).
  pid_t Start(int tty, const std::string& com1, const std::string& keys, int seconds) {
    const std::string bin = std::string(QXTO_BINARY_DIR) + "/programs/qxtodos";
    std::vector<std::string> args = {bin,
                                     "--headless",
                                     "--dos-shell",
                                     "--dir=" + prog.string(),
                                     "--root=" + dir.Path().string(),
                                     "--com1=" + com1,
                                     "--keys=" + keys,
                                     "--run-seconds=" + std::to_string(seconds),
                                     "--dump-text=" + dump.string(),
                                     "/N"};
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setsid();
    if (tty >= 0) {
      ::ioctl(tty, TIOCSCTTY, 0);
      for (int fd = 0; fd <= 2; ++fd) ::dup2(tty, fd);
    } else {
      const int in = ::open("/dev/null", O_RDONLY);
      const int out = ::open((dir.Path() / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    for (int fd = 3; fd < 1024; ++fd) ::close(fd);
    ::setenv("SHELL", script.c_str(), 1);
    ::setenv("QXTO_TEST_MARK", mark.c_str(), 1);
    ::setenv("QXTO_TEST_TNC", com1.c_str(), 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(bin.c_str(), argv.data());
    _exit(127);
  }

  testsupport::TempDir dir;
  fs::path prog = dir.Path() / "QXTO", script = dir.Path() / "shell.sh", mark = dir.Path() / "mark.txt",
           dump = dir.Path() / "screen.txt";
};

// Reads what waits on a descriptor into `into`; true when something came.
bool Drain(int fd, std::string& into) {
  bool any = false;
  char buf[4096];
  for (pollfd p{fd, POLLIN, 0}; ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    into.append(buf, static_cast<size_t>(n));
    any = true;
  }
  return any;
}

// Waits for the program to end (at most a minute of real time), reading
// the terminal and the TNC line meanwhile; `atMark` is how much the TNC
// had been sent when the shell had started.
int Wait(pid_t pid, int terminal, int tnc, const fs::path& mark, std::string& tncBytes, size_t& atMark) {
  std::string screen;
  atMark = std::string::npos;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < end) {
    if (terminal >= 0) Drain(terminal, screen);
    if (tnc >= 0) Drain(tnc, tncBytes);
    if (atMark == std::string::npos && fs::exists(mark)) {
      // The program waits for the shell now: what it sent before has come.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (tnc >= 0) Drain(tnc, tncBytes);
      atMark = tncBytes.size();
    }
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      if (tnc >= 0) Drain(tnc, tncBytes);
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ADD_FAILURE() << "the program did not end";
  return -1;
}

std::vector<std::string> Rows(const fs::path& dump) {
  std::vector<std::string> rows;
  const std::string text = testsupport::ReadHostFile(dump);
  for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    rows.push_back(text.substr(at, nl - at));
  return rows;
}

TEST(DosShell, RunsInTheTerminalAndComesBackWithTheScreenAndThePorts) {
  Station st;
  int terminal = -1, terminalSlave = -1, tnc = -1, tncSlave = -1;
  ASSERT_EQ(::openpty(&terminal, &terminalSlave, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(::openpty(&tnc, &tncSlave, nullptr, nullptr, nullptr), 0);
  const std::string tncPath = ::ttyname(tncSlave);
  termios before{};
  ASSERT_EQ(::tcgetattr(terminalSlave, &before), 0);
  ASSERT_TRUE(before.c_lflag & ECHO);

  const pid_t pid = st.Start(terminalSlave, tncPath, "{wait 5}FD{wait 5}XP", 20);
  std::string tncBytes;
  size_t atMark = 0;
  EXPECT_EQ(Wait(pid, terminal, tnc, st.mark, tncBytes, atMark), 0);

  EXPECT_EQ(testsupport::ReadHostFile(st.mark), "shell in " + st.prog.string() + "\n")
      << "the shell ran, in the program directory";
  termios after{};
  ASSERT_EQ(::tcgetattr(terminalSlave, &after), 0);
  EXPECT_TRUE(after.c_lflag & ECHO) << "the terminal as it was";
  termios line{};
  ASSERT_EQ(::tcgetattr(tncSlave, &line), 0);
  EXPECT_FALSE(line.c_lflag & ICANON) << "the TNC's line raw again";
  EXPECT_EQ(::cfgetospeed(&line), static_cast<speed_t>(B9600)) << "at the program's rate";
  ASSERT_NE(atMark, std::string::npos);
  EXPECT_GT(tncBytes.size(), atMark) << "the TNC port in use after the shell (XMT-Posit)";

  const auto rows = Rows(st.dump);
  ASSERT_EQ(rows.size(), 25u) << "25 rows until F7";
  std::string all;
  for (const auto& r : rows) all += r + "\n";
  EXPECT_NE(all.find("| TNC |"), std::string::npos) << "the map screen drawn again\n" << all;
  EXPECT_EQ(all.find("To return to QXTO"), std::string::npos) << "the graphics screen back";
  for (int fd : {terminal, terminalSlave, tnc, tncSlave}) ::close(fd);
}

TEST(DosShell, WithoutATerminalSaysSoAndGoesOn) {
  Station st;
  const pid_t pid = st.Start(-1, "none", "{wait 5}FD", 6);
  std::string none;
  size_t atMark = 0;
  EXPECT_EQ(Wait(pid, -1, -1, st.mark, none, atMark), 0);
  EXPECT_FALSE(fs::exists(st.mark)) << "no shell ran";
  const auto rows = Rows(st.dump);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(basic::Trim(rows.back()), "No terminal to run a DOS shell in: start QXTO from a terminal");
}

}  // namespace
