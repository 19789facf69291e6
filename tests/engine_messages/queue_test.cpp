// The outgoing queue: numbering, the one-line-per-addressee rule and the
// retry schedule, bulletin ids, the operator's entry, and erasing lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/program.h"
#include "tests/engine_messages/rig.h"

namespace qxto {
namespace {

using msgtest::Rig;
using Strings = std::vector<std::string>;

TEST(Queue, LinesAreNumberedAsTheyAreQueued) {
  Rig rig;
  Engine& e = rig.eng();
  e.MsgNumber = 98;
  rig.Queue("To K0ABC    :abcdef");   // 19 characters: 4 blanks before the number
  rig.Queue("To K0ABC    :abcdefg");  // 20: none
  rig.Queue("To REPLY    :away", 0);  // unnumbered, but the number still advances
  rig.Queue("To K0DEF    :next one");
  EXPECT_EQ(rig.Out(1), "To K0ABC    :abcdef    {98}");
  EXPECT_EQ(rig.Out(2), "To K0ABC    :abcdefg{99}");
  EXPECT_EQ(rig.Out(3), "To REPLY    :away    ");
  EXPECT_EQ(rig.Out(4), "To K0DEF    :next one{11}");
  EXPECT_EQ(e.MsgNumber, 12);
  // Each is echoed in the log and due at once.
  const Strings log = rig.Log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], ">K0ABC    251300 :abcdef    {98}");
  for (int i = 1; i <= 4; ++i) {
    EXPECT_LT(e.OutgoingNextSend[static_cast<size_t>(i)], rig.Now());
    EXPECT_EQ(e.OutgoingInterval[static_cast<size_t>(i)], 8);
  }
}

TEST(Queue, OneLinePerAddresseeUntilAcknowledged) {
  Rig rig;
  Engine& e = rig.eng();
  rig.Queue("To K0ABC    :one");
  rig.Queue("To K0ABC    :two");
  rig.Queue("To K0ABC    :three");
  rig.Queue("To NWS-TOP  :storm one");
  rig.Queue("To NWS-TOP  :storm two");
  rig.Queue("To LOG      :kept, never sent");
  rig.Queue("To MSG      :kept too");
  rig.Queue("To K0DEF    :other station");
  SendDueMessages(rig.prog, "");
  EXPECT_EQ(rig.Sent(), (Strings{":K0ABC    :one    {10}", ":NWS-TOP  :storm one{13}", ":NWS-TOP  :storm two{14}",
                                 ":K0DEF    :other station{17}"}));
  EXPECT_EQ(e.MessagesPending, -1);
  // The first line is retried on a growing interval, the others wait.
  std::vector<double> intervals = {e.OutgoingInterval[1]};
  double last = rig.Now();
  std::vector<double> gaps;
  for (int t = 0; t < 400; ++t) {
    rig.Advance(1);
    SendDueMessages(rig.prog, "");
    for (const std::string& s : rig.Sent()) {
      if (s.rfind(":K0ABC", 0) != 0) continue;
      EXPECT_EQ(s, ":K0ABC    :one    {10}");
      gaps.push_back(rig.Now() - last);
      last = rig.Now();
    }
  }
  ASSERT_GE(gaps.size(), 3u);
  EXPECT_NEAR(gaps[0], 2 + 1.8 * 8, 2.1);
  for (size_t i = 1; i < gaps.size(); ++i) EXPECT_GT(gaps[i], 1.5 * gaps[i - 1] + 1) << i;
  // The acknowledgement releases the second at once.
  rig.Message("ack10", "K0ABC");
  EXPECT_EQ(rig.Sent(), Strings{":K0ABC    :two    {11}"});
}

TEST(Queue, AForcedSendKeepsTheSchedule) {
  Rig rig;
  Engine& e = rig.eng();
  rig.Queue("To K0ABC    :one");
  rig.Queue("To K0ABC    :two");
  rig.Queue("To K0DEF    :three");
  SendDueMessages(rig.prog, "");
  rig.Sent();
  const std::vector<Single> due = {e.OutgoingNextSend[1], e.OutgoingNextSend[3]};
  rig.prog.con.LastKey = "X";
  SendDueMessages(rig.prog, "");
  EXPECT_EQ(rig.Sent(), (Strings{":K0ABC    :one    {10}", ":K0DEF    :three    {12}"}));
  EXPECT_EQ(e.OutgoingNextSend[1], due[0]);
  EXPECT_EQ(e.OutgoingNextSend[3], due[1]);
  // Nothing goes with transmitting off unless forced.
  rig.prog.con.LastKey.clear();
  e.XmtOn = 0;
  rig.Advance(1000);
  SendDueMessages(rig.prog, "");
  EXPECT_EQ(rig.Sent(), Strings{});
}

TEST(Queue, ManyAddresseesInOnePass) {
  Rig rig;
  for (int i = 0; i < 30; ++i) rig.Queue("To K0A" + std::string(1, static_cast<char>('A' + i % 26)) +
                                         std::to_string(i / 26) + "    :hello");
  SendDueMessages(rig.prog, "");
  EXPECT_EQ(rig.Sent().size(), 30u);
}

TEST(Queue, BulletinsAndMessagesBySelector) {
  Rig rig;
  Engine& e = rig.eng();
  rig.Queue("To BLN1     :net tonight at eight", 0);
  rig.Queue("To K0ABC    :a message");
  SendDueMessages(rig.prog, "B");
  EXPECT_EQ(rig.Sent(), Strings{":BLN1     :net tonight at eight"});
  // The own bulletin stands in the bulletin list, once however often it goes.
  ASSERT_EQ(e.BltnCount, 1);
  EXPECT_EQ(e.BltnList[1].substr(0, 33), "N0CALL-9>BN1:net tonight at eight");
  SendDueMessages(rig.prog, "M");
  EXPECT_EQ(rig.Sent(), Strings{":K0ABC    :a message{11}"});
  EXPECT_EQ(e.BltnCount, 1);
}

TEST(Queue, TheNextLineToTheLastSenderCarriesItsReplyAck) {
  Rig rig;
  rig.Message("question{42", "K0ABC");
  rig.Sent();
  rig.Queue("To K0ABC    :the answer");
  rig.Queue("To K0DEF    :other");
  SendDueMessages(rig.prog, "");
  EXPECT_EQ(rig.Sent(), (Strings{":K0ABC    :the answer{10}42", ":K0DEF    :other    {11}"}));
}

TEST(Queue, BulletinIds) {
  struct Row {
    std::string in, out;
    Single numbering;
  } rows[] = {
      {"BLN1     ", "BLN2     ", 0}, {"BLN9     ", "BLN0     ", 0}, {"BLN0     ", "BLN1     ", 0},
      {"BLNA     ", "BLNB     ", 0}, {"BLNZ     ", "BLN0     ", 0}, {"BLN9WX   ", "BLN0WX   ", 0},
      {"K0ABC    ", "K0ABC    ", 1}, {"BL1      ", "BL1      ", 1},
  };
  for (const Row& r : rows) {
    std::string a = r.in;
    Single n = 1;
    NextBulletinId(a, n);
    EXPECT_EQ(a, r.out) << r.in;
    EXPECT_EQ(n, r.numbering) << r.in;
  }
}

TEST(Queue, EraseAndDeleteTakeOnlyExistingLines) {
  Rig rig;
  Engine& e = rig.eng();
  rig.Queue("To K0ABC    :one");
  rig.Queue("To K0DEF    :two");
  rig.Queue("To K0GHI    :three");
  for (int n : {0, -1, 4, 99}) DeleteOutgoing(rig.prog, n);
  EXPECT_EQ(e.OutgoingCount, 3);
  DeleteOutgoing(rig.prog, 2);
  EXPECT_EQ(e.OutgoingCount, 2);
  EXPECT_EQ(rig.Out(2).substr(0, 18), "To K0GHI    :three");
  EXPECT_EQ(rig.Out(3), "");

  // The E key on the READ page: a number that names no line removes nothing.
  e.PageCode = " MPREAD";
  for (const char* keys : {"7\r", "0\r", "x\r", "1.5\r"}) {
    rig.hp.pf->input.PushText(keys);
    Single removed = 0;
    EraseOutgoing(rig.prog, removed);
    EXPECT_EQ(e.OutgoingCount, 2) << keys;
    EXPECT_EQ(removed, 0) << keys;
  }
  rig.hp.pf->input.PushText("1\r");
  Single removed = 0;
  EraseOutgoing(rig.prog, removed);
  EXPECT_EQ(e.OutgoingCount, 1);
  EXPECT_EQ(rig.Out(1).substr(0, 18), "To K0GHI    :three");
}

TEST(Queue, EraseCleansUpLogAndAcknowledgedLinesFirst) {
  Rig rig;
  Engine& e = rig.eng();
  rig.Queue("To K0ABC    :one");
  rig.Queue("To LOG      :a note");
  rig.Queue("To K0DEF    :two");
  rig.Message("ack10", "K0ABC");
  e.PageCode = " MPREAD";
  Single removed = 0;
  EraseOutgoing(rig.prog, removed);  // the acknowledged line 1 first
  EXPECT_EQ(removed, 99);
  EXPECT_EQ(rig.Out(1).substr(0, 6), "To LOG");
  EraseOutgoing(rig.prog, removed);  // then the LOG line
  EXPECT_EQ(e.OutgoingCount, 1);
  EXPECT_EQ(rig.Out(1).substr(0, 8), "To K0DEF");
}

// The operator's entry, typed.
struct EntryRig : Rig {
  void Enter(const std::string& key, const std::string& keys) {
    hp.pf->input.PushText(keys);
    prog.con.LastKey = key;
    EnterMessage(prog);
  }
};

TEST(Queue, EnteringMessages) {
  EntryRig rig;
  Engine& e = rig.eng();
  rig.Enter("S", "k0abc\rhello there\r");
  ASSERT_EQ(e.OutgoingCount, 1);
  EXPECT_EQ(rig.Out(1), "To K0ABC    :hello there{10}");
  EXPECT_EQ(rig.Sent(), Strings{":K0ABC    :hello there{10}"});
  // S again: the last line's addressee is the default.
  rig.Enter("S", "\rsecond\r");
  EXPECT_EQ(rig.Out(2), "To K0ABC    :second    {11}");
  // A kind after "/", and a one-digit text copying line 1 without its number.
  rig.Enter("S", "k0def/nr\r1\r and more\r");
  EXPECT_EQ(rig.Out(3), "NR K0DEF    :hello there and more{12}");
  // A digit naming no line is a text of its own (the kind stays the last
  // line's with S).
  rig.Enter("S", "k0def\r7\r");
  EXPECT_EQ(rig.Out(4), "NR K0DEF    :7    {13}");
  // An empty text gives the slot back.
  rig.Enter("S", "k0def\r\r");
  EXPECT_EQ(e.OutgoingCount, 4);
  EXPECT_EQ(rig.Out(5), "");
}

TEST(Queue, F2RepliesToTheLastSender) {
  EntryRig rig;
  Engine& e = rig.eng();
  rig.Message("ping{05", "K0XYZ");
  rig.Sent();
  rig.Enter(std::string("\0<", 2), "pong\r");
  EXPECT_EQ(rig.Out(1), "To K0XYZ    :pong    {10}");
  EXPECT_EQ(rig.Sent(), Strings{":K0XYZ    :pong    {10}05"});
  // After a group message there is no default: the addressee is asked for.
  rig.Hear(":ALL      :everyone", "K0GRP");
  rig.Enter(std::string("\0<", 2), "k0new\rhi\r");
  EXPECT_EQ(rig.Out(2).substr(0, 16), "To K0NEW    :hi ");
  EXPECT_EQ(e.OutgoingCount, 2);
}

TEST(Queue, AFullBufferRefusesTheEntry) {
  EntryRig rig;
  Engine& e = rig.eng();
  e.ReadCount = 22;
  rig.Enter("S", "k0abc\rhello\r");
  EXPECT_EQ(e.OutgoingCount, 0);
  EXPECT_NE(rig.Screen().find("*** MESSAGE buffer full!"), std::string::npos);
}

}  // namespace
}  // namespace qxto
