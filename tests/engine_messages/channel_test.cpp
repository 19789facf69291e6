// The simulated TNCs' shared channel, in one process and between simtnc
// processes: what one transmits the others hear, each in its own monitor
// form and with no digipeater marks, and the drop rules lose chosen frames.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/serial.h"
#include "tests/support/simtnc_process.h"
#include "tests/support/testsupport.h"
#include "tnc.h"

namespace {

using namespace std::chrono_literals;

simtnc::Tnc Conversing(simtnc::Options o) {
  simtnc::Tnc t(std::move(o));
  t.Receive("ECHO OFF\rMYCALL " + std::string(t.Setting("MYCALL")) + "\rUNPROTO QXT874 VIA WIDE2-2\rK\r", 0);
  return t;
}

TEST(Channel, WhatOneSendsTheOthersHear) {
  simtnc::Options a, b, c;
  a.mycall = "N0CALL-9";
  b.mycall = "K0DEF";
  b.model = simtnc::Model::Kantronics;
  c.mycall = "K0GHI";
  c.drop = {{":ack10", 1}, {"noise", 0}};
  simtnc::Tnc ta = Conversing(a), tb = Conversing(b), tc = Conversing(c);
  simtnc::Channel air;
  air.Join(ta);
  air.Join(tb);
  air.Join(tc);
  tb.Poll(0);
  tc.Poll(0);

  // (Each first frame starts a fresh line after the last "cmd:".)
  EXPECT_EQ(ta.Receive(":K0DEF    :hello{10\r", 1), "\r\nN0CALL-9>QXT874,WIDE2-2::K0DEF    :hello{10\r\n");
  EXPECT_EQ(tb.Poll(1), "\r\nN0CALL-9>QXT874,WIDE2-2 <UI>::K0DEF    :hello{10\r\n");
  EXPECT_EQ(tc.Poll(1), "\r\nN0CALL-9>QXT874,WIDE2-2::K0DEF    :hello{10\r\n");
  EXPECT_EQ(ta.Poll(1), "");  // the sender has only its own echo

  // The first frame holding ":ack10" is lost on its way to K0GHI, the next not;
  // "noise" never arrives there.
  tb.Receive(":N0CALL-9 :ack10\r", 2);
  EXPECT_EQ(ta.Poll(2), "K0DEF>QXT874,WIDE2-2::N0CALL-9 :ack10\r\n");
  EXPECT_EQ(tc.Poll(2), "");
  tb.Receive(":N0CALL-9 :ack10\rnoise\rnoise\r", 3);
  EXPECT_EQ(tc.Poll(3), "K0DEF>QXT874,WIDE2-2::N0CALL-9 :ack10\r\n");
  EXPECT_EQ(tc.Dropped(), 3);
  EXPECT_EQ(ta.Poll(3), "K0DEF>QXT874,WIDE2-2::N0CALL-9 :ack10\r\nK0DEF>QXT874,WIDE2-2:noise\r\n"
                        "K0DEF>QXT874,WIDE2-2:noise\r\n");
}

// simtnc in its own process on a loopback port.
struct SimProcess : testsupport::SimTncProcess {
  explicit SimProcess(std::vector<std::string> args)
      : SimTncProcess(std::string(QXTO_BINARY_DIR) + "/tools/simtnc/simtnc", std::move(args)) {}
};

TEST(Channel, BetweenSimulatorProcesses) {
  testsupport::TempDir dir;
  const std::string air = (dir.Path() / "air").string();
  SimProcess a({"--tcp", "0", "--channel", air, "--mycall", "N0CALL-9"});
  SimProcess b({"--tcp", "0", "--channel", air, "--mycall", "K0DEF", "--drop", "first"});
  ASSERT_EQ(a.where.rfind("simtnc: tcp 127.0.0.1:", 0), 0u) << a.where;
  ASSERT_EQ(b.where.rfind("simtnc: tcp 127.0.0.1:", 0), 0u) << b.where;
  auto pa = pc::MakeSerialPort("tcp:" + a.where.substr(12));
  auto pb = pc::MakeSerialPort("tcp:" + b.where.substr(12));
  ASSERT_EQ(pa->Open({9600, 'N', 8, 1}), 0);
  ASSERT_EQ(pb->Open({9600, 'N', 8, 1}), 0);
  // A simtnc answers only from its loop, after it joined the channel.
  std::string heard;
  const auto until = [&](const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (heard.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
      if (pb->Waiting() > 0) heard += pb->Read(pb->Waiting());
      std::this_thread::sleep_for(5ms);
    }
    return heard.find(text) != std::string::npos;
  };
  ASSERT_EQ(pb->Write("ECHO OFF\r"), 0);
  ASSERT_TRUE(until("cmd:"));
  ASSERT_EQ(pa->Write("ECHO OFF\rK\r:K0DEF    :first{1\r:K0DEF    :second{2\r"), 0);
  EXPECT_TRUE(until("N0CALL-9>CQ::K0DEF    :second{2\r\n")) << heard;
  EXPECT_EQ(heard.find("first"), std::string::npos) << heard;
}

}  // namespace
