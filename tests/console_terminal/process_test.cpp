// QXTOdos as the operator runs it, against the simulators' own processes on
// the real clock: the TNC over TCP and the GPS on a tty, then the other way
// round. The TNC reports a connection; the operator's keys reach the TNC
// through the terminal, which puts it back in converse mode; the GPS's fix
// shows as the own course and speed.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/testsupport.h"

namespace {

namespace fs = std::filesystem;

// A simulator's process, started with its arguments; its first lines tell
// where it listens.
struct Simulator {
  pid_t pid = -1;
  fs::path out;
  ~Simulator() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  bool Start(const fs::path& program, std::vector<std::string> args, const fs::path& outFile) {
    out = outFile;
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      std::freopen(out.c_str(), "w", stdout);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    return true;
  }
  // The text after "NAME: word " in the simulator's output, once it is there.
  std::string Wait(const std::string& what) {
    for (int i = 0; i < 200; ++i) {
      const std::string text = testsupport::ReadHostFile(out);
      const size_t at = text.find(what);
      if (at != std::string::npos && text.find('\n', at) != std::string::npos)
        return text.substr(at + what.size(), text.find('\n', at) - at - what.size());
      usleep(25000);
    }
    return {};
  }
};

struct Station {
  explicit Station(bool tcp) : tncOnTcp(tcp) {}
  bool tncOnTcp;
  testsupport::TempDir dir;
  Simulator tnc, gps;
  std::string com1, com2;
  fs::path tncLog, screen;
  pid_t program = -1;

  void Start() {
    const fs::path bin = fs::path(QXTO_BINARY_DIR);
    const fs::path prog = dir.Path() / "QXTO";
    fs::create_directories(prog);
    fs::copy(fs::path(QXTO_SOURCE_DIR) / "data", prog, fs::copy_options::recursive);
    testsupport::WriteHostFile(dir.Path() / "CFIG860.QXT",
                               testsupport::ReadHostFile(fs::path(QXTO_FIXTURES) / "engine_nmea" / "CFIG860.QXT"));
    // The TNC reports a connection a few seconds after the program came.
    testsupport::WriteHostFile(dir.Path() / "connect.txt", "#delay 6\n*** CONNECTED to K1ABC\n");
    tncLog = dir.Path() / "tnc.log";
    screen = dir.Path() / "screen.txt";
    const fs::path tncLink = dir.Path() / "tnc", gpsLink = dir.Path() / "gps";
    std::vector<std::string> tncArgs{"--log", tncLog.string(), "--replay", (dir.Path() / "connect.txt").string(),
                                     "--start", "0", "--exit-after", "60"};
    std::vector<std::string> gpsArgs{"--speed", "40", "--course", "45", "--exit-after", "60"};
    const std::vector<std::string> tcp{"--tcp", "0"}, tncPty{"--pty=" + tncLink.string()},
        gpsPty{"--pty=" + gpsLink.string()};
    const auto& tncWhere = tncOnTcp ? tcp : tncPty;
    const auto& gpsWhere = tncOnTcp ? gpsPty : tcp;
    tncArgs.insert(tncArgs.begin(), tncWhere.begin(), tncWhere.end());
    gpsArgs.insert(gpsArgs.begin(), gpsWhere.begin(), gpsWhere.end());
    ASSERT_TRUE(tnc.Start(bin / "tools" / "simtnc" / "simtnc", tncArgs, dir.Path() / "simtnc.out"));
    ASSERT_TRUE(gps.Start(bin / "tools" / "simgps" / "simgps", gpsArgs, dir.Path() / "simgps.out"));
    if (tncOnTcp) {
      com1 = "tcp:" + tnc.Wait("simtnc: tcp ");
      ASSERT_FALSE(gps.Wait("simgps: link ").empty());
      com2 = gpsLink.string();  // the pty's slave: a tty device to the program
    } else {
      ASSERT_FALSE(tnc.Wait("simtnc: link ").empty());
      com1 = tncLink.string();
      com2 = "tcp:" + gps.Wait("simgps: tcp ");
    }
    ASSERT_GT(com1.size(), 4u);
    ASSERT_GT(com2.size(), 4u);
    const std::string cmd = (bin / "programs" / "qxtodos").string() + " --headless --real-clock --root=" +
                            dir.Path().string() + " --dir=" + prog.string() + " --com1=" + com1 + " --com2=" + com2 +
                            " \"--keys={at 12}hello{Enter}{at 14}{Esc}\" --run-seconds=20 --dump-text=" +
                            screen.string() + " >/dev/null 2>&1 </dev/null";
    program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  void Check() {
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string log = testsupport::ReadHostFile(tncLog);
    // The conversation's set-up, the typed line, and converse mode again.
    const std::string talk = std::string("\x03") + "FLOW on\rBK off\rEcho ON\rK\rhello\r\x03" +
                             "Echo OFF\rFLOW off\rMCON off\rD\rCONV\r";
    EXPECT_NE(log.find(talk), std::string::npos) << (tncOnTcp ? "tcp: " : "tty: ") << log;
    // The GPS's course and speed (40 knots: 46 miles an hour) as the own.
    const std::string text = testsupport::ReadHostFile(screen);
    EXPECT_NE(text.find("045\xF8" "046MPH"), std::string::npos) << text;  // the degree sign of code page 437
  }
};

TEST(Devices, TerminalAndGpsOverTcpAndTty) {
  const fs::path bin = fs::path(QXTO_BINARY_DIR);
  ASSERT_TRUE(fs::exists(bin / "programs" / "qxtodos"));
  ASSERT_TRUE(fs::exists(bin / "tools" / "simgps" / "simgps"));
  // Both runs side by side: 20 seconds of real time.
  Station tcp(true), tty(false);
  tcp.Start();
  tty.Start();
  tcp.Check();
  tty.Check();
}

}  // namespace
