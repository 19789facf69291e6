// The station program with a TNC port that takes nothing: a pseudo-terminal
// nobody attached to, a TCP address nobody listens on, a tty that is not
// there. Each write that fails shows the I/O-glitch mark and is dropped
// after the trap's repeat; the program keeps running and never stops for
// the ten-second error report. Headless on the virtual clock.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/program.h"
#include "tests/support/testsupport.h"

namespace {

namespace fs = std::filesystem;

int FreeTcpPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(s);  // free again: a connection to it is refused
  return ntohs(a.sin_port);
}

TEST(DeviceAway, ATncPortThatTakesNothingLeavesTheProgramRunning) {
  testsupport::TempDir scratch;
  const std::string mappings[] = {"pty", "tcp:127.0.0.1:" + std::to_string(FreeTcpPort()),
                                  (scratch.Path() / "ttyUSB9").string()};
  for (const std::string& mapping : mappings) {
    SCOPED_TRACE(mapping);
    testsupport::HeadlessPlatform hp([&](pc::PlatformSettings& s) {
      s.com[1] = mapping;
      s.runSeconds = 120;
    });
    hp.CopyIntoProgramDir(fs::path(QXTO_SOURCE_DIR) / "data");
    fs::copy_file(hp.ProgramPath("CFIG860.QXT"), hp.RootPath("CFIG860.QXT"));
    qxto::Program prog(*hp.pf, qxto::StandardEdition());
    EXPECT_EQ(qxto::RunProgram(prog, ""), 0);
    EXPECT_GE(hp.pf->RunTime(), 120) << "the run went on to its end";
    EXPECT_GE(prog.eng.GlitchTime, 0) << "a write failed with the I/O glitch";
    EXPECT_EQ(prog.eng.ErrorsResumed, 0) << "and never took the full report";
  }
}

}  // namespace
