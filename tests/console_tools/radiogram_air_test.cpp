// A radiogram typed at one QXTOdos goes out as its tagged messages and
// shows on its form at another QXTOdos on the same simulated channel. Both
// whole programs run their main loops on the virtual clock, each with its
// own simulated TNC.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/program.h"
#include "platform/input.h"
#include "platform/presenter.h"
#include "tests/console_tools/rig.h"
#include "tests/support/simtnc_port.h"
#include "tests/support/testsupport.h"
#include "tnc.h"

namespace {

namespace fs = std::filesystem;

// One program on the air as `call`.
struct OnAir {
  OnAir(const std::string& call, simtnc::Channel& channel)
      : hp([](pc::PlatformSettings& s) { s.startTime = "2026-12-25 12:00:00"; }),
        prog(*hp.pf, qxto::StandardEdition()) {
    hp.CopyIntoProgramDir(fs::path(QXTO_SOURCE_DIR) / "data");
    std::string cfg = testsupport::ReadHostFile(fs::path(QXTO_FIXTURES) / "engine_transmit" / "CFIG860.QXT");
    for (size_t p = cfg.find("N0CALL-9 "); p != std::string::npos; p = cfg.find("N0CALL-9 ", p + 9))
      cfg.replace(p, 9, basic::Fixed(call, 9));
    testsupport::WriteHostFile(hp.RootPath("CFIG860.QXT"), cfg);
    port = std::make_unique<testsupport::SimTncPort>(hp.Clock(), simtnc::Options{});
    channel.Join(port->Tnc());
    hp.pf->dos->AttachPort(1, port.get());
    qxto::Startup(prog, "");
  }
  void Pass() {
    try {
      qxto::MainLoopPass(prog);
    } catch (const pc::RestartMainLoop&) {
    }
  }
  // The information fields this station put on the air, in order.
  std::vector<std::string> Sent() const {
    std::vector<std::string> fields;
    for (const auto& p : port->sent) fields.push_back(p.line.substr(p.line.find(':') + 1));
    return fields;
  }

  std::unique_ptr<testsupport::SimTncPort> port;  // outlives the platform, which closes it
  testsupport::HeadlessPlatform hp;
  qxto::Program prog;
};

// Both programs a pass each, their clocks kept together, until `done` or
// the time is up.
bool RunUntil(OnAir& a, OnAir& b, double seconds, const std::function<bool()>& done) {
  const double end = a.hp.Clock().Elapsed() + seconds;
  while (!done() && a.hp.Clock().Elapsed() < end) {
    a.Pass();
    b.Pass();
    const double ta = a.hp.Clock().Elapsed(), tb = b.hp.Clock().Elapsed();
    if (ta < tb) a.hp.Clock().Advance(tb - ta);
    if (tb < ta) b.hp.Clock().Advance(ta - tb);
  }
  return done();
}

TEST(RadiogramOnTheAir, TypedAtOneShownOnItsFormAtTheOther) {
  simtnc::Channel channel;
  OnAir a("N0CALL-9", channel), b("K0DEF", channel);
  RunUntil(a, b, 30, [] { return false; });  // the TNC set-ups and the first reports
  ASSERT_TRUE(a.port->Tnc().Converse());

  // Alt-N and every answer, as typed at N0CALL-9.
  auto& in = a.hp.pf->input;
  in.PushKey(pc::key::Extended(49));
  in.PushText("K0DEF\r" "42\r" "R\r" "\r" "N0CALL\r" "\r" "OLATHE KS\r" "1200Z\r" "DEC 25\r"
              "JANE ROE\r" "9 OAK ST\r" "LAWRENCE KS\r" "\r" "\r"
              "ARRIVED SAFELY\r" "LOVE TO ALL\r" "\r" "AL\r" "\r" "\r" "\r");
  auto& rb = b.prog.eng;
  ASSERT_TRUE(RunUntil(a, b, 300, [&] { return rb.PageCode == "NTS"; })) << "the radiogram shown at K0DEF";

  // N0CALL-9 sent each part once it had the acknowledgement of the one before.
  std::vector<std::string> parts;
  for (const auto& f : a.Sent()) {
    if (f.compare(0, 12, ":K0DEF    :N") != 0) continue;
    const std::string part = f.substr(11, f.rfind('{') - 11);
    if (parts.empty() || parts.back() != part) parts.push_back(part);  // a repeat is the same part
  }
  const std::vector<std::string> want = {"N#\\42\\R\\\\N0CALL\\    5\\OLATHE KS\\1200Z\\DEC 25\\",
                                         "NA\\JANE ROE\\9 OAK ST\\LAWRENCE KS\\\\", "NT\\ARRIVED SAFELY",
                                         "NT\\LOVE TO ALL", "NS\\AL    "};  // a short line is padded
  EXPECT_EQ(parts, want);
  for (const auto& f : a.Sent()) EXPECT_EQ(f.find("LOG"), std::string::npos) << "the receipt stays at home: " << f;
  auto acked = [&](int i) { return a.prog.eng.OutgoingQueue[static_cast<size_t>(i)].substr(12, 6) == "*ACK* "; };
  EXPECT_TRUE(RunUntil(a, b, 60, [&] { return acked(5); })) << "the signature's acknowledgement";
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(acked(i)) << "part " << i;
  EXPECT_FALSE(acked(6)) << "the receipt to LOG is kept, not sent";

  // K0DEF: the parts in its messages, the receipt after them, the form.
  const std::string last = rb.ReadList[static_cast<size_t>(rb.ReadCount)];
  EXPECT_EQ(last.substr(0, 23), "N0CALL-9 :NR\\N0CALL-9 \\");
  auto& s = b.hp.pf->screen;
  EXPECT_EQ(s.TextAt(2, 32, 19), " R A D I O G R A M ");
  EXPECT_EQ(s.TextAt(5, 2, 2), "42");
  EXPECT_EQ(s.TextAt(5, 38, 5), "    5");
  EXPECT_EQ(s.TextAt(7, 9, 8), "JANE ROE");
  EXPECT_EQ(s.TextAt(13, 9, 14), "ARRIVED SAFELY");
  EXPECT_EQ(s.TextAt(14, 9, 11), "LOVE TO ALL");
  EXPECT_EQ(s.TextAt(19, 14, 2), "AL");
  EXPECT_EQ(s.TextAt(21, 10, 8), "N0CALL-9");
  EXPECT_TRUE(pc::SavePng(s, toolstest::ToolsRig::Picture("radiogram_received.png")));
}

}  // namespace
