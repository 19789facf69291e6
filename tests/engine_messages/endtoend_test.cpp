// Two whole programs on one simulated channel, on the virtual clock:
// QXTOdos as N0CALL-9 and QXTOmax as K0DEF, each with its own simulated TNC.
// Messages queued on one are received, stored and acknowledged by the
// other; a lost acknowledgement makes the sender retry on its schedule
// until the repeat is answered; a reply-ack answers a message with the
// reply; bulletins and group messages reach the other's lists. Typed at
// the keys of one, a message, a bulletin and a group message show on the
// other's message lines and bulletins page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "engine/program.h"
#include "platform/presenter.h"
#include "platform/serial.h"
#include "tests/support/simtnc_port.h"
#include "tests/support/testsupport.h"
#include "tnc.h"

namespace qxto {
namespace {

namespace fs = std::filesystem;

struct Station {
  // `keys`: a key script typed at this station.
  Station(const std::string& call, const Edition& edition, simtnc::Options options, simtnc::Channel& channel,
          const std::string& keys = {})
      : hp([&keys](pc::PlatformSettings& s) {
          s.startTime = "2026-12-25 12:00:00";
          s.keyScript = keys;
        }),
        prog(*hp.pf, edition) {
    hp.CopyIntoProgramDir(fs::path(QXTO_SOURCE_DIR) / "data");
    std::string cfg = testsupport::ReadHostFile(fs::path(QXTO_FIXTURES) / "engine_transmit" / "CFIG860.QXT");
    for (size_t p = cfg.find("N0CALL-9 "); p != std::string::npos; p = cfg.find("N0CALL-9 ", p + 9))
      cfg.replace(p, 9, basic::Fixed(call, 9));
    testsupport::WriteHostFile(hp.RootPath("CFIG860.QXT"), cfg);
    port = std::make_unique<testsupport::SimTncPort>(hp.Clock(), std::move(options));
    channel.Join(port->Tnc());
    hp.pf->dos->AttachPort(1, port.get());
    Startup(prog, "");
  }
  void Pass() {
    try {
      MainLoopPass(prog);
    } catch (const pc::RestartMainLoop&) {
    }
  }
  double Elapsed() { return hp.Clock().Elapsed(); }
  // Queues an entry as the operator's message entry does.
  void Queue(const std::string& line) {
    prog.eng.OutgoingCount += 1;
    std::string templ(12, 'x');
    QueueOutgoing(prog, templ, line, "", 1);
  }
  bool Acked(int line) { return prog.eng.OutgoingQueue[static_cast<size_t>(line)].substr(12, 6) == "*ACK* "; }
  bool HasRead(const std::string& stored) {
    const auto& r = prog.eng.ReadList;
    return std::find(r.begin() + 1, r.begin() + 1 + static_cast<long>(prog.eng.ReadCount), stored) !=
           r.begin() + 1 + static_cast<long>(prog.eng.ReadCount);
  }
  // The times a packet with this information field went out.
  std::vector<double> SentAt(const std::string& info) {
    std::vector<double> at;
    for (const auto& p : port->sent)
      if (p.line.substr(p.line.find(':') + 1) == info) at.push_back(p.at);
    return at;
  }
  // A key pressed and handled.
  void Press(const std::string& key) {
    hp.pf->input.PushKey(key);
    Pass();
  }
  // The text row that reads `text` (trailing blanks aside), 0 when none.
  int RowOf(const std::string& text) {
    pc::Screen& s = hp.pf->screen;
    for (int r = 1; r <= s.TextRows(); ++r)
      if (basic::RTrim(s.TextRow(r)) == text) return r;
    return 0;
  }

  std::unique_ptr<testsupport::SimTncPort> port;  // outlives the platform, which closes it
  testsupport::HeadlessPlatform hp;
  Program prog;
};

// The channel and the two stations; N0CALL-9's TNC loses the first
// acknowledgement of message 11 and every plain one of message 12.
struct Air {
  explicit Air(const std::string& dosKeys = {}, simtnc::Options dosOptions = Lossy())
      : dos("N0CALL-9", StandardEdition(), std::move(dosOptions), channel, dosKeys),
        max("K0DEF", LargeEdition(), {}, channel) {}
  static simtnc::Options Lossy() {
    simtnc::Options o;
    o.drop = {{":N0CALL-9 :ack11", 1}, {":N0CALL-9 :ack12", 0}};
    return o;
  }
  // Both programs a pass each, their clocks kept together.
  void Pass() {
    dos.Pass();
    max.Pass();
    const double a = dos.Elapsed(), b = max.Elapsed();
    if (a < b) dos.hp.Clock().Advance(b - a);
    if (b < a) max.hp.Clock().Advance(a - b);
  }
  // Runs until `done` holds or `seconds` have passed; returns `done`.
  bool RunUntil(double seconds, const std::function<bool()>& done) {
    const double end = dos.Elapsed() + seconds;
    while (!done() && dos.Elapsed() < end) Pass();
    return done();
  }
  void Run(double seconds) { RunUntil(seconds, [] { return false; }); }

  simtnc::Channel channel;
  Station dos, max;
};

TEST(TwoStations, MessagesAcknowledgementsBulletinsAndGroups) {
  Air air;
  Station& a = air.dos;
  Station& b = air.max;
  air.Run(30);  // the TNC set-ups, the start-up queries, the first reports
  ASSERT_TRUE(a.port->Tnc().Converse());
  ASSERT_TRUE(b.port->Tnc().Converse());

  // A message and its acknowledgement.
  a.Queue("To K0DEF    :Hello from QXTOdos");
  ASSERT_TRUE(air.RunUntil(60, [&] { return a.Acked(1); }));
  EXPECT_TRUE(b.HasRead("N0CALL-9 :Hello from QXTOdos{10}"));
  EXPECT_EQ(b.SentAt(":N0CALL-9 :ack10}").size(), 1u);
  EXPECT_EQ(a.SentAt(":K0DEF    :Hello from QXTOdos{10}").size(), 1u);

  // The acknowledgement lost: the message goes again after its interval
  // (2 + 8 x 1.55 to 2.05, plus up to a housekeeping tick), the repeat is
  // acknowledged, and then it stops.
  a.Queue("To K0DEF    :Are you there?");
  ASSERT_TRUE(air.RunUntil(120, [&] { return a.Acked(2); }));
  const std::vector<double> tries = a.SentAt(":K0DEF    :Are you there?{11}");
  ASSERT_EQ(tries.size(), 2u);
  EXPECT_GE(tries[1] - tries[0], 14.4 - 0.1);
  EXPECT_LE(tries[1] - tries[0], 18.4 + 5);
  EXPECT_EQ(a.port->Tnc().Dropped(), 1);
  EXPECT_GE(b.SentAt(":N0CALL-9 :ack11}").size(), 2u);
  EXPECT_EQ(b.prog.eng.ReadDupCount[static_cast<size_t>(b.prog.eng.ReadCount)], 1);
  air.Run(300);
  EXPECT_EQ(a.SentAt(":K0DEF    :Are you there?{11}").size(), 2u);

  // A reply-ack: N0CALL-9 never hears a plain acknowledgement of message
  // 12; K0DEF's reply carries it, and N0CALL-9's acknowledgement of the
  // reply marks the reply's line at K0DEF.
  a.Queue("To K0DEF    :Meet at 8?");
  ASSERT_TRUE(air.RunUntil(60, [&] { return b.HasRead("N0CALL-9 :Meet at 8?{12}"); }));
  b.Queue("To N0CALL-9 :Yes, see you there");
  ASSERT_TRUE(air.RunUntil(60, [&] { return a.Acked(3) && b.Acked(1); }));
  EXPECT_FALSE(b.SentAt(":N0CALL-9 :Yes, see you there{10}12").empty());
  EXPECT_TRUE(a.HasRead("K0DEF    :Yes, see you there{10}"));
  EXPECT_FALSE(a.SentAt(":K0DEF    :ack10}12").empty());

  // A bulletin and a group message reach the other's lists, unanswered.
  a.Queue("To BLN1     :Net tonight at 8");
  a.Queue("To ALL      :Hello everyone");
  ASSERT_TRUE(air.RunUntil(60, [&] {
    return b.prog.eng.BltnCount >= 1 && b.HasRead("ALL:N0CALL-9 :Hello everyone{14}");
  }));
  EXPECT_EQ(b.prog.eng.BltnList[1].substr(0, 29), "N0CALL-9>BN1:Net tonight at 8");
  EXPECT_TRUE(b.SentAt(":N0CALL-9 :ack14}").empty());
  EXPECT_TRUE(b.SentAt(":N0CALL-9 :ack13}").empty());
}

// N0CALL-9's operator types a message with S and sends it again from the
// XMT menu, then a bulletin and a group message; K0DEF's operator reads
// them on the message lines (R) and the bulletins page (B).
TEST(TwoStations, TypedMessagesShowOnTheOthersPages) {
  const std::string keys =
      "{at 40}{gap 0.2}S K0DEF{Enter}Typed at the keys{Enter}"
      "{wait 3}XM1"
      "{wait 10}SBLN2{Enter}Club meeting Friday{Enter}"
      "{wait 3}SALL{Enter}Good evening all{Enter}";
  Air air(keys, simtnc::Options{});
  Station& a = air.dos;
  Station& b = air.max;
  ASSERT_TRUE(air.RunUntil(120, [&] {
    return a.hp.pf->script.Done() && b.HasRead("N0CALL-9 :Typed at the keys{10}") &&
           b.HasRead("ALL:N0CALL-9 :Good evening all{12}") && b.prog.eng.BltnCount >= 1;
  }));
  ASSERT_TRUE(air.RunUntil(30, [&] { return a.Acked(1); }));
  EXPECT_FALSE(a.SentAt(":K0DEF    :Typed at the keys{10}").empty());
  EXPECT_EQ(a.prog.eng.OutgoingQueue[2], "To BLN2     :Club meeting Friday{11}");
  EXPECT_GT(a.prog.con.LastXmtTime, 0) << "the XMT menu took M";
  const auto dir = fs::path(QXTO_BINARY_DIR) / "screenshots" / "pages";
  fs::create_directories(dir);

  b.Press("R");
  EXPECT_EQ(b.prog.eng.PageCode.substr(b.prog.eng.PageCode.size() - 4), "READ");
  EXPECT_EQ(b.RowOf("   MESSAGES TO/FROM YOU and MSGgroups " + b.prog.eng.MsgGroups), 2);
  const int row = b.RowOf("Fm N0CALL-9 :Typed at the keys");
  ASSERT_GT(row, 0) << b.hp.pf->screen.TextDump();
  EXPECT_EQ(b.RowOf("Fm ALL:N0CALL-9 :Good evening all"), row + 1);
  EXPECT_EQ(row + 1, static_cast<int>(b.prog.eng.TextRows) - 3) << "the newest line ends the message area";
  EXPECT_TRUE(pc::SavePng(b.hp.pf->screen, (dir / "two_stations_read.png").string()));

  b.Press("B");
  EXPECT_EQ(b.prog.eng.PageCode, "BLTN");
  EXPECT_GT(b.RowOf("N0CALL-9>BN2:Club meeting Friday"), 3) << b.hp.pf->screen.TextDump();
  EXPECT_EQ(b.prog.eng.bltn.NewBltnFlag, 0);
  EXPECT_TRUE(pc::SavePng(b.hp.pf->screen, (dir / "two_stations_bulletins.png").string()));
}

}  // namespace
}  // namespace qxto
