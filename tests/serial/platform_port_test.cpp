// The ports as the program reaches them: a COMn mapping in the platform
// settings, the DOS file layer's COM files on top.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/support/testsupport.h"

namespace {

using namespace std::chrono_literals;

template <class Pred>
bool Eventually(Pred pred) {
  for (int i = 0; i < 400; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return pred();
}

TEST(PlatformPorts, AComFileOnAPseudoTerminalTheProgramMade) {
  testsupport::TempDir links;
  const std::string link = (links.Path() / "com1").string();
  testsupport::HeadlessPlatform hp([&](pc::PlatformSettings& s) { s.com[1] = "pty:" + link; });
  auto& dos = *hp.pf->dos;
  std::vector<int> errors;
  hp.pf->trap.Install([&](int e) {
    errors.push_back(e);
    return pc::Resume::Next;
  });
  ASSERT_TRUE(dos.OpenCom(1, "COM1:9600,N,8,1,CS0,DS0,CD0"));
  pc::SerialPort& port = *hp.pf->com[1];
  EXPECT_NE(port.Describe().find(link), std::string::npos);

  // A terminal program attaches to the link.
  const int peer = ::open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(peer, 0);
  termios t{};
  ::tcgetattr(peer, &t);
  ::cfmakeraw(&t);
  ::tcsetattr(peer, TCSANOW, &t);
  ASSERT_TRUE(Eventually([&] { return port.Connected(); }));

  ASSERT_EQ(::write(peer, "cmd:\r\nN0VTQ>QXT860:>hi\rpart", 27), 27);
  ASSERT_TRUE(Eventually([&] { return dos.ComWaiting(1) == 27; }));
  std::string line;
  EXPECT_TRUE(dos.ComLineInput(1, line, 1));
  EXPECT_EQ(line, "cmd:");
  EXPECT_TRUE(dos.ComLineInput(1, line, 1));
  EXPECT_EQ(line, "\nN0VTQ>QXT860:>hi");
  const double t0 = hp.Clock().Elapsed();
  EXPECT_FALSE(dos.ComLineInput(1, line, 1)) << "no CR: the time-out gives the part";
  EXPECT_EQ(line, "part");
  EXPECT_GE(hp.Clock().Elapsed() - t0, 1.0);

  // More than the receive buffer holds while nobody reads: error 69.
  const std::string flood(3000, 'x');
  for (int i = 0; i < 4; ++i) ASSERT_EQ(::write(peer, flood.data(), flood.size()), 3000);
  ASSERT_TRUE(Eventually([&] { return dos.ComWaiting(1) >= 8192; }));
  EXPECT_FALSE(dos.ComLineInput(1, line, 0.1));
  EXPECT_EQ(errors, std::vector<int>{pc::err::kCommBufferOverflow});

  // The terminal program goes: writes report the device error, no hang.
  ::close(peer);
  errors.clear();
  ASSERT_TRUE(Eventually([&] { return !port.Connected(); }));
  EXPECT_FALSE(dos.Print(1, "conv\r"));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), pc::err::kDeviceIo);
  dos.Close(1);
}

}  // namespace
