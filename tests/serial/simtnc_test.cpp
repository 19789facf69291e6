/*
 * Checks a simulated TNC at two levels. In-process tests feed bytes and a time in seconds to a Tnc
 * and compare the exact text it returns; the object is kept through the test, so an expected reply
 * depends on the mode and settings left by earlier calls. Process tests start the simulator, learn
 * its address from the first line it prints, and talk to it through a serial port over TCP or a
 * pseudo-terminal. There Within polls while Reader gathers lines, because replies arrive in the
 * other process's own time.
 */
#include "tnc.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/serial.h"
#include "tests/support/simtnc_process.h"

namespace {

using namespace std::chrono_literals;
using simtnc::Model;

// What the program's start-up sends: the break-in, a command file, its own
// commands, converse mode.
const char kInit[] =
    "\x03\x03\x03"
    "ECHO OFF\r"
    "HEADERLN OFF\r"
    "MONITOR ON\r"
    "MRPT ON\r"
    "XFLOW OFF\r"
    "BEACON EVERY 0\r"
    "\r"
    "UN QXT860 VIA WIDE2-2\r"
    "MYCALL KC0QXE\r"
    "MYA KCQX\r"
    "conv\r";

TEST(SimTnc, AnswersTheInitialisationDialogue) {
  simtnc::Tnc tnc({});
  EXPECT_EQ(tnc.Receive("\x03\x03\x03", 0), "") << "already in command mode";
  // ECHO is on until the first command turns it off: that one is echoed.
  EXPECT_EQ(tnc.Receive("ECHO OFF\r", 0), "ECHO OFF\r\nwas ON\r\ncmd:");
  // With ECHO now off only the replies come back, so two commands in one call give two prompts
  // back to back.
  EXPECT_EQ(tnc.Receive("HEADERLN OFF\rMONITOR ON\r", 0), "cmd:cmd:");
  EXPECT_EQ(tnc.Receive("\r", 0), "cmd:");
  EXPECT_EQ(tnc.Receive("UN QXT860 VIA WIDE2-2\r", 0), "was CQ\r\ncmd:");
  EXPECT_EQ(tnc.Receive("UN\r", 0), "UNPROTO QXT860 VIA WIDE2-2\r\ncmd:");
  EXPECT_EQ(tnc.Receive("MYCALL KC0QXE\r", 0), "was NOCALL\r\ncmd:");
  EXPECT_EQ(tnc.Receive("MYA KCQX\r", 0), "cmd:");
  EXPECT_EQ(tnc.Receive("my\r", 0), "MYCALL KC0QXE\r\ncmd:");
  EXPECT_EQ(tnc.Receive("mya\r", 0), "MYALIAS KCQX\r\ncmd:");
  // Abbreviated names reach the full setting: AX25 is read back as AX25L2V2 and B as BEACON. The
  // value off is stored as OFF, while E 30 stays as typed.
  EXPECT_EQ(tnc.Receive("TXDELAY 40\rAX25 off\rB E 30\r", 0), "was 30\r\ncmd:was ON\r\ncmd:was EVERY 0\r\ncmd:");
  EXPECT_EQ(tnc.Setting("AX25L2V2"), "OFF");
  EXPECT_EQ(tnc.Setting("BEACON"), "E 30");
  EXPECT_EQ(tnc.Receive("ECHO maybe\r", 0), "?bad parameter\r\ncmd:");
  EXPECT_EQ(tnc.Receive("FROBNICATE 7\r", 0), "cmd:") << "any command word is taken";
  EXPECT_EQ(tnc.Setting("FROBNICATE"), "7");
  EXPECT_FALSE(tnc.Converse());
  EXPECT_EQ(tnc.Receive("conv\r", 0), "");
  EXPECT_TRUE(tnc.Converse());

  // Converse: each line is a packet, echoed as the own frame is monitored.
  EXPECT_EQ(tnc.Receive("!3854.00N/09436.00W>Test  \r", 1), "\r\nKC0QXE>QXT860,WIDE2-2:!3854.00N/09436.00W>Test\r\n");
  EXPECT_EQ(tnc.Receive("\r", 1), "") << "an empty line sends nothing";
  // The HF switch bytes of a dual-port TNC are not part of the packet.
  EXPECT_EQ(tnc.Receive("~a>status\r", 1), "KC0QXE>QXT860,WIDE2-2:>status\r\n");
  // Without a carriage return the text is only held, so nothing is sent or echoed yet.
  EXPECT_EQ(tnc.Receive(">half", 1), "");
  EXPECT_EQ(tnc.Receive("\x03", 1), "\r\ncmd:") << "Ctrl-C drops the half line";
  EXPECT_FALSE(tnc.Converse());
  EXPECT_EQ(tnc.Receive("K\r", 1), "");
  EXPECT_TRUE(tnc.Converse());
  EXPECT_EQ(tnc.Receive("\x03MXMIT OFF\rK\r>quiet\r", 1), "\r\ncmd:was ON\r\ncmd:") << "no own echo";
  // The three are Test, status and quiet. The empty line and the half line dropped by Ctrl-C do
  // not count, while quiet does, since MXMIT OFF silences only the echo.
  ASSERT_EQ(tnc.Transmitted().size(), 3u);
  EXPECT_EQ(tnc.Transmitted()[1], "KC0QXE>QXT860,WIDE2-2:>status");
}

TEST(SimTnc, AcknowledgesNumberedMessagesAsTheAddressee) {
  simtnc::Options o;
  o.ack = true;
  o.ackDelay = 2;
  o.mycall = "KC0QXE";
  simtnc::Tnc tnc(o);
  tnc.Receive("ECHO OFF\rUN QXT860 V WIDE1-1,WIDE2-1\rK\r", 0);
  // The line break in front ends the prompt left by the commands. V was accepted for VIA, and the
  // digipeaters appear after the destination.
  EXPECT_EQ(tnc.Receive(":N0VTQ    :Hello{12}\r", 10), "\r\nKC0QXE>QXT860,WIDE1-1,WIDE2-1::N0VTQ    :Hello{12}\r\n");
  struct Row { const char* sent; bool acked; };
  // The bulletin has a number but no station to answer, and the ack and rej lines have no opening
  // brace, so only the last row earns a reply.
  const Row rows[] = {
      {":BLN1     :bulletins get no ack{3", false},
      {":N0VTQ    :no number", false},
      {":N0VTQ    :ack07", false},
      {":N0VTQ    :rej07", false},
      {":n0vtq-9  :lower case{AB", true},
  };
  for (const auto& r : rows) tnc.Receive(std::string(r.sent) + "\r", 10);
  // Everything was received at 10 with a delay of 2, so the answers are due at 12 and not a moment
  // before.
  EXPECT_EQ(tnc.Poll(11.9), "");
  // The number is all that follows the opening brace, so {12} is answered with ack12}, closing
  // brace included. The addressee answers in upper case, and the callsign is padded to nine
  // characters.
  EXPECT_EQ(tnc.Poll(12),
            "N0VTQ>QXT874,WIDE2-1::KC0QXE   :ack12}\r\n"
            "N0VTQ-9>QXT874,WIDE2-1::KC0QXE   :ackAB\r\n");
  // An answer is handed out once; later polls do not repeat it.
  EXPECT_EQ(tnc.Poll(20), "");
}

TEST(SimTnc, ShowsFramesInTheFormOfTheTncType) {
  const std::string tapr = "N0VTQ>QXT860,KC0TYQ-3*,WIDE2-1:!3852.89N/09449.14W-Olathe";
  struct Row { const char* model; std::string shown; };
  const Row rows[] = {
      {"TAPR", tapr},
      {"pacc", tapr},
      {"PICO", tapr},
      {"THD7", tapr},
      {"D700", tapr},
      {"AEA", "N0VTQ>KC0TYQ-3*>WIDE2-1>QXT860:!3852.89N/09449.14W-Olathe"},
      {"KAN", "N0VTQ>QXT860,KC0TYQ-3*,WIDE2-1 <UI>:!3852.89N/09449.14W-Olathe"},
  };
  for (const auto& r : rows) {
    Model m;
    ASSERT_TRUE(simtnc::ParseModel(r.model, m)) << r.model;
    EXPECT_EQ(simtnc::ModelForm(tapr, m), r.shown) << r.model;
  }
  Model m;
  EXPECT_FALSE(simtnc::ParseModel("TNC9000", m));
  // With no digipeaters to move ahead of the destination, the AEA form equals the input.
  EXPECT_EQ(simtnc::ModelForm("N0VTQ>ID:N0VTQ/R", Model::Aea), "N0VTQ>ID:N0VTQ/R");

  simtnc::Options o;
  o.model = Model::Aea;
  o.portTag = 1;
  o.mycall = "KC0QXE";
  simtnc::Tnc tnc(o);
  EXPECT_EQ(tnc.Heard(tapr), "p1 N0VTQ>KC0TYQ-3*>WIDE2-1>QXT860:!3852.89N/09449.14W-Olathe\r\n");
  // The placeholder becomes the own callsign padded to nine characters, the width of a message
  // addressee.
  EXPECT_EQ(tnc.Heard("N0WYQ>QXT860::%MYCALL%:hi{41"), "p1 N0WYQ>QXT860::KC0QXE   :hi{41\r\n");
  tnc.Receive("HEADERLN ON\r", 0);
  // HEADERLN ON puts the header and the text on separate lines.
  EXPECT_EQ(tnc.Heard("N0VTQ>ID:N0VTQ/R"), "\r\np1 N0VTQ>ID:\r\nN0VTQ/R\r\n") << "after the prompt";
  tnc.Receive("M OFF\r", 0);
  EXPECT_EQ(tnc.Heard(tapr), "") << "monitor off";
}

TEST(SimTnc, ReadsReplayFilesWithTheirPauses) {
  const std::string path = std::string(::testing::TempDir()) + "/replay-" + std::to_string(::getpid());
  {
    std::ofstream f(path, std::ios::binary);
    // Mixes both line endings, comments, a blank line and a last line with no ending. The 2.5
    // pause applies to the next frame only, so the third falls back to the 0.7 passed to
    // LoadReplay.
    f << "# comment\r\nA0AAA>QXT860:>one\r\n\r\n#delay 2.5\nB0BBB>QXT860:>two\n#other\nC0CCC>QXT860:>three";
  }
  std::vector<simtnc::ReplayLine> lines;
  std::string error;
  ASSERT_TRUE(simtnc::LoadReplay(path, 0.7, lines, error)) << error;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].line, "A0AAA>QXT860:>one");
  EXPECT_DOUBLE_EQ(lines[0].delay, 0.7);
  EXPECT_DOUBLE_EQ(lines[1].delay, 2.5);
  EXPECT_DOUBLE_EQ(lines[2].delay, 0.7);
  { std::ofstream f(path); f << "#delay soon\nA0AAA>QXT860:>one\n"; }
  EXPECT_FALSE(simtnc::LoadReplay(path, 1, lines, error));
  // The error names the line of the bad delay, here the first.
  EXPECT_NE(error.find(":1:"), std::string::npos) << error;
  ::unlink(path.c_str());
}

// ---- The simulator as a program, as the station program meets it.

// Starts simtnc and reads the first line it prints (where it listens).
// The simulator's own process.
struct SimProcess : testsupport::SimTncProcess {
  explicit SimProcess(std::vector<std::string> args) : SimTncProcess(QXTO_SIMTNC, std::move(args)) {}
};

// Tests the condition once more after the deadline, so it runs at least once even with a zero
// limit. The condition is called repeatedly and must tolerate that.
template <class Pred>
bool Within(std::chrono::milliseconds limit, Pred pred) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return pred();
}

// A file that can't be opened gives an empty string, so a caller can simply poll again.
std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Collects lines (CR-terminated, line feeds dropped) from the port.
struct Reader {
  // Keeps a reference, so the port must outlive the reader.
  explicit Reader(pc::SerialPort& p) : port(p) {}
  pc::SerialPort& port;
  std::string partial;
  std::vector<std::string> lines;
  // Lines are cut at the carriage return, which leaves the line feed of a CR LF pair at the front
  // of the next line; hence the erase.
  void Pump() {
    std::string line;
    while (pc::TakeLine(port, partial, line)) {
      line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
      lines.push_back(line);
    }
  }
  // Pumps first, so it can serve as a Within condition. It matches whole lines, and as lines are
  // never cleared, one that came earlier still counts.
  bool Has(const std::string& s) {
    Pump();
    return std::find(lines.begin(), lines.end(), s) != lines.end();
  }
};

TEST(SimTncProcess, CompletesTheDialogueOverTcpAndLogsEveryByte) {
  const std::string log = std::string(::testing::TempDir()) + "/simtnc-log-" + std::to_string(::getpid());
  SimProcess sim({"--tcp", "0", "--log", log, "--ack", "--ack-delay", "0.2"});
  ASSERT_EQ(sim.where.rfind("simtnc: tcp 127.0.0.1:", 0), 0u) << sim.where;
  // The prefix "simtnc: tcp " is 12 characters long; what remains is the host and the port, which
  // must be read here because port 0 leaves the choice to the system.
  auto port = pc::MakeSerialPort("tcp:" + sim.where.substr(12));
  ASSERT_TRUE(port);
  ASSERT_EQ(port->Open({9600, 'N', 8, 1}), 0);
  Reader r(*port);
  ASSERT_EQ(port->Write(kInit), 0);
  // The prompt has no line ending, so it joins the reply that follows it into one line.
  EXPECT_TRUE(Within(10s, [&] { return r.Has("cmd:was NOCALL"); }));
  ASSERT_EQ(port->Write(":N0VTQ    :Net tonight?{07\r"), 0);
  EXPECT_TRUE(Within(10s, [&] { return r.Has("KC0QXE>QXT860,WIDE2-2::N0VTQ    :Net tonight?{07"); }));
  EXPECT_TRUE(Within(10s, [&] { return r.Has("N0VTQ>QXT874,WIDE2-1::KC0QXE   :ack07"); }));
  // The restore at the end: back to command mode and the commands of the file.
  ASSERT_EQ(port->Write("\x03"), 0);
  ASSERT_EQ(port->Write("B E 30\rAUTOLF ON\r"), 0);
  EXPECT_TRUE(Within(10s, [&] { return r.Has("cmd:was EVERY 0"); }));
  EXPECT_TRUE(Within(10s, [&] {
    // The literal is split after \x03 because B is a hex digit and would otherwise be read as part
    // of the escape.
    return Slurp(log) == std::string(kInit) + ":N0VTQ    :Net tonight?{07\r\x03" + "B E 30\rAUTOLF ON\r";
  })) << Slurp(log);
  ::unlink(log.c_str());
}

TEST(SimTncProcess, ReplaysTheDemoTrafficToAReaderOnAPseudoTerminal) {
  const std::string demo = std::string(QXTO_SOURCE_DIR) + "/data/DEMO/traffic.txt";
  std::vector<simtnc::ReplayLine> expected;
  std::string error;
  ASSERT_TRUE(simtnc::LoadReplay(demo, 1, expected, error)) << error;
  const std::string link = std::string(::testing::TempDir()) + "/simtnc-pty-" + std::to_string(::getpid());
  SimProcess sim({"--pty=" + link, "--replay", demo, "--speed", "100000", "--start", "0", "--exit-when-done",
                  "--mycall", "KC0QXE"});
  ASSERT_EQ(sim.where.rfind("simtnc: pty /dev/pts/", 0), 0u) << sim.where;
  // The program's port on the simulator's link, as a tty device.
  auto port = pc::MakeSerialPort(link);
  ASSERT_TRUE(port);
  ASSERT_EQ(port->Open({9600, 'N', 8, 1}), 0);
  // Makes room for 1 MiB, as at this speed the replay can arrive faster than the test reads it.
  port->SetReceiveCapacity(1 << 20);
  Reader r(*port);
  EXPECT_TRUE(Within(30s, [&] {
    r.Pump();
    return r.lines.size() >= expected.size();
  })) << r.lines.size();
  // Must hold before the loop below, which indexes both lists by the same number.
  ASSERT_EQ(r.lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    std::string want = expected[i].line;
    const size_t p = want.find("%MYCALL%");
    // Replaces the 8 characters of the placeholder with 9, as the simulator pads the callsign.
    if (p != std::string::npos) want.replace(p, 8, "KC0QXE   ");
    EXPECT_EQ(r.lines[i], want) << i;
  }
  // Starts at a value other than 0, so a code that was never filled in can't pass for a clean
  // exit.
  int code = -1;
  EXPECT_TRUE(Within(10s, [&] { return sim.Exited(code); }));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(Within(5s, [&] { return port->Write("x") != 0; })) << "the simulator left: a device error";
}

}  // namespace
