// Two limits on what the messages make the station do: the oldest read
// line gives way to a new one only when the printer really has its copy,
// and one heard-history query never puts more than ten packets on the air.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/program.h"
#include "tests/engine_messages/rig.h"

namespace qxto {
namespace {

using msgtest::Rig;
using Strings = std::vector<std::string>;

// Twenty-one messages stored and printed, the READ page showing; then one more.
int ReadCountAfterOneMore(Rig& rig) {
  Engine& e = rig.eng();
  e.PrintMask = 2;
  e.PageCode = " MPREAD";
  for (int i = 0; i < 21; ++i) rig.Message("message " + std::to_string(i) + "{" + std::to_string(10 + i), "K0ABC");
  EXPECT_EQ(e.ReadCount, 21);
  rig.Message("one more{99", "K0ABC");
  return static_cast<int>(e.ReadCount);
}

TEST(Printer, AReadLineGivesWayOnlyToItsPrintedCopy) {
  {
    Rig rig;
    EXPECT_EQ(ReadCountAfterOneMore(rig), 21);
    EXPECT_EQ(rig.Read(1), "K0ABC    :message 1{11");
    EXPECT_EQ(rig.Read(21), "K0ABC    :one more{99");
    EXPECT_NE(rig.Printed().find("K0ABC     251300 :message 0\r\n"), std::string::npos);
  }
  {
    Rig rig("");  // LPT1 mapped nowhere: nothing was printed
    EXPECT_EQ(ReadCountAfterOneMore(rig), 22);
    EXPECT_EQ(rig.Read(1), "K0ABC    :message 0{10");
  }
  {
    Rig rig("no/such/folder/LPT1.TXT");  // the printer fails
    EXPECT_EQ(ReadCountAfterOneMore(rig), 22);
  }
  {
    // Lines read from a state file were never printed here.
    Rig rig;
    Engine& e = rig.eng();
    for (int i = 1; i <= 21; ++i) e.ReadList[static_cast<size_t>(i)] = "K0OLD    :loaded{" + std::to_string(i);
    e.ReadCount = 21;
    e.PrintMask = 2;
    e.PageCode = " MPREAD";
    rig.Message("one more{99", "K0ABC");
    EXPECT_EQ(e.ReadCount, 22);
  }
}

TEST(Printer, DropReadLine) {
  Rig rig;
  Engine& e = rig.eng();
  DropReadLine(rig.prog);  // nothing there
  EXPECT_EQ(e.ReadCount, 0);
  rig.Message("first");
  rig.Message("second");
  e.PageCode = "POS";      // another page drawn since the message lines
  DropReadLine(rig.prog);  // not on the READ page: nothing goes
  EXPECT_EQ(e.ReadCount, 2);
  e.PageCode = " MPREAD";
  e.MapLock = -1;
  DropReadLine(rig.prog);
  EXPECT_EQ(e.ReadCount, 2);
  e.MapLock = 0;
  DropReadLine(rig.prog);
  EXPECT_EQ(e.ReadCount, 1);
  EXPECT_EQ(rig.Read(1), "K0ABC    :second");
}

// Rows S1..S8 heard 5, 0, 1, 0, never, 2, 0 and 0 hours ago; S8 has no
// position yet.
struct HeardRig : Rig {
  HeardRig() {
    Engine& e = eng();
    const int hours[] = {5, 0, 1, 0, -1, 2, 0, 0};
    for (int i = 0; i < 8; ++i) {
      e.StationCount += 1;
      const size_t r = static_cast<size_t>(e.StationCount);
      const std::string call = "S" + std::to_string(i + 1);
      const std::string pos = i == 7 ? "0000.00N/00000.00W/" : "3930.00N/10500.00W-";
      e.StationLine[r] = basic::Fixed(basic::Fixed(call, 10) + "@251200z" + pos + "here", 80);
      std::string h(23, ' ');
      if (hours[i] >= 0) h[static_cast<size_t>(hours[i])] = '\x23';
      e.HeardHistory[r] = h;
    }
    Sent();
  }
};

TEST(HeardQuery, AtMostTenPacketsForTheMostRecentlyHeard) {
  for (const std::string query : {"?QXTOH", "?QXTOH S"}) {
    HeardRig rig;
    rig.Message(query);
    const Strings sent = rig.Sent();
    Strings objects, heard;
    for (const std::string& s : sent) (s[0] == ';' ? objects : heard).push_back(s.substr(0, 10));
    EXPECT_LE(sent.size(), 10u) << query;
    EXPECT_EQ(objects, (Strings{";S2       ", ";S3       ", ";S4       ", ";S7       "})) << query;
    EXPECT_EQ(heard.size(), 5u) << query;  // S8 too, without an object at 0/0
  }
}

TEST(HeardQuery, OneStationAsked) {
  HeardRig rig;
  rig.Message("?QXTOH S8");
  EXPECT_EQ(rig.Sent(), Strings{":K0ABC    :Hrd S8  3  .  .  .  .  .  .  .  .  .  .  . }"});
}

}  // namespace
}  // namespace qxto
