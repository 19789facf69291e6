// Acknowledgements and rejections both ways: which own line an incoming
// acknowledgement (or reply-ack) marks, what the own station answers to a
// message, its repeats for a sender that keeps repeating, the rejection
// when the lists are full, the automatic answer, and the log copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/program.h"
#include "tests/engine_messages/rig.h"

namespace qxto {
namespace {

using msgtest::Rig;
using Strings = std::vector<std::string>;

// Own lines: 1 and 2 to two stations with the same number, 3 a later line
// to the first, then a bulletin, a LOG line and the automatic answer's text.
struct AckRig : Rig {
  AckRig() {
    eng().MsgNumber = 10;
    Queue("To K0ABC    :first message");    // {10}
    eng().MsgNumber = 10;
    Queue("To K0DEF    :second message");   // {10}
    Queue("To K0ABC    :third message");    // {11}
    Queue("To BLN1     :a bulletin text");  // {12}
    Queue("To LOG      :a note to self");   // {13}
    Queue("To REPLY    :gone fishing", 0);
    Sent();
  }
  // The lines marked acknowledged (1-based).
  std::vector<int> Marked() {
    std::vector<int> v;
    for (int i = 1; i <= eng().OutgoingCount; ++i)
      if (Out(i).substr(12, 6) == "*ACK* ") v.push_back(i);
    return v;
  }
};

TEST(Acks, AnAcknowledgementMarksOnlyItsOwnLine) {
  struct Row {
    std::string from, text;
    std::vector<int> marked;
  } rows[] = {
      {"K0ABC", "ack10", {1}},
      {"K0ABC", "ACK10}", {1}},
      {"K0ABC", "Ack10}34", {1}},
      {"K0DEF", "ack10", {2}},     // the same number to another station
      {"K0ABC", "ack11", {3}},     // a later line, acknowledged out of turn
      {"K0XYZ", "ack10", {}},      // no line to that station
      {"K0ABC", "ack1", {}},       // the number must be the whole number
      {"K0ABC", "ack0}", {}},
      {"K0ABC", "ack010", {}},
      {"K0ABC", "ack10 ok", {}},   // not an acknowledgement: a message
      {"K0ABC", "ack10}345", {}},
      {"K0ABC", "rej10", {}},      // a rejection marks nothing
      {"BLN1", "ack12", {}},       // never a bulletin, LOG or REPLY line
      {"LOG", "ack13", {}},
      {"REPLY", "ack", {}},
  };
  for (const Row& r : rows) {
    AckRig rig;
    rig.Message(r.text, r.from);
    EXPECT_EQ(rig.Marked(), r.marked) << r.from << " " << r.text;
  }
}

TEST(Acks, AReplyAckMarksTheLineToItsSender) {
  struct Row {
    std::string from, text;
    std::vector<int> marked;
    std::string answer;
  } rows[] = {
      {"K0ABC", "sure{55}10", {1}, ":K0ABC    :ack55}10"},
      {"K0DEF", "sure{55}10", {2}, ":K0DEF    :ack55}10"},
      {"K0ABC", "sure{5}11", {3}, ":K0ABC    :ack5}11"},
      {"K0ABC", "sure{55}", {}, ":K0ABC    :ack55}"},  // nothing after "}": no reply-ack
      {"K0ABC", "sure{55}1", {}, ":K0ABC    :ack55}1"},
      {"K0XYZ", "sure{55}10", {}, ":K0XYZ    :ack55}10"},
  };
  for (const Row& r : rows) {
    AckRig rig;
    rig.eng().OutgoingQueue[6].clear();  // no automatic answer here
    rig.eng().OutgoingCount = 5;
    rig.Message(r.text, r.from);
    EXPECT_EQ(rig.Marked(), r.marked) << r.from << " " << r.text;
    const Strings sent = rig.Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), r.answer), sent.end()) << r.text;
  }
}

TEST(Acks, TheAcknowledgementReleasesTheNextLineToThatStation) {
  AckRig rig;
  Engine& e = rig.eng();
  e.OutgoingCount = 3;
  SendDueMessages(rig.prog, "");
  EXPECT_EQ(rig.Sent(), (Strings{":K0ABC    :first message{10}", ":K0DEF    :second message{10}"}));
  rig.Message("ack10", "K0ABC");
  // Marked, and the third line (to the same station) goes at once.
  EXPECT_EQ(rig.Out(1), "To K0ABC    *ACK*  message{10}");
  EXPECT_EQ(rig.Sent(), Strings{":K0ABC    :third message{11}"});
  EXPECT_NEAR(e.OutgoingInterval[3], 2 + 1.8 * 8, 2.1);
}

TEST(Acks, TheAnswerToAMessageAndItsRepeats) {
  Rig rig;
  Engine& e = rig.eng();
  rig.Message("hello{21}");
  EXPECT_EQ(rig.Sent(), Strings{":K0ABC    :ack21}"});
  EXPECT_EQ(e.AckRepeatCount, 0);
  EXPECT_EQ(e.msg.ReplyAckText, "21");
  EXPECT_EQ(e.msg.LastMsgSender, "K0ABC    ");
  // The same message again: one line, counted, acknowledged again at once
  // and later on the housekeeping passes' schedule.
  rig.Message("hello{21}");
  EXPECT_EQ(e.ReadCount, 1);
  EXPECT_EQ(e.ReadDupCount[1], 1);
  EXPECT_EQ(e.LastDecision.substr(0, 9), "DUPE[1] K");
  EXPECT_EQ(rig.Sent(), Strings{":K0ABC    :ack21}"});
  EXPECT_EQ(e.AckRepeatCount, 1);
  e.XmtOn = 0;  // nothing else of the own goes out meanwhile
  std::vector<int> repeats;
  for (int pass = 1; pass <= 20; ++pass) {
    rig.Advance(5);
    Housekeeping(rig.prog);
    for (const std::string& s : rig.Sent())
      if (s == ":K0ABC    :ack21}") repeats.push_back(pass);
  }
  EXPECT_EQ(repeats, (std::vector<int>{7, 14}));
  EXPECT_EQ(e.AckRepeatCount, 0);
}

TEST(Acks, RoutingWarningAfterTheFourthDuplicate) {
  for (const bool scatter : {false, true}) {
    Rig rig;
    rig.eng().MeteorScatter = scatter ? -1 : 0;
    for (int i = 0; i < 5; ++i) rig.Message("hello{21}");
    const std::string screen = rig.Screen();
    EXPECT_EQ(screen.find("Your ACKS to K0ABC may not be routed correctly") != std::string::npos, !scatter)
        << screen;
  }
}

TEST(Acks, FullListsRejectNewMessagesButAcknowledgeRepeats) {
  Rig rig;
  Engine& e = rig.eng();
  rig.Message("kept{01");
  for (int i = 2; i <= 20; ++i) e.ReadList[static_cast<size_t>(i)] = "K0OLD    :old";
  e.ReadCount = 20;
  e.OutgoingCount = 19;
  rig.Sent();
  rig.Message("one more{02");
  EXPECT_EQ(e.ReadCount, 20);
  EXPECT_EQ(rig.Sent(), Strings{":K0ABC    :rej02"});
  rig.Message("kept{01");
  EXPECT_EQ(rig.Sent(), Strings{":K0ABC    :ack01"});
  EXPECT_EQ(e.ReadDupCount[1], 1);
}

TEST(Acks, TheAutomaticAnswer) {
  Rig rig;
  rig.Queue("To REPLY    :Gone fishing till Sunday", 0);
  EXPECT_EQ(rig.Out(1), "To REPLY    :Gone fishing till Sunday");
  rig.Sent();
  rig.Message("are you there?{33");
  EXPECT_EQ(rig.Sent(), (Strings{":K0ABC    :ack33", ":K0ABC    :AA:Gone fishing till Sunday}33"}));
  // Nor for a message without a number, or one to another SSID.
  rig.Message("no number");
  rig.Message("other ssid{34", "K0ABC", "N0CALL-3");
  EXPECT_EQ(rig.Sent(), Strings{});
  // The REPLY line itself never goes out.
  SendDueMessages(rig.prog, "");
  EXPECT_EQ(rig.Sent(), Strings{});
}

TEST(Acks, LogCopies) {
  Rig rig;
  rig.Message("numbered{12");
  rig.Message("with reply-ack{13}45");
  rig.Message("keep {all} of this, no number here");
  rig.Message("short");
  rig.Hear(":ALL      :to the group{9");
  rig.Hear(":QST      :no number");
  const Strings log = rig.Log();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], "K0ABC     251300 :numbered");
  EXPECT_EQ(log[1], "K0ABC     251300 :with reply-ack");
  EXPECT_EQ(log[2], "K0ABC     251300 :keep {all} of this, no number here");
  EXPECT_EQ(log[3], "K0ABC     251300 :short");
  EXPECT_EQ(log[4], "K0ABC     251300 :ALL:to the group");
  EXPECT_EQ(log[5], "K0ABC     251300 :QST:no number");
}

TEST(Acks, AnAcknowledgementFromAPeerWithoutReplyAcks) {
  // "ack" and the number alone, as every peer sends it.
  AckRig rig;
  rig.Message("ack11", "K0ABC");
  EXPECT_EQ(rig.Marked(), std::vector<int>{3});
}

}  // namespace
}  // namespace qxto
