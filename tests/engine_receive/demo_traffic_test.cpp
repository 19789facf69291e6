// The shipped demo traffic through the receive path: every line gets one of
// the decision codes, and the neighbourhood it describes fills the tables.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "tests/engine_receive/rxfixture.h"

using rxtest::Rx;

TEST(DemoTraffic, EveryLineIsDecidedAndTheStationsArrive) {
  std::ifstream in(std::string(QXTO_SOURCE_DIR) + "/data/DEMO/traffic.txt");
  if (!in) GTEST_SKIP() << "no demo traffic in this tree";
  Rx rx;
  rx.eng().OtherFilter = -1;  // as configured by default
  const std::set<std::string> codes = {"Hrd:", "Long", "LN2:", "To?",  "No>:", "My:",  "MY$",  "Hdr?",
                                       ">>>*", "GFL*", "OK-",  "DUP:", "Kll:", "Kld:", "Pos:", "GdSq",
                                       "BCN:", "STA:", "New:", "WX:",  "Add:", "Zor-b", "Zor-E", "Old-b",
                                       "Old-E", "TH-D7", "D-700", "Msg:"};
  std::map<std::string, int> seen;
  std::string l;
  int lines = 0;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.rfind("#delay", 0) == 0) {
      rx.Advance(basic::Val(l.substr(6)));
      continue;
    }
    if (l.empty() || l[0] == '#') continue;
    for (size_t p; (p = l.find("%MYCALL%")) != std::string::npos;) l.replace(p, 8, "N0OWN    ");
    const std::string d = rx.Receive(l);
    ++seen[d];
    ++lines;
    // A repeated message to the own station shows its count and the line.
    EXPECT_TRUE(codes.count(d) || d.rfind("DUPE[", 0) == 0) << d << " for " << l;
  }
  std::string histogram;
  for (const auto& [d, n] : seen) histogram += d + "=" + std::to_string(n) + " ";
  ASSERT_GT(lines, 100);
  EXPECT_GT(seen["Pos:"], 20) << histogram;
  EXPECT_GT(rx.eng().StationCount, 10) << histogram;
  EXPECT_GT(rx.eng().StatusCount, 3) << histogram;
  for (int r = 1; r <= rx.eng().StationCount; ++r) {
    const std::string& row = rx.Line(r);
    EXPECT_EQ(row.size(), 80u);
    EXPECT_NE(row.substr(0, 9), std::string(9, ' ')) << r;
  }
}
