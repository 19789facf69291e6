#include "platform/serial.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/serial_fd.h"
#include "tests/support/testsupport.h"

namespace {

using namespace std::chrono_literals;

// Kernel buffers move bytes between the two ends of a pty or a socket a
// little later; poll for what we expect, for a bounded time.
template <class Pred>
bool Eventually(Pred pred) {
  for (int i = 0; i < 400; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return pred();
}

std::string ReadFd(int fd) {
  std::string s;
  char buf[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    s.append(buf, static_cast<size_t>(n));
  }
  return s;
}

void WriteFd(int fd, std::string_view s) { ASSERT_EQ(::write(fd, s.data(), s.size()), static_cast<ssize_t>(s.size())); }

std::string TempPath(const char* name) {
  return std::string(::testing::TempDir()) + "/" + name + "-" + std::to_string(::getpid());
}

TEST(SerialMapping, ReadsEveryDocumentedForm) {
  struct Row { const char* mapping; bool ok; const char* describe; };
  const Row rows[] = {
      {"", true, "none"},           {"none", true, "none"},
      {"/dev/ttyUSB0", true, "/dev/ttyUSB0"}, {"tcp:localhost:8001", true, "tcp:localhost:8001"},
      {"tcp:[::1]:8001", true, "tcp:::1:8001"}, {"pty", true, "pty"},
      {"pty:/tmp/qxto-com1", true, "pty:/tmp/qxto-com1"},
      {"tcp:host", false, ""},      {"tcp::8001", false, ""},  {"tcp:host:0", false, ""},
      {"tcp:host:70000", false, ""}, {"tcp:host:80x", false, ""}, {"pty:", false, ""},
      {"COM1", false, ""},          {"ttyUSB0", false, ""},
  };
  for (const auto& r : rows) {
    auto p = pc::MakeSerialPort(r.mapping);
    EXPECT_EQ(p != nullptr, r.ok) << r.mapping;
    if (p) {
      EXPECT_EQ(p->Describe(), r.describe) << r.mapping;
    }
  }
}

TEST(SerialPair, CarriesBytesAndCrossesTheModemLines) {
  auto [a, b] = pc::MakeSerialPair();
  ASSERT_EQ(a->Open({}), 0);
  EXPECT_FALSE(a->GetModemStatus().dsr) << "far end still closed";
  EXPECT_EQ(a->Write("lost"), 0);
  ASSERT_EQ(b->Open({}), 0);
  EXPECT_EQ(b->Waiting(), 0);

  EXPECT_EQ(a->Write("cmd:\rrest"), 0);
  EXPECT_EQ(b->Waiting(), 9);
  std::string partial, line;
  EXPECT_TRUE(pc::TakeLine(*b, partial, line));
  EXPECT_EQ(line, "cmd:");
  EXPECT_FALSE(pc::TakeLine(*b, partial, line));
  EXPECT_EQ(partial, "rest");

  // Both ends come up with DTR and RTS on, as the BIOS opens a port.
  auto st = b->GetModemStatus();
  EXPECT_TRUE(st.dsr && st.cts && st.dcd);
  EXPECT_EQ(a->ModemControl(), 3);
  struct Row { bool dtr, rts; };
  for (const Row r : {Row{false, true}, Row{true, false}, Row{false, false}, Row{true, true}}) {
    a->SetModemControl(r.dtr, r.rts);
    EXPECT_EQ(a->ModemControl(), (r.dtr ? 1 : 0) | (r.rts ? 2 : 0));
    st = b->GetModemStatus();
    EXPECT_EQ(st.dsr, r.dtr);
    EXPECT_EQ(st.dcd, r.dtr);
    EXPECT_EQ(st.cts, r.rts);
    EXPECT_FALSE(st.ri);
  }
  a->Close();
  st = b->GetModemStatus();
  EXPECT_FALSE(st.dsr || st.cts || st.dcd) << "a closed end drops its lines";
  EXPECT_EQ(a->Write("x"), pc::err::kDeviceIo);
}

TEST(SerialPair, UartRegistersAsTheProgramSeesThem) {
  auto [a, b] = pc::MakeSerialPair();
  a->Open({});
  b->Open({});
  EXPECT_EQ(pc::ReadModemControlRegister(*a), 0x0B);
  EXPECT_EQ(pc::ReadModemStatusRegister(*b), 0xB0) << "CTS, DSR and DCD from the far end";
  // The shared-port switch: DTR off keeps the other bits.
  pc::WriteModemControlRegister(*a, pc::ReadModemControlRegister(*a) & 254);
  EXPECT_EQ(pc::ReadModemControlRegister(*a), 0x0A);
  EXPECT_EQ(pc::ReadModemStatusRegister(*b), 0x10);
  pc::WriteModemControlRegister(*a, pc::ReadModemControlRegister(*a) | 3);
  EXPECT_EQ(pc::ReadModemStatusRegister(*b), 0xB0);
  pc::WriteModemControlRegister(*a, 0);
  EXPECT_EQ(pc::ReadModemStatusRegister(*b), 0);
}

TEST(SerialPair, OverflowDropsTheExcessAndIsReportedOnce) {
  auto [a, b] = pc::MakeSerialPair();
  a->Open({});
  b->Open({});
  b->SetReceiveCapacity(10);
  a->Write("0123456");
  EXPECT_FALSE(b->TakeOverflow());
  a->Write("789ABCD");
  EXPECT_TRUE(b->TakeOverflow());
  EXPECT_FALSE(b->TakeOverflow());
  EXPECT_EQ(b->Read(100), "0123456789");
}

TEST(SerialTty, LineSettingsBecomeTermios) {
  struct Row { pc::SerialSettings s; tcflag_t size, parity; bool stop2; speed_t speed; };
  const Row rows[] = {
      {{9600, 'N', 8, 1}, CS8, 0, false, B9600},
      {{4800, 'E', 7, 2}, CS7, PARENB, true, B4800},
      {{1200, 'O', 7, 1}, CS7, PARENB | PARODD, false, B1200},
      {{300, 'M', 6, 1}, CS6, PARENB | PARODD | CMSPAR, false, B300},
      {{19200, 'S', 5, 1}, CS5, PARENB | CMSPAR, false, B19200},
      {{16000, 'N', 8, 1}, CS8, 0, false, B19200},  // nearest standard rate
  };
  for (const auto& r : rows) {
    termios t{};
    pc::SetLineSettings(t, r.s);
    EXPECT_EQ(t.c_cflag & CSIZE, r.size) << r.s.baud;
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), r.parity) << r.s.baud;
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, r.stop2) << r.s.baud;
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_TRUE(t.c_cflag & CLOCAL);
    EXPECT_EQ(::cfgetospeed(&t), r.speed) << r.s.baud;
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
  }
}

// The program's port on a tty device, the far side a pseudo-terminal master
// held by the test (it stands for the cable and the TNC).
struct TtyRig {
  int master = -1, slave = -1;
  std::string path;
  TtyRig() {
    char name[256];
    EXPECT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    path = name;
    termios t{};
    ::tcgetattr(master, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(master, TCSANOW, &t);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~TtyRig() {
    if (master >= 0) ::close(master);
    if (slave >= 0) ::close(slave);
  }
};

TEST(SerialTty, OpensWithTheLineSettingsAndMovesBytesBothWays) {
  TtyRig rig;
  auto port = pc::MakeSerialPort(rig.path);
  ASSERT_TRUE(port);
  ASSERT_EQ(port->Open({4800, 'E', 7, 2}), 0);
  ::close(rig.slave);  // the port has its own descriptor now
  rig.slave = -1;
  termios t{};
  // The slave's settings are visible through the master of the pair.
  ASSERT_EQ(::tcgetattr(rig.master, &t), 0);
  EXPECT_EQ(::cfgetospeed(&t), B4800);
  EXPECT_TRUE(t.c_cflag & CSTOPB);  // (a pty forces 8 bits, no parity)
  EXPECT_FALSE(t.c_cflag & CRTSCTS);

  EXPECT_EQ(port->Write("MYCALL N0CALL\r"), 0);
  std::string got;
  EXPECT_TRUE(Eventually([&] { return (got += ReadFd(rig.master)).size() >= 14; }));
  EXPECT_EQ(got, "MYCALL N0CALL\r");

  WriteFd(rig.master, "was NOCALL\r\ncmd:");
  EXPECT_TRUE(Eventually([&] { return port->Waiting() == 16; }));
  EXPECT_EQ(port->Read(4), "was ");
  EXPECT_EQ(port->Waiting(), 12);
  std::string partial, line;
  EXPECT_TRUE(pc::TakeLine(*port, partial, line));
  EXPECT_EQ(line, "NOCALL");
  EXPECT_EQ(partial, "\ncmd:");
  // No modem lines on a pseudo-terminal: it reads as ready.
  const auto st = port->GetModemStatus();
  EXPECT_TRUE(st.dsr && st.cts && st.dcd);
}

TEST(SerialTty, ReportsTheVanishedDeviceAndReopensWhenItIsBack) {
  const std::string link = TempPath("qxto-tty-link");
  ::unlink(link.c_str());
  auto rig = std::make_unique<TtyRig>();
  ASSERT_EQ(::symlink(rig->path.c_str(), link.c_str()), 0);
  auto port = pc::MakeSerialPort(link);
  port->SetReopenInterval(0);
  ASSERT_EQ(port->Open({}), 0);
  ::close(rig->slave);
  rig->slave = -1;
  WriteFd(rig->master, "abc");
  EXPECT_TRUE(Eventually([&] { return port->Waiting() == 3; }));

  // The adapter is pulled: the far end goes away and its name with it.
  rig.reset();
  ::unlink(link.c_str());
  EXPECT_TRUE(Eventually([&] { return port->Write("x") == pc::err::kDeviceIo; }));
  EXPECT_TRUE(port->IsOpen());
  EXPECT_EQ(port->Read(10), "abc") << "what had arrived is kept";
  EXPECT_FALSE(port->GetModemStatus().dsr);

  // Plugged in again under the same name.
  rig = std::make_unique<TtyRig>();
  ASSERT_EQ(::symlink(rig->path.c_str(), link.c_str()), 0);
  EXPECT_TRUE(Eventually([&] { return port->Write("back\r") == 0; }));
  ::close(rig->slave);
  rig->slave = -1;
  std::string got;
  EXPECT_TRUE(Eventually([&] { return (got += ReadFd(rig->master)).find("back\r") != std::string::npos; }));
  WriteFd(rig->master, "ok");
  EXPECT_TRUE(Eventually([&] { return port->Waiting() == 2; }));
  ::unlink(link.c_str());
}

TEST(SerialTty, AMissingDeviceGivesADeviceErrorButKeepsTrying) {
  const std::string link = TempPath("qxto-missing");
  ::unlink(link.c_str());
  auto port = pc::MakeSerialPort(link);
  port->SetReopenInterval(0);
  EXPECT_EQ(port->Open({}), pc::err::kDeviceIo);
  EXPECT_TRUE(port->IsOpen());
  EXPECT_EQ(port->Waiting(), 0);
  EXPECT_EQ(port->Write("x"), pc::err::kDeviceIo);
  TtyRig rig;
  ASSERT_EQ(::symlink(rig.path.c_str(), link.c_str()), 0);
  EXPECT_TRUE(Eventually([&] { return port->Write("x") == 0; }));
  port->Close();
  EXPECT_FALSE(port->IsOpen());
  ::unlink(link.c_str());
}

TEST(SerialTty, OverflowBeyondTheReceiveCapacity) {
  TtyRig rig;
  auto port = pc::MakeSerialPort(rig.path);
  ASSERT_EQ(port->Open({}), 0);
  ::close(rig.slave);
  rig.slave = -1;
  const std::string block(3000, 'x');
  for (int i = 0; i < 3; ++i) WriteFd(rig.master, block);
  EXPECT_TRUE(Eventually([&] { return port->Waiting() >= 8192; }));
  EXPECT_EQ(port->Waiting(), 8192);
  EXPECT_TRUE(port->TakeOverflow());
  EXPECT_FALSE(port->TakeOverflow());
  EXPECT_EQ(port->Read(10000).size(), 8192u);
  WriteFd(rig.master, "after");
  EXPECT_TRUE(Eventually([&] { return port->Waiting() == 5; }));
  EXPECT_EQ(port->Read(5), "after");
}

TEST(SerialPty, APeerAttachesLeavesAndComesBack) {
  const std::string link = TempPath("qxto-com1");
  ::unlink(link.c_str());
  auto port = pc::MakeSerialPort("pty:" + link);
  ASSERT_TRUE(port);
  port->SetReopenInterval(0);
  ASSERT_EQ(port->Open({}), 0);
  struct stat st{};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_NE(port->Describe().find("/dev/pts/"), std::string::npos) << port->Describe();
  EXPECT_FALSE(port->Connected());
  EXPECT_EQ(port->Write("nobody\r"), pc::err::kDeviceIo);
  EXPECT_FALSE(port->GetModemStatus().dsr);

  for (int round = 0; round < 2; ++round) {
    int peer = ::open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(peer, 0);
    termios t{};
    ::tcgetattr(peer, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(peer, TCSANOW, &t);
    EXPECT_TRUE(Eventually([&] { return port->Connected(); })) << round;
    EXPECT_TRUE(port->GetModemStatus().dsr);
    EXPECT_EQ(port->Write("\x03\x03\x03"), 0);
    std::string got;
    EXPECT_TRUE(Eventually([&] { return (got += ReadFd(peer)).size() >= 3; }));
    EXPECT_EQ(got, "\x03\x03\x03");
    WriteFd(peer, "cmd:");
    EXPECT_TRUE(Eventually([&] { return port->Waiting() == 4; }));
    EXPECT_EQ(port->Read(4), "cmd:");
    ::close(peer);
    EXPECT_TRUE(Eventually([&] { return port->Write("gone") == pc::err::kDeviceIo; })) << round;
  }
  port.reset();
  EXPECT_NE(::lstat(link.c_str(), &st), 0) << "the link goes with the port";
}

TEST(SerialPty, LeavesAForeignFileAtTheLinkPathAlone) {
  const std::string path = TempPath("qxto-realfile");
  { FILE* f = std::fopen(path.c_str(), "w"); ASSERT_TRUE(f); std::fputs("keep", f); std::fclose(f); }
  auto port = pc::MakeSerialPort("pty:" + path);
  EXPECT_EQ(port->Open({}), pc::err::kDeviceIo);
  struct stat st{};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  port.reset();
  ::unlink(path.c_str());
}

struct Listener {
  int fd = -1;
  int port = 0;
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  int Accept() {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return -1;
    const int c = ::accept(fd, nullptr, nullptr);
    if (c >= 0) ::fcntl(c, F_SETFL, O_NONBLOCK);
    return c;
  }
  ~Listener() { if (fd >= 0) ::close(fd); }
};

TEST(SerialTcp, TalksToAPeerThatClosesAndComesBack) {
  Listener l;
  auto port = pc::MakeSerialPort("tcp:127.0.0.1:" + std::to_string(l.port));
  port->SetReopenInterval(0);
  ASSERT_EQ(port->Open({1200, 'N', 8, 1}), 0);
  int peer = l.Accept();
  ASSERT_GE(peer, 0);
  EXPECT_TRUE(port->GetModemStatus().dcd);
  EXPECT_EQ(port->Write("conv\r"), 0);
  std::string got;
  EXPECT_TRUE(Eventually([&] { return (got += ReadFd(peer)).size() >= 5; }));
  EXPECT_EQ(got, "conv\r");
  WriteFd(peer, "N0CALL>QXT874:>hi\r\n");
  EXPECT_TRUE(Eventually([&] { return port->Waiting() == 19; }));

  ::close(peer);
  EXPECT_TRUE(Eventually([&] { return !port->Connected(); }));
  EXPECT_EQ(port->Read(100).size(), 19u) << "what had arrived is kept";

  // The far side listens again: the port finds it by itself.
  peer = -1;
  EXPECT_TRUE(Eventually([&] {
    port->Waiting();
    pollfd p{l.fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  }));
  peer = l.Accept();
  ASSERT_GE(peer, 0);
  EXPECT_TRUE(Eventually([&] { return port->Connected(); }));
  EXPECT_EQ(port->Write("again\r"), 0);
  got.clear();
  EXPECT_TRUE(Eventually([&] { return (got += ReadFd(peer)).size() >= 6; }));
  EXPECT_EQ(got, "again\r");
  ::close(peer);
}

TEST(SerialTcp, NobodyListeningIsADeviceErrorNotAHang) {
  int port = 0;
  { Listener l; port = l.port; }  // a port that was free a moment ago
  auto p = pc::MakeSerialPort("tcp:127.0.0.1:" + std::to_string(port));
  EXPECT_EQ(p->Open({}), pc::err::kDeviceIo);
  EXPECT_EQ(p->Write("x"), pc::err::kDeviceIo);
  EXPECT_EQ(p->Waiting(), 0);
}

// A pattern of bytes that shows a lost or doubled stretch.
std::string Pattern(size_t n, size_t from = 0) {
  std::string s(n, ' ');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('!' + (from + i) % 89);
  return s;
}

// Writes what the kernel takes from a non-blocking descriptor; the bytes taken.
size_t WriteWhatFits(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

// Reads from the port until `total` bytes came or nothing more comes.
std::string ReadAll(pc::SerialPort& port, size_t total) {
  std::string got;
  Eventually([&] {
    got += port.Read(100000);
    return got.size() >= total;
  });
  return got;
}

// TCP and pseudo-terminals leave to the kernel what the receive buffer has
// no room for, so a burst loses nothing; for TCP the overflow mark comes
// once the kernel's buffer is full too (a pseudo-terminal cannot tell), and
// still nothing is lost.
TEST(SerialFlow, TcpAndPtyLeaveTheExcessToTheKernel) {
  for (const bool tcp : {true, false}) {
    SCOPED_TRACE(tcp ? "tcp" : "pty");
    std::unique_ptr<Listener> l;
    std::unique_ptr<pc::SerialPort> port;
    int peer = -1;
    const std::string link = TempPath("qxto-flow");
    if (tcp) {
      l = std::make_unique<Listener>();
      port = pc::MakeSerialPort("tcp:127.0.0.1:" + std::to_string(l->port));
      ASSERT_EQ(port->Open({}), 0);
      peer = l->Accept();
    } else {
      ::unlink(link.c_str());
      port = pc::MakeSerialPort("pty:" + link);
      ASSERT_EQ(port->Open({}), 0);
      peer = testsupport::OpenTerminal(link);
      ASSERT_TRUE(Eventually([&] { return port->Connected(); }));
    }
    ASSERT_GE(peer, 0);
    // A burst of 12,000 bytes: more than the buffer, less than the kernel holds.
    const std::string burst = Pattern(12000);
    size_t written = 0;
    ASSERT_TRUE(Eventually([&] {
      written += WriteWhatFits(peer, burst.substr(written));
      port->Waiting();
      return written == burst.size();
    }));
    ASSERT_TRUE(Eventually([&] { return port->Waiting() == 8192; }));
    EXPECT_FALSE(port->TakeOverflow()) << "the kernel still had room";
    EXPECT_EQ(ReadAll(*port, burst.size()), burst);

    // Now the sender keeps on until the kernel will take no more.
    std::string sent;
    for (int round = 0; round < 2000; ++round) {
      const std::string more = Pattern(4096, sent.size());
      const size_t n = WriteWhatFits(peer, more);
      sent += more.substr(0, n);
      if (n < more.size()) break;
    }
    ASSERT_TRUE(Eventually([&] { return port->Waiting() == 8192; }));
    if (tcp) {
      EXPECT_TRUE(Eventually([&] { return port->TakeOverflow(); })) << "both buffers are full";
    }
    std::string got;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (got.size() < sent.size() && std::chrono::steady_clock::now() < until) {
      const std::string part = port->Read(100000);
      if (part.empty()) std::this_thread::sleep_for(1ms);
      got += part;
    }
    EXPECT_EQ(got.size(), sent.size());
    EXPECT_TRUE(got == sent) << "nothing lost while the sender waited";
    ::close(peer);
    port.reset();
    ::unlink(link.c_str());
  }
}

// A device that is away or takes nothing: the write reports error 57 once,
// and writes in the same reopen interval are dropped, so the program's
// repeats of the statement go through and it keeps running. The three
// kinds of mapping behave alike.
TEST(SerialFlow, AWriteTheDeviceCannotTakeIsReportedOncePerInterval) {
  int freePort = 0;
  { Listener l; freePort = l.port; }
  const std::string missing = TempPath("qxto-no-such-tty");
  ::unlink(missing.c_str());
  const std::string mappings[] = {"pty", "tcp:127.0.0.1:" + std::to_string(freePort), missing};
  for (const auto& m : mappings) {
    SCOPED_TRACE(m);
    auto port = pc::MakeSerialPort(m);
    port->Open({});
    EXPECT_TRUE(port->IsOpen()) << "the port keeps trying";
    EXPECT_EQ(port->Write("QXT874>QXT874:>one\r"), pc::err::kDeviceIo);
    EXPECT_EQ(port->Write("QXT874>QXT874:>two\r"), 0) << "dropped until the next attempt";
    port->SetReopenInterval(0);
    EXPECT_EQ(port->Write("QXT874>QXT874:>three\r"), pc::err::kDeviceIo);
  }
}

// A peer that opened the pseudo-terminal but never reads: once the kernel
// and the send queue are full, writes report 57 instead of piling up.
TEST(SerialFlow, APeerThatNeverReadsGivesTheDeviceError) {
  const std::string link = TempPath("qxto-deaf");
  ::unlink(link.c_str());
  auto port = pc::MakeSerialPort("pty:" + link);
  ASSERT_EQ(port->Open({}), 0);
  const int peer = ::open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(peer, 0);
  ASSERT_TRUE(Eventually([&] { return port->Connected(); }));
  const std::string line(1000, 'x');
  int result = 0, writes = 0;
  while (result == 0 && writes < 1000) result = port->Write(line), ++writes;
  EXPECT_EQ(result, pc::err::kDeviceIo);
  EXPECT_GT(writes, 60) << "what the queue holds went first";
  ::close(peer);
  port.reset();
}

// The far side of a tty link was a pseudo-terminal that went away, and a
// new one got its number: the port does not follow the stale link onto
// it. Once the link is made again, the port opens what it leads to.
TEST(SerialTty, AStaleLinkOntoARecycledPseudoTerminalIsNotFollowed) {
  const std::string link = TempPath("qxto-stale");
  ::unlink(link.c_str());
  auto rig = std::make_unique<TtyRig>();
  const std::string number = rig->path;
  ASSERT_EQ(::symlink(number.c_str(), link.c_str()), 0);
  auto port = pc::MakeSerialPort(link);
  port->SetReopenInterval(0);
  ASSERT_EQ(port->Open({}), 0);
  ::close(rig->slave);
  rig->slave = -1;
  rig.reset();  // the simulator is killed; its link stays behind
  EXPECT_TRUE(Eventually([&] { return port->Write("x") == pc::err::kDeviceIo; }));

  // Another program gets the same number.
  std::vector<std::unique_ptr<TtyRig>> others;
  while (others.size() < 16) {
    others.push_back(std::make_unique<TtyRig>());
    if (others.back()->path == number) break;
  }
  if (others.back()->path != number) GTEST_SKIP() << number << " went elsewhere";
  TtyRig& other = *others.back();
  for (int i = 0; i < 20; ++i) {
    port->Write("MYCALL QXT874\r");
    port->Waiting();
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_FALSE(port->Connected());
  EXPECT_EQ(ReadFd(other.master), "") << "nothing went into the other program's terminal";

  // The simulator starts again and makes its link anew (here onto the same number).
  ::unlink(link.c_str());
  ASSERT_EQ(::symlink(number.c_str(), link.c_str()), 0);
  EXPECT_TRUE(Eventually([&] { return port->Write("back\r") == 0 && port->Connected(); }));
  std::string got;
  EXPECT_TRUE(Eventually([&] { return (got += ReadFd(other.master)).find("back\r") != std::string::npos; }));
  ::unlink(link.c_str());
}

// The platform's wait ends when input arrives on a port, and a port whose
// device is away asks for a look at its reopen time.
TEST(SerialFlow, AWaitEndsWhenInputArrives) {
  Listener l;
  auto port = pc::MakeSerialPort("tcp:127.0.0.1:" + std::to_string(l.port));
  ASSERT_EQ(port->Open({}), 0);
  const int peer = l.Accept();
  ASSERT_GE(peer, 0);
  std::thread sender([&] {
    std::this_thread::sleep_for(50ms);
    WriteFd(peer, "QXT874>QXT874:>now\r");
  });
  const auto t0 = std::chrono::steady_clock::now();
  const pc::WaitFor w = port->Watch();
  EXPECT_TRUE(w.read);
  pc::WaitForAny(&w, 1, 20);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 10s) << "the wait ended with the input";
  sender.join();
  EXPECT_TRUE(Eventually([&] { return port->Waiting() == 19; }));
  ::close(peer);
  EXPECT_TRUE(Eventually([&] { return !port->Connected(); }));
  const pc::WaitFor away = port->Watch();
  EXPECT_LT(away.fd, 0);
  EXPECT_GE(away.within, 0);
  EXPECT_LE(away.within, 1.0);
}

}  // namespace
