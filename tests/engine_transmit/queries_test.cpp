// The query responder: which reports fall due when, and the answers it
// sends.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/queries.h"
#include "engine/receive.h"
#include "tests/engine_transmit/rig.h"

namespace qxto {
namespace {

using basic::Single;
using txtest::Rig;

const std::string kHeader = "K0ASK>QXT874,WIDE2-2";

// The received line and the offset the decoder hands over: for a general
// query the position of the ":" ending the header, for a directed one the
// position of the message's own ":".
struct Query {
  std::string line;
  int offset;
};
Query General(const std::string& info) {
  return {kHeader + ":" + info, static_cast<int>(kHeader.size()) + 1};
}
Query Directed(const std::string& text) {
  return {kHeader + "::N0CALL-9 :" + text, static_cast<int>(kHeader.size()) + 2};
}

struct QueryRig : Rig {
  QueryRig() {
    Engine& e = eng();
    obj = AddRow("FIELD1    +251200z3931.00N/10501.00W/Field day");
    other = AddRow("K0DEF     @251200z3940.00N/10510.00W>Mobile");
    e.HeardPath[static_cast<size_t>(obj)] = basic::Fixed("", 50);
    e.HeardPath[static_cast<size_t>(other)] = basic::Fixed("*K0DEF>QXT874,WIDE2-2", 50);
    e.HeardHistory[static_cast<size_t>(other)] = basic::Fixed("\x23\x20\x25", 23);
    far = Now() + 5000;
    e.NextPosTime = e.NextStatusTime = basic::Sng(far);
    e.StationNextSend[static_cast<size_t>(obj)] = e.StationNextSend[static_cast<size_t>(other)] = basic::Sng(far);
    e.OutgoingCount = 2;
    e.OutgoingNextSend[1] = e.OutgoingNextSend[2] = basic::Sng(far);
    e.msg.ReplyAckText = "7A";
  }
  void Ask(const Query& q, int spread = 1) {
    std::string line = q.line;
    QueryResponder(prog, line, q.offset, "K0ASK    ", spread);
  }
  int obj = 0, other = 0;
  double far = 0;
};

TEST(Queries, GeneralQueryMakesEverythingDueSoon) {
  for (Single band : {1.0f, 2.0f}) {
    QueryRig rig;
    Engine& e = rig.eng();
    e.BandFactor = band;
    const double now = rig.Now();
    rig.Ask(General("?QXTO?"));
    const double delay = e.NextPosTime - now;
    EXPECT_GE(delay, 5 * band - 0.01) << band;
    EXPECT_LE(delay, 65 * band + 0.01) << band;
    EXPECT_NEAR(e.NextStatusTime - now, delay + 4, 0.01);
    EXPECT_NEAR(e.StationNextSend[static_cast<size_t>(rig.obj)] - now, delay + 4, 0.01);
    EXPECT_NEAR(e.StationNextSend[static_cast<size_t>(rig.other)] - now, delay + 6, 0.01);
    EXPECT_NEAR(e.OutgoingNextSend[1] - now, delay + 8 + 1, 0.01);
    EXPECT_NEAR(e.OutgoingNextSend[2] - now, delay + 8 + 2, 0.01);
    EXPECT_EQ(rig.port->log, "");  // nothing is answered at once
    EXPECT_EQ(e.HeardHistory[static_cast<size_t>(rig.prog.edition.StationCapacity) + 2][0], '!');
  }
}

TEST(Queries, AreaDecidesAndASmallAreaAnswersAtOnce) {
  {
    QueryRig rig;
    const double now = rig.Now();
    rig.Ask(General("?QXTO? 39.50,-105.00, 4"));
    EXPECT_NEAR(rig.eng().NextPosTime, now + 5, 0.01);
    EXPECT_NEAR(rig.eng().NextStatusTime, now + 9, 0.01);
  }
  {
    QueryRig rig;  // the own station is not in that area
    rig.Ask(General("?QXTO? 10.00,-020.00, 64"));
    EXPECT_NEAR(rig.eng().NextPosTime, rig.far, 0.01);
    EXPECT_NEAR(rig.eng().OutgoingNextSend[1], rig.far, 0.01);
  }
  {
    QueryRig rig;  // fields that are no numbers: range 0, nobody inside
    rig.Ask(General("?QXTO? abcdef,ghijklm,nopq"));
    EXPECT_NEAR(rig.eng().NextPosTime, rig.far, 0.01);
  }
}

TEST(Queries, DirectedRescheduleQueries) {
  // Seconds from now at which each kind falls due (0: not moved). The
  // message dispatcher hands directed queries over with no spread.
  struct Row {
    std::string text;
    double pos, status, objects, messages;
  } rows[] = {
      {"?QXTOP", 5, 0, 0, 0},
      {"?QXTOS", 0, 9, 0, 0},
      {"?QXTOO", 0, 0, 9, 0},
      {"?QXTOM", 0, 0, 0, 10},
      {"?QXTO?", 5, 9, 9, 14},
      // Three more characters: the area comes from the addressee field and
      // what follows, which holds no range, so nothing moves.
      {"?QXTOS abc", 0, 0, 0, 0},
  };
  for (const auto& r : rows) {
    QueryRig rig;
    Engine& e = rig.eng();
    const double now = rig.Now();
    auto at = [&](double s) { return s > 0 ? now + s : rig.far; };
    rig.Ask(Directed(r.text), 0);
    EXPECT_NEAR(e.NextPosTime, at(r.pos), 0.01) << r.text;
    EXPECT_NEAR(e.NextStatusTime, at(r.status), 0.01) << r.text;
    EXPECT_NEAR(e.StationNextSend[static_cast<size_t>(rig.obj)], at(r.objects), 0.01) << r.text;
    EXPECT_NEAR(e.OutgoingNextSend[1], at(r.messages), 0.01) << r.text;
  }
}

TEST(Queries, DueTimesOnlyMoveEarlier) {
  QueryRig rig;
  Engine& e = rig.eng();
  const double now = rig.Now();
  e.NextPosTime = basic::Sng(now + 1);
  e.StationNextSend[static_cast<size_t>(rig.obj)] = basic::Sng(now + 2);
  rig.Ask(General("?QXTO?"));
  EXPECT_NEAR(e.NextPosTime, now + 1, 0.01);
  EXPECT_NEAR(e.StationNextSend[static_cast<size_t>(rig.obj)], now + 2, 0.01);
}

TEST(Queries, Answers) {
  QueryRig rig;
  Engine& e = rig.eng();
  rig.Ask(Directed("?QXTOD"), 0);
  rig.Ask(Directed("?QXTOH"), 0);  // no call: every station
  rig.Ask(Directed("?QXTOH K0DEF"), 0);
  e.CurrentStation = rig.other;
  rig.Ask(Directed("?QXTOT"));
  const std::string ours = "N0CALL-9>QXT874,WIDE2-2:";
  const std::vector<std::string> want = {
      ours + ":K0ASK    :Dir= K0DEF }7A",
      ours + ";FIELD1   *251200z3931.00N/10501.00W/Field day",
      ours + ":K0ASK    :Hrd   .  .  .  .  .  .  .  .  .  .  .  . }7A",
      ours + ";K0DEF    *251200z3940.00N/10510.00W>Mobile",
      ours + ":K0ASK    :Hrd   3  .  5  .  .  .  .  .  .  .  .  . }7A",
      ours + ";K0DEF    *251200z3940.00N/10510.00W>Mobile",
      ours + ":K0ASK    :Hrd K0DEF  3  .  5  .  .  .  .  .  .  .  .  . }7A",
      ours + ":K0ASK    :PATH= *K0DEF>QXT874,WIDE2-2}7A",
  };
  EXPECT_EQ(rig.Sent(), want);
}

TEST(Queries, EchoedTextCannotReachTheTncAsCommands) {
  QueryRig rig;
  Engine& e = rig.eng();
  e.HeardPath[static_cast<size_t>(rig.other)] = basic::Fixed("*K0DEF>QXT874,\x03\rMYCALL X:", 50);
  e.CurrentStation = rig.other;
  rig.Ask(Directed("?QXTOT"));
  rig.Ask(Directed(std::string("?QXTOH K0\x03\rB")));
  const std::string& log = rig.port->log;
  EXPECT_EQ(log.find('\x03'), std::string::npos);
  // One line: the path answer. The mangled call matches no station.
  EXPECT_EQ(log, ":K0ASK    :PATH= *K0DEF>QXT874,  MYCALL X:}7A\r");
  EXPECT_TRUE(rig.port->Tnc().Converse());
  EXPECT_EQ(rig.port->Tnc().Setting("MYCALL"), "N0CALL-9");
}

}  // namespace
}  // namespace qxto

namespace qxto {
namespace {

TEST(Queries, AGeneralQueryHeardOnTheChannel) {
  txtest::Rig rig;
  Engine& e = rig.eng();
  const double now = rig.Now();
  e.NextPosTime = e.NextStatusTime = basic::Sng(now + 5000);
  std::string line = "K0ASK>QXT874,WIDE2-2:?QXTO?";
  DoRcvPkt(rig.prog, line);
  EXPECT_GE(e.NextPosTime, now + 5 - 0.01);
  EXPECT_LE(e.NextPosTime, now + 65 + 0.01);
  EXPECT_NEAR(e.NextStatusTime, e.NextPosTime + 4, 0.01);
}

}  // namespace
}  // namespace qxto
