// Where each message packet goes: the own station (by its exact call or
// another SSID of it), queries, acknowledgements and rejections, groups,
// HELP!, bulletins, and traffic between others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine_messages/rig.h"

namespace qxto {
namespace {

using msgtest::Rig;
using Strings = std::vector<std::string>;

TEST(Dispatcher, EachMessageReachesItsCase) {
  struct Row {
    std::string own;   // the own call ("" N0CALL-9)
    std::string info;  // from K0ABC
    std::string read;  // the newest ReadList line afterwards ("" none)
    Strings sent;      // what went on the air
    int bulletins;
  } rows[] = {
      {"", ":N0CALL-9 :hello{12", "K0ABC    :hello{12", {":K0ABC    :ack12"}, 0},
      {"", ":n0call-9 :hello{12", "K0ABC    :hello{12", {":K0ABC    :ack12"}, 0},
      // Another SSID of the own call: stored, not acknowledged.
      {"", ":N0CALL-5 :hello{12", "K0ABC    :hello{12", {}, 0},
      {"", ":N0CALL   :hello{12", "K0ABC    :hello{12", {}, 0},
      {"N0CALL", ":N0CALL-5 :hello{12", "K0ABC    :hello{12", {}, 0},
      // The call before the SSID must be the own call as a whole.
      {"N1XYZ", ":N1XY-1   :hello{12", "", {}, 0},
      {"N1XY", ":N1XYZ    :hello{12", "", {}, 0},
      {"N1XY-1", ":N1XYZ-1  :hello{12", "", {}, 0},
      {"", ":N0CALL-99:hello{12", "K0ABC    :hello{12", {}, 0},
      // No number: stored, no answer; a "{" six or more from the end is text.
      {"", ":N0CALL-9 :hello", "K0ABC    :hello", {}, 0},
      {"", ":N0CALL-9 :see {123456", "K0ABC    :see {123456", {}, 0},
      {"", ":N0CALL-9 :a{1", "K0ABC    :a{1", {":K0ABC    :ack1"}, 0},
      // A number with a reply-ack: acknowledged with both.
      {"", ":N0CALL-9 :yes{13}55", "K0ABC    :yes{13}", {":K0ABC    :ack13}55"}, 0},
      {"", ":N0CALL-9 :yes{13}", "K0ABC    :yes{13}", {":K0ABC    :ack13}"}, 0},
      // Acknowledgements and rejections are not stored.
      {"", ":N0CALL-9 :ack12", "", {}, 0},
      {"", ":N0CALL-9 :REJ12", "", {}, 0},
      // Texts that only begin like them are messages.
      {"", ":N0CALL-9 :acknowledged{14", "K0ABC    :acknowledged{14", {":K0ABC    :ack14"}, 0},
      {"", ":N0CALL-9 :reject it{15", "K0ABC    :reject it{15", {":K0ABC    :ack15"}, 0},
      {"", ":N0CALL-9 :ack12 thanks", "K0ABC    :ack12 thanks", {}, 0},
      {"", ":N0CALL-9 :ack1234567", "K0ABC    :ack1234567", {}, 0},
      // A directed query is answered, not stored.
      {"", ":N0CALL-9 :?QXTOD", "", {":K0ABC    :Dir= }"}, 0},
      // Bulletins, also when "BLN" stands in the groups.
      {"", ":BLN1     :net tonight", "", {}, 1},
      {"", ":BLN1ALL  :net tonight", "", {}, 1},
      // Groups the operator follows, by a part of the groups text.
      {"", ":ALL      :hello all{7", "ALL:K0ABC    :hello all{7", {}, 0},
      {"", ":AL       :hello al", "AL:K0ABC    :hello al", {}, 0},
      {"", ":QST      :hear ye", "QST:K0ABC    :hear ye", {}, 0},
      // Traffic between others.
      {"", ":K0XYZ    :hi there{5", "", {}, 0},
  };
  for (const Row& r : rows) {
    Rig rig;
    Engine& e = rig.eng();
    if (!r.own.empty()) e.StationLine.SetMid(0, 1, basic::Fixed(r.own, 9));
    EXPECT_EQ(rig.Hear(r.info), "Msg:") << r.info;
    EXPECT_EQ(e.ReadCount, r.read.empty() ? 0 : 1) << r.info;
    if (!r.read.empty()) {
      EXPECT_EQ(rig.Read(1), r.read) << r.info;
    }
    EXPECT_EQ(rig.Sent(), r.sent) << r.info;
    EXPECT_EQ(e.BltnCount, r.bulletins) << r.info;
    EXPECT_EQ(e.AlarmStation, -1) << r.info;
  }
}

TEST(Dispatcher, ShortLinesAreDropped) {
  for (const auto& [info, stored] : std::vector<std::pair<std::string, bool>>{
           {":N0CALL-9 :ab", false}, {":N0CALL-9 :abc", true}}) {
    Rig rig;
    std::string line = "K0A>QX:" + info;  // 20 and 21 characters
    DoRcvPkt(rig.prog, line);
    EXPECT_EQ(rig.eng().LastDecision, "Msg:");
    EXPECT_EQ(rig.eng().ReadCount, stored ? 1 : 0) << line.size();
  }
}

TEST(Dispatcher, HelpMarksTheSenderInAlarm) {
  Rig rig;
  Engine& e = rig.eng();
  rig.Hear(":HELP!    :car in ditch on I-70{3");
  const int row = static_cast<int>(e.CurrentStation);
  ASSERT_GT(row, 0);
  EXPECT_EQ(e.AlarmStation, row);
  EXPECT_EQ(e.StationLine[static_cast<size_t>(row)].substr(0, 10), "K0ABC    A");
  EXPECT_EQ(rig.Read(1), "HELP!:K0ABC    :car in ditch on I-70{3");
  EXPECT_EQ(rig.Sent(), Strings{});
  // While in alarm, whatever the station sends to anyone reaches the operator.
  rig.Hear(":K0XYZ    :still here");
  EXPECT_EQ(e.ReadCount, 2);
  EXPECT_EQ(rig.Read(2), "K0XYZ:K0ABC    :still here");
}

TEST(Dispatcher, GroupMessagesLeaveTheOwnAnswersAlone) {
  Rig rig;
  Engine& e = rig.eng();
  rig.Message("first{42}", "K0DEF");
  ASSERT_EQ(e.msg.ReplyAckText, "42");
  e.AckRepeatCount = 11;
  rig.Hear(":ALL      :to all{77}33");
  rig.Hear(":ALL      :to all{77}33");  // its duplicate
  EXPECT_EQ(e.ReadCount, 2);
  EXPECT_EQ(e.ReadDupCount[2], 1);
  EXPECT_EQ(e.msg.ReplyAckText, "42");
  EXPECT_EQ(e.msg.LastMsgSender, "K0DEF    ");
  EXPECT_EQ(e.AckRepeatCount, 11);
}

TEST(Dispatcher, ReceivedTextHoldsNoControlCodes) {
  Rig rig;
  rig.Message("bell\x07 and \x1b[2J clear{9");
  EXPECT_EQ(rig.Read(1), "K0ABC    :bell  and  [2J clear{9");
  for (const std::string& l : rig.Log())
    for (char c : l) EXPECT_GE(static_cast<unsigned char>(c), 32) << l;
}

}  // namespace
}  // namespace qxto
