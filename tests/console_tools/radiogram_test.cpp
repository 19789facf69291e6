// The NTS radiogram: composing it into the outgoing queue, the limits of
// that queue, and showing a received one on its form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/radiogram.h"
#include "engine/program.h"
#include "engine/statusline.h"
#include "platform/presenter.h"
#include "tests/console_tools/rig.h"

namespace {

using toolstest::ToolsRig;

// Position and length carry the place from one call to the next, so the calls must share them. Two
// backslashes side by side give an empty field instead of being skipped, and the last field needs
// no closing backslash. An empty result alone therefore does not tell a blank field from the end
// of the text.
TEST(NextField, TheFieldsAfterTheTagInTurn) {
  const std::string text = "N#\\12\\\\R\\last";
  int position = 3, length = 0;
  std::vector<std::string> fields;
  for (int i = 0; i < 4; ++i) fields.push_back(qxto::NextField(text, position, length));
  EXPECT_EQ(fields, (std::vector<std::string>{"12", "", "R", "last"}));
  EXPECT_EQ(qxto::NextField(text, position, length), "") << "past the end";
}

// The answers of one complete radiogram. A test changes just the fields it is about, and Keys
// turns the whole into typing.
struct Radiogram {
  std::string to = "K0DEF";
  // The fifth answer, the Check, is left blank here; it is settled by the last question, once the
  // text can be counted.
  std::vector<std::string> preamble = {"123", "R", "HXG", "N0CALL", "", "OLATHE KS", "1830Z", "MAR 1"};
  std::vector<std::string> address = {"JOHN DOE", "1 MAIN ST", "TOPEKA KS 66601", ""};
  std::string phone = "785 555 1212";
  // The empty line ends the text. A text of seven lines goes without it, because the entry stops
  // by itself there.
  std::vector<std::string> text = {"HAPPY BIRTHDAY TO YOU", "ALL  THE  BEST", ""};
  // An empty check accepts the counted words; anything else, such as "12", replaces the count.
  std::string signature = "AUNT MAY", from = "W0XYZ", when = "1900 MAR 1", check;

  // Every answer in the order they are asked.
  std::string Keys() const {
    // The answers form one stream with an Enter each, so one too many or too few would shift every
    // later answer to the wrong question.
    std::string k = to + "\r";
    for (const auto& a : preamble) k += a + "\r";
    for (const auto& a : address) k += a + "\r";
    k += phone + "\r";
    for (const auto& a : text) k += a + "\r";
    return k + signature + "\r" + from + "\r" + when + "\r" + check + "\r";
  }
};

// The queue counts from 1 and the result from 0: q[0] is the line in slot 1.
std::vector<std::string> Queue(ToolsRig& r) {
  std::vector<std::string> q;
  for (int i = 1; i <= r.e().OutgoingCount; ++i) q.push_back(r.e().OutgoingQueue[static_cast<size_t>(i)]);
  return q;
}

// The keys are put in first because SendNtsTraffic asks all its questions before it returns.
std::vector<std::string> Compose(ToolsRig& r, const Radiogram& g) {
  r.Keys(g.Keys());
  qxto::SendNtsTraffic(*r.prog);
  return Queue(r);
}

// The message number QueueOutgoing added ("{NN}"), cut off.
std::string Text(const std::string& line) { return line.substr(0, line.rfind('{')); }

TEST(SendNtsTraffic, EachPartIsANumberedMessageTheReceiptGoesToLog) {
  ToolsRig r;
  qxto::ClockTick(*r.prog);
  const auto q = Compose(r, Radiogram{});
  // Preamble, address, phone, two text lines, signature and receipt.
  ASSERT_EQ(q.size(), 7u);
  EXPECT_EQ(Text(q[0]), "To K0DEF    :N#\\123\\R\\HXG\\N0CALL\\    7\\OLATHE KS\\1830Z\\MAR 1\\")
      << "the Check confirmed as the word count: 4 + 3 (two blanks between words count once)";
  EXPECT_EQ(Text(q[1]), "To K0DEF    :NA\\JOHN DOE\\1 MAIN ST\\TOPEKA KS 66601\\\\");
  EXPECT_EQ(Text(q[2]), "To K0DEF    :NP\\785 555 1212");
  EXPECT_EQ(Text(q[3]), "To K0DEF    :NT\\HAPPY BIRTHDAY TO YOU");
  EXPECT_EQ(Text(q[4]), "To K0DEF    :NT\\ALL  THE  BEST");
  EXPECT_EQ(Text(q[5]), "To K0DEF    :NS\\AUNT MAY") << "in the place of the empty line";
  // The receipt repeats the start of the first line up to its colon. The stamp is read after
  // composing, so it must still be the one the receipt was made with.
  EXPECT_EQ(Text(q[6]), "To LOG      :NR\\W0XYZ\\1900 MAR 1\\To K0DEF    :\\" + r.e().UtcStamp);
  for (const auto& line : q) EXPECT_EQ(line.back(), '}') << line << " is numbered";
  EXPECT_EQ(r.Text(5, 38, 5), "    7");
  EXPECT_EQ(r.Text(7, 9, 8), "JOHN DOE");
  EXPECT_EQ(r.Text(14, 9, 14), "ALL  THE  BEST");
  EXPECT_EQ(r.Text(19, 13, 8), "AUNT MAY");
  EXPECT_EQ(r.Text(21, 13, 5), "W0XYZ");
  EXPECT_TRUE(pc::SavePng(r.s(), ToolsRig::Picture("radiogram_composed.png")));
}

TEST(SendNtsTraffic, AddresseeFormsPhoneAndTheSeventhLine) {
  {
    ToolsRig r;
    Radiogram g;
    g.to = "K0DEF/EM";
    g.phone.clear();
    g.check = "12";
    const auto q = Compose(r, g);
    ASSERT_EQ(q.size(), 6u) << "no phone line";
    EXPECT_EQ(q[0].substr(0, 16), "EM K0DEF    :N#\\") << "the two letters behind the / lead the line";
    // The Check starts at offset 33: 13 characters through the colon, 3 for the tag, then 4, 2, 4
    // and 7 for the four fields before it with their backslashes. It is five characters wide,
    // right-aligned.
    EXPECT_EQ(Text(q[0]).substr(33, 6), "   12\\") << "the Check as confirmed";
    EXPECT_EQ(Text(q[2]), "EM K0DEF    :NT\\HAPPY BIRTHDAY TO YOU");
  }
  {
    ToolsRig r;
    Radiogram g;
    g.text = {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN"};
    const auto q = Compose(r, g);
    // The longest radiogram: preamble, address, phone, seven text lines, signature and receipt.
    // This is the room the queue must have before anything is asked.
    ASSERT_EQ(q.size(), 12u);
    EXPECT_EQ(Text(q[9]), "To K0DEF    :NT\\SEVEN") << "the seventh line is kept";
    EXPECT_EQ(Text(q[10]), "To K0DEF    :NS\\AUNT MAY") << "the signature follows it";
    EXPECT_EQ(Text(q[0]).substr(33, 6), "    7\\");
  }
  {
    ToolsRig r;
    Radiogram g;
    g.to.clear();
    // A single Enter is all the input, so a second question would have nothing to read.
    r.Keys("\r");
    qxto::SendNtsTraffic(*r.prog);
    EXPECT_EQ(r.e().OutgoingCount, 0) << "no addressee, no radiogram";
  }
}

// The queue holds 40 lines: a radiogram that might not fit is refused
// before anything is asked; one whose entry ends by an error leaves no
// part of it behind.
TEST(SendNtsTraffic, TheQueueMustHoldAllOfItAndAPartOneIsRemoved) {
  {
    ToolsRig r;
    // 29 + 12 is 41, one over the limit. The test is against the longest radiogram, so even one of
    // seven lines, which would end at 36, is refused.
    r.e().OutgoingCount = 29;
    r.Keys("K0DEF\r");
    qxto::SendNtsTraffic(*r.prog);
    EXPECT_EQ(r.e().OutgoingCount, 29);
    EXPECT_EQ(r.Text(r.e().TextRows - 1, 1, 28), " *** SEND/RCV buffer full!  ");
    // The first key typed is still waiting, so no question has read from the input.
    EXPECT_EQ(r.hp.pf->input.Inkey(), "K") << "nothing asked";
  }
  {
    ToolsRig r;
    // 28 + 12 is exactly 40 and is accepted; the seven lines really queued make it 35.
    r.e().OutgoingCount = 28;
    r.Keys(Radiogram{}.Keys());
    qxto::SendNtsTraffic(*r.prog);
    EXPECT_EQ(r.e().OutgoingCount, 35) << "room for twelve lines: taken";
  }
  {
    ToolsRig r;
    auto& e = r.e();
    e.OutgoingCount = 1;
    e.OutgoingQueue[1] = "To W0OLD    :kept{10}";
    r.Keys("K0DEF\r123\rR\r\rN0CALL\r\rOLATHE\r1830Z\rMAR 1\rJOHN\r");  // stops in the address
    // The limit counts from the start of the run, hence the time already used is added. It must be
    // set before the call, which does not return normally.
    r.hp.pf->settings.runSeconds = r.hp.pf->RunTime() + 5;            // the run ends while it waits
    EXPECT_THROW(qxto::SendNtsTraffic(*r.prog), pc::EndProgram);
    EXPECT_EQ(e.OutgoingCount, 1) << "the preamble queued is taken out again";
    EXPECT_EQ(e.OutgoingQueue[1], "To W0OLD    :kept{10}");
    // Putting the count back is not enough: the slot the preamble had taken must be blank again
    // too.
    EXPECT_EQ(e.OutgoingQueue[2], "");
  }
}

// Received lines as the message list stores them: sender, ":", the text
// and its number.
void Received(ToolsRig& r, const std::string& sender, const std::string& text, int number) {
  // The count goes up first, so the first line lands in slot 1. The sender is padded to nine
  // characters, which keeps the colon in the tenth column.
  auto& e = r.e();
  e.ReadList[static_cast<size_t>(++e.ReadCount)] = basic::Fixed(sender, 9) + ":" + text + "{" + std::to_string(number) + "}";
}

// The first preamble, from N0ABC, settles whose lines count from there on. The lines of K9XYZ in
// between, a preamble among them, must change nothing, and N0ABC's next preamble starts a
// different radiogram.
TEST(ShowRadiogram, FromTheMessagesOneRadiogramOfOneSender) {
  ToolsRig r;
  Received(r, "W9OTHER", "NT\\NOT PART OF IT", 40);
  Received(r, "N0ABC", "N#\\7\\P\\\\N0ABC\\    4\\HOME\\1200Z\\MAR 1\\", 41);
  Received(r, "K9XYZ", "N#\\99\\R\\\\K9XYZ\\    1\\ELSEWHERE\\0100Z\\MAR 1\\", 42);
  Received(r, "N0ABC", "NA\\MARY ROE\\2 ELM ST\\\\\\", 43);
  Received(r, "K9XYZ", "NT\\OTHER TEXT", 44);
  Received(r, "N0ABC", "NT\\ARRIVED SAFELY", 45);
  Received(r, "N0ABC", "NT\\LOVE", 46);
  Received(r, "N0ABC", "NS\\BOB", 47);
  // Stored directly because Received would add a message number, which this receipt line does not
  // carry.
  r.e().ReadList[static_cast<size_t>(++r.e().ReadCount)] = "N0ABC    :NR\\N0ABC    \\011200z";
  Received(r, "N0ABC", "N#\\8\\R\\\\N0ABC\\    1\\HOME\\1300Z\\MAR 1\\", 48);
  Received(r, "N0ABC", "NT\\SECOND ONE", 49);
  // The 0 selects the message list, where 1 selects the bulletins; the second argument is the last
  // line in use.
  qxto::ShowRadiogram(*r.prog, 0, static_cast<int>(r.e().ReadCount));
  EXPECT_EQ(r.e().PageCode, "NTS");
  // Still 7 and not 99 or 8, the numbers in the two later preambles.
  EXPECT_EQ(r.Text(5, 2, 2), "7 ");
  EXPECT_EQ(r.Text(5, 38, 5), "    4");
  EXPECT_EQ(r.Text(7, 9, 8), "MARY ROE");
  EXPECT_EQ(r.Text(13, 9, 15), "NOT PART OF IT ") << "before the preamble every line counts";
  EXPECT_EQ(r.Text(14, 9, 15), "ARRIVED SAFELY ") << "K9XYZ's text is skipped";
  EXPECT_EQ(r.Text(14, 76, 4), "{45}") << "with its message number";
  EXPECT_EQ(r.Text(15, 9, 5), "LOVE ");
  // Row 16 is the next free text row, where SECOND ONE would have appeared.
  EXPECT_EQ(basic::Trim(r.Text(16, 9, 20)), "") << "the second radiogram is not mixed in";
  EXPECT_EQ(r.Text(19, 14, 3), "BOB");
  EXPECT_EQ(r.Text(21, 10, 5), "N0ABC");
  EXPECT_EQ(r.Text(21, 27, 7), "011200z");
}

// A radiogram sent as bulletins: each part under the next bulletin id of
// the same sender.
TEST(ShowRadiogram, FromTheBulletins) {
  ToolsRig r;
  auto& e = r.e();
  const std::vector<std::string> parts = {"N#\\5\\R\\\\N0ABC\\    2\\HOME\\1200Z\\MAR 1\\", "NA\\ALL\\\\\\\\",
                                          "NT\\NET TONIGHT", "NS\\NET CONTROL"};
  // A bulletin has a header of 12 characters, with the sender before the ">", so its colon is in
  // column 13, not 10 as in a message. The entry is padded to 86 and has no message number.
  for (size_t i = 0; i < parts.size(); ++i)
    e.BltnList[i + 1] = basic::Fixed(basic::Fixed("N0ABC> BLN" + std::to_string(i + 1), 12) + ":" + parts[i], 86);
  e.BltnCount = static_cast<float>(parts.size());
  qxto::ShowRadiogram(*r.prog, 1, static_cast<int>(e.BltnCount));
  EXPECT_EQ(r.Text(5, 2, 1), "5");
  EXPECT_EQ(r.Text(7, 9, 3), "ALL");
  EXPECT_EQ(r.Text(13, 9, 12), "NET TONIGHT ");
  EXPECT_EQ(r.Text(19, 14, 11), "NET CONTROL");
}

}  // namespace
