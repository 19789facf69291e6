/*
 * Drives qxto::StoreBulletin and checks what it leaves behind in the sorted list, the log, the
 * new-bulletin flag, the speaker and the printer. Received traffic goes through Hear, which builds
 * the raw packet and the offset into it, while own lines and odd arguments call StoreBulletin
 * directly. Each Texts is a program of its own with a virtual clock, so a test that depends on the
 * time between bulletins moves that clock itself. List rows count from 1, as BltnCount does.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/bulletins.h"
#include "tests/engine_texts/texts.h"

namespace {

using basic::Fixed;
using basic::RTrim;
using textstest::Pad;
using textstest::Texts;

// One received bulletin as the message dispatcher hands it over.
void Hear(Texts& t, const std::string& sender, const std::string& addressee, const std::string& text) {
  const std::string line = sender + ">QXT874::" + Fixed(addressee, 9) + ":" + text;
  // Positions count from 1. For "K1ABC" the header's closing ":" is at 5 + 8 = 13, and the offset
  // passed on is 14, the message's own ":". The 9-character addressee follows, so the ":" before
  // the text stands 10 columns after that offset.
  const int headerEnd = static_cast<int>(sender.size()) + 8;
  qxto::StoreBulletin(*t.prog, line, headerEnd + 1, Fixed(sender, 9), addressee);
}

std::vector<std::string> List(Texts& t) {
  std::vector<std::string> out;
  for (int i = 1; i <= t.eng().BltnCount; ++i) out.push_back(RTrim(t.eng().BltnList[static_cast<size_t>(i)]));
  return out;
}

// A key is 12 characters wide, so a longer call leaves less room for the tag: "W1AW-15>" takes 8
// and leaves 4, "KA1BCD-12>" takes 10 and leaves 2. A tag that is still too long is cut, as
// "1CLUBNET" is to "1C".
TEST(BulletinKey, CallAndTag) {
  struct Row {
    const char* call;
    const char* addressee;
    const char* key;
  };
  const Row rows[] = {
      {"K1ABC    ", "BLN1", "K1ABC> BLN1 "},
      {"N0Q", "BLNA", "N0Q> BLNA   "},
      {"W1AW-15  ", "BLN1", "W1AW-15>BLN1"},  // 7 characters: "B" and the last 3
      {"KA1BCD-12", "BLN1", "KA1BCD-12>B1"},
      {"K1ABC", "BLN1WX", "K1ABC>1WX   "},  // group: from the 4th character
      {"KA1BCD-12", "BLN1CLUBNET", "KA1BCD-12>1C"},
  };
  for (const Row& r : rows) EXPECT_EQ(qxto::BulletinKey(r.call, r.addressee), r.key) << r.call << " " << r.addressee;
}

TEST(Bulletins, FixtureTrafficLeavesTheSortedList) {
  Texts t;
  std::ifstream in(std::string(QXTO_FIXTURES) + "/engine_texts/bulletins.txt");
  // Without this stop a missing fixture would pass, since an empty list equals an empty
  // expectation.
  ASSERT_TRUE(in) << "fixture";
  std::vector<std::string> expected;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("> ", 0) == 0) {
      const std::string f = line.substr(2);
      // Only the first two "|" separate fields, so the bulletin text may itself contain "|".
      const size_t a = f.find('|'), b = f.find('|', a + 1);
      Hear(t, f.substr(0, a), f.substr(a + 1, b - a - 1), f.substr(b + 1));
    } else if (line.rfind("= ", 0) == 0) {
      expected.push_back(line.substr(2));
    }
  }
  // Compared once after all the traffic, so the "= " lines give the final list in its sorted
  // order, wherever they stand in the fixture.
  EXPECT_EQ(List(t), expected);
}

TEST(Bulletins, RepeatsReplacementsAndTheQstAlert) {
  Texts t;
  auto& e = t.eng();
  Hear(t, "K1ABC", "BLN1", "Net tonight{12");
  EXPECT_EQ(e.BltnCount, 1);
  // The message number from "{" on is stored neither here nor in the log. That is why the repeat
  // below, with "{13" for "{12", counts as the same text.
  EXPECT_EQ(e.BltnList[1], Pad("K1ABC> BLN1 :Net tonight", 86));
  EXPECT_EQ(e.bltn.NewBltnFlag, -1);
  EXPECT_EQ(e.LogCount, 1);
  EXPECT_EQ(e.LogBuffer[1], Pad("K1ABC> BLN1      :Net tonight"));
  // The tone count of one QST serves as the unit for the multiples checked below.
  const size_t qst = t.Tones();
  EXPECT_GT(qst, 0u) << "QST for a new bulletin";

  // Heard again: one line, one log entry, no second alert.
  e.bltn.NewBltnFlag = 0;
  // Well past the 10 seconds between alerts, so the silence that follows is due to the repeat and
  // not to the time limit.
  t.Advance(30);
  Hear(t, "K1ABC", "BLN1", "Net tonight{13");
  EXPECT_EQ(e.BltnCount, 1);
  EXPECT_EQ(e.LogCount, 1);
  EXPECT_EQ(e.bltn.NewBltnFlag, 0);
  EXPECT_EQ(t.Tones(), qst);

  // A changed text under the same key: replaced in place, logged, no QST.
  Hear(t, "K1ABC", "BLN1", "Net moved");
  EXPECT_EQ(e.BltnCount, 1);
  EXPECT_EQ(RTrim(e.BltnList[1]), "K1ABC> BLN1 :Net moved");
  EXPECT_EQ(e.LogCount, 2);
  EXPECT_EQ(e.bltn.NewBltnFlag, -1);
  EXPECT_EQ(t.Tones(), qst);

  // Two new bulletins within 10 seconds: one QST.
  Hear(t, "K2XYZ", "BLN1", "first");
  EXPECT_EQ(t.Tones(), 2 * qst);
  t.Advance(5);
  Hear(t, "K3XYZ", "BLN1", "second");
  EXPECT_EQ(t.Tones(), 2 * qst);
  // Now 11 seconds after the QST for K2XYZ but only 6 after K3XYZ was heard: the interval runs
  // from the last alert, not from the last bulletin.
  t.Advance(6);
  Hear(t, "K4XYZ", "BLN1", "third");
  EXPECT_EQ(t.Tones(), 3 * qst);
  EXPECT_EQ(e.BltnCount, 4);
}

TEST(Bulletins, GroupFilter) {
  struct Row {
    const char* groups;
    const char* addressee;
    bool stored;
  };
  // An empty filter, or an empty entry as in "WX,,NTS", lets every group pass, and a blank after
  // the comma is ignored. An entry longer than the group name does not match it, as "WXNET"
  // against "WX" shows.
  const Row rows[] = {
      {"WX,NTS", "BLN1WX", true},     {"WX,NTS", "BLN1NTS", true},  {"WX,NTS", "BLN1CLUB", false},
      {"WX, NTS", "BLN2NTS", true},   {"", "BLN1CLUB", true},       {"WX,,NTS", "BLN1CLUB", true},
      {"WX,NTS", "BLN1WXNET", true},  // the entry's length of the group name counts
      {"WXNET", "BLN1WX", false},     {"WX,NTS", "BLN1", true},     // general bulletins pass
  };
  for (const Row& r : rows) {
    Texts t;
    t.eng().BltnGroups = r.groups;
    Hear(t, "K1ABC", r.addressee, "text");
    EXPECT_EQ(t.eng().BltnCount, r.stored ? 1 : 0) << r.groups << " / " << r.addressee;
    // A filtered bulletin must leave no trace: no log line and no alert either.
    if (!r.stored) {
      EXPECT_EQ(t.eng().LogCount, 0);
      EXPECT_EQ(t.Tones(), 0u);
    }
  }
}

TEST(Bulletins, FullListLosesItsLastLineOrKeepsNoNewLastOne) {
  Texts t;
  auto& e = t.eng();
  const int cap = static_cast<int>(t.prog->edition.MsgCapacity);
  // The even numbers K100, K102 and so on leave a gap, into which K101 sorts as row 2.
  for (int i = 0; i < cap; ++i) Hear(t, "K" + std::to_string(100 + 2 * i), "BLN1", "b" + std::to_string(i));
  ASSERT_EQ(e.BltnCount, cap);
  const std::string last = e.BltnList[static_cast<size_t>(cap)];
  // Sorts between the first two: the last line drops out.
  Hear(t, "K101", "BLN1", "between");
  EXPECT_EQ(e.BltnCount, cap);
  EXPECT_EQ(RTrim(e.BltnList[2]), "K101> BLN1  :between");
  EXPECT_NE(e.BltnList[static_cast<size_t>(cap)], last);
  // Sorts after all: logged but not kept.
  const std::vector<std::string> before = List(t);
  const double logged = e.LogCount;
  Hear(t, "W9ZZZ", "BLN1", "too late");
  EXPECT_EQ(List(t), before);
  EXPECT_EQ(e.LogCount, logged + 1);
}

TEST(Bulletins, OwnBulletinLinesAndThePrinter) {
  Texts t;
  auto& e = t.eng();
  e.PrintMask = 1 | 2;
  // An own OutgoingQueue line: ":" at column 13, the own call with a blank.
  const std::string own = Fixed("BLN1WX", 12) + ":Field day{5";
  ASSERT_EQ(own[12], ':');
  // The text is found as in a received line: offset 3 plus 10 is column 13, where the ":" stands.
  // The key comes from the addressee argument "BLN1", not from the "BLN1WX" in the line, and the
  // sender's trailing blanks are dropped.
  qxto::StoreBulletin(*t.prog, Fixed(own, 80), 3, "N0OWN     ", "BLN1");
  EXPECT_EQ(RTrim(e.BltnList[1]), "N0OWN> BLN1 :Field day");
  // Printed once, by the bulletin list (the log line is a bulletin's).
  EXPECT_EQ(t.Printed(), "N0OWN> BLN1 :Field day\r\n");
  // So is a group bulletin, whose key has no ">B".
  Hear(t, "K1ABC", "BLN2WX", "Storm watch");
  EXPECT_EQ(t.Printed(), "N0OWN> BLN1 :Field day\r\nK1ABC>2WX   :Storm watch\r\n");
}

TEST(Bulletins, ControlCharactersNeverReachTheList) {
  Texts t;
  Hear(t, "K1ABC", "BLN1", std::string("bad\x1b[2Jtext"));
  // The escape character becomes one blank, so the text keeps its length and "[2J" stays as plain
  // characters.
  EXPECT_EQ(RTrim(t.eng().BltnList[1]), "K1ABC> BLN1 :bad [2Jtext");
}

}  // namespace

namespace {

TEST(Bulletins, RandomTrafficKeepsTheListSortedAndOneLinePerKey) {
  Texts t;
  auto& e = t.eng();
  // A fixed seed makes each run send the same traffic, so a failure can be repeated.
  std::mt19937 gen(860);
  const char* senders[] = {"K1ABC", "W1AW-15", "N0Q", "KA1BCD-12", "VE3XYZ", "AB1CD-1"};
  const char* tos[] = {"BLN1", "BLN2", "BLNX", "BLN1WX", "BLN3NTS", "BLN"};
  const int cap = static_cast<int>(t.prog->edition.MsgCapacity);
  for (int n = 0; n < 600; ++n) {
    // With only seven texts, the same key often returns with an equal text or a changed one, which
    // mixes repeats with replacements.
    std::string text = "t" + std::to_string(gen() % 7);
    if (gen() % 5 == 0) text += "{" + std::to_string(n);
    std::string sender = senders[gen() % 6];
    // The added digits can push a call past 9 characters, where Hear cuts it: "KA1BCD-12" plus "7"
    // becomes "KA1BCD-12" again and shares that key.
    if (gen() % 3 == 0) sender += std::to_string(gen() % 20);
    Hear(t, sender, tos[gen() % 6], text);
    if (n % 50 == 0) t.Advance(11);
  }
  ASSERT_EQ(e.BltnCount, cap) << "the full list is exercised";
  std::set<std::string> keys;
  for (int i = 1; i <= e.BltnCount; ++i) {
    const std::string& line = e.BltnList[static_cast<size_t>(i)];
    ASSERT_EQ(line.size(), 86u);
    EXPECT_EQ(line.find('{'), std::string::npos);
    EXPECT_EQ(line[12], ':');
    EXPECT_TRUE(keys.insert(line.substr(0, 12)).second) << "one line per key: " << line;
    if (i > 1) {
      // Strictly less, so two equal neighbours would fail as well as two in the wrong order.
      EXPECT_LT(e.BltnList[static_cast<size_t>(i - 1)], line);
    }
  }
}

TEST(Bulletins, OddArgumentsStoreNothingBadly) {
  Texts t;
  auto& e = t.eng();
  // An empty line, an offset far past the end, then a negative offset with a 30-character sender.
  // Whether a row results is left open; any row that does must have the full width of 86.
  qxto::StoreBulletin(*t.prog, "", 0, "", "");
  qxto::StoreBulletin(*t.prog, "short", 400, "K1ABC", "BLN1");
  qxto::StoreBulletin(*t.prog, "K1ABC>QXT874::BLN1     :x", -50, std::string(30, 'K'), "BLN1");
  ASSERT_LE(e.BltnCount, 3);
  for (int i = 1; i <= e.BltnCount; ++i) EXPECT_EQ(e.BltnList[static_cast<size_t>(i)].size(), 86u);
}

}  // namespace
