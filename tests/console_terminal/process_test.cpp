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
#include <memory>
#include <string>
#include <vector>

#include "tests/support/simtnc_process.h"
#include "tests/support/testsupport.h"

namespace {

namespace fs = std::filesystem;

struct Station {
  explicit Station(bool tcp) : tncOnTcp(tcp) {}
  bool tncOnTcp;
  testsupport::TempDir dir;
  std::unique_ptr<testsupport::SimTncProcess> tnc, gps;  // the simulators' processes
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
                                     "--start", "0"};
    std::vector<std::string> gpsArgs{"--speed", "40", "--course", "45"};
    const std::vector<std::string> tcp{"--tcp", "0"}, tncPty{"--pty=" + tncLink.string()},
        gpsPty{"--pty=" + gpsLink.string()};
    const auto& tncWhere = tncOnTcp ? tcp : tncPty;
    const auto& gpsWhere = tncOnTcp ? gpsPty : tcp;
    tncArgs.insert(tncArgs.begin(), tncWhere.begin(), tncWhere.end());
    gpsArgs.insert(gpsArgs.begin(), gpsWhere.begin(), gpsWhere.end());
    // Each tells where it listens on its first line; a pty's link is made by then.
    tnc = std::make_unique<testsupport::SimTncProcess>((bin / "tools" / "simtnc" / "simtnc").string(), tncArgs);
    gps = std::make_unique<testsupport::SimTncProcess>((bin / "tools" / "simgps" / "simgps").string(), gpsArgs);
    const auto tcpAddress = [](const std::string& first) {
      const size_t at = first.find(": tcp ");
      return at == std::string::npos ? std::string() : "tcp:" + first.substr(at + 6);
    };
    com1 = tncOnTcp ? tcpAddress(tnc->where) : tncLink.string();
    com2 = tncOnTcp ? gpsLink.string() : tcpAddress(gps->where);  // the pty's slave: a tty to the program
    ASSERT_TRUE(fs::exists(tncOnTcp ? gpsLink : tncLink)) << tnc->where << " " << gps->where;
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
