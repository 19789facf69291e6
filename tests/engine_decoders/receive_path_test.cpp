// Each report form as a monitored line through DoRcvPkt and the station
// update: what the sender's stored row holds afterwards.
#include <gtest/gtest.h>

#include "rig.h"
#include "tests/engine_receive/rxfixture.h"

namespace {

// A sender without a row gives an empty string, since a row of 0 or less must not reach rx.Line.
std::string Stored(rxtest::Rx& rx, const std::string& call) {
  const int row = rx.Row(call);
  return row > 0 ? rx.Line(row) : std::string();
}

TEST(ReceivePath, EachReportFormEndsAsTheSendersStationLine) {
  if (!decoders_test::FormatterReady()) GTEST_SKIP() << "number formatter not built yet";
  struct Row {
    const char* line;
    const char* call;
    const char* columns11on;  // stored row, right-trimmed
  };
  // Reports without a time of their own are stored with 251200z, while a received 092345z is kept.
  // In the first row "7Q" gives course 22 x 4 = 88 and speed 1.08^48 - 1 = 39; in the third, "2"
  // gives a range of 2 x 1.08^17 = 7. The table letter "c" is stored as the digit 2.
  const Row rows[] = {
      {"N0CALL>QXT874,WIDE2-1:@092345z/5L!!<<!!>7Q!Moving", "N0CALL",
       "@092345z4930.00N/07200.00W>088/039/Moving"},
      {"N0CALL>QXT874:!/5L!!<<!!>  TStatic", "N0CALL", "!251200z4930.00N/07200.00W>Static"},
      {"N0CALL>QXT874:=/5L!!<<!!-{2!Net", "N0CALL", "=251200z4930.00N/07200.00W-Rng0007/Net"},
      {"N0CALL>QXT874:@092345zc5L!!<<!!#  !", "N0CALL", "@092345z4930.00N207200.00W#"},
      {"N0CALL>PZQRST,WIDE1-1:`q(>#I(>/Hello", "N0CALL",
       "/251200z0 12.34N/10512.34W>112/074/Zor-E/M0/Off duty.."},
      {"N0CALL>PZQRST:`q(>#I(>/>#!!}Hi", "N0CALL",
       "@251200z0 12.34N/10512.34W>112/074/TH-D7/M0/Off duty../A=021529"},
      {"K0AA>QXT874:[FM19LA] hello", "K0AA", "/251200z3900.  N/07704.  W][FM19LA] hello"},
      {"K0AA>QXT874:>FM19LA/- text", "K0AA", "/251200z3900.  N/07704.  W->FM19LA/- text"},
  };
  for (const auto& r : rows) {
    // N0CALL and K0AA each send several rows, so a shared receiver would carry one row's stored
    // data into the next.
    rxtest::Rx rx;
    rx.Receive(r.line);
    EXPECT_EQ(basic::RTrim(basic::Mid(Stored(rx, r.call), 11)), r.columns11on) << r.line;
  }
}

TEST(ReceivePath, ZorEmergencyFlagsTheSender) {
  rxtest::Rx rx;
  // Destination 123456 has plain digits in its first three places, which makes message 7, the
  // emergency; PZQRST makes message 0.
  rx.Receive("N0CALL>123456:`q(>#I(>/");
  const int row = rx.Row("N0CALL");
  ASSERT_GT(row, 0);
  EXPECT_EQ(basic::Mid(rx.Line(row), 10, 1), "A");
  EXPECT_EQ(rx.eng().AlarmStation, row);
}

TEST(ReceivePath, ZorEStatusText) {
  rxtest::Rx rx;
  rx.Receive("N0CALL>PZQRST:`q(>#I(>/Hello");
  bool found = false;
  // The list counts from 1, and a later line from N0CALL overwrites the result, so the last one
  // decides.
  for (int i = 1; i <= static_cast<int>(rx.eng().StatusCount); ++i)
    if (basic::Left(rx.eng().StatusList[static_cast<size_t>(i)], 6) == "N0CALL")
      found = basic::RTrim(basic::Mid(rx.eng().StatusList[static_cast<size_t>(i)], 18)) == ">Zor-E: Hello";
  EXPECT_TRUE(found);
}

TEST(ReceivePath, UnreadableCompressedBodyStoresNoPosition) {
  rxtest::Rx rx;
  // The "#" stands where the table character belongs. The sender still gets a row, with zeros in
  // the latitude columns 19 to 26.
  rx.Receive("N0CALL>QXT874:@092345z#5L!!<<!!>7Q!");
  EXPECT_EQ(basic::Mid(Stored(rx, "N0CALL"), 19, 8), "0000.00N");
}

TEST(ReceivePath, RawWeatherMakesAWeatherStation) {
  rxtest::Rx rx;
  rx.Receive("W1XYZ>QXT874:#50C4E00000012");
  const std::string st = Stored(rx, "W1XYZ");
  EXPECT_EQ(basic::Mid(st, 11, 1), "@");
  EXPECT_EQ(basic::Mid(st, 37, 1), "_");
  rxtest::Rx rx2;
  rx2.Receive("W1XYZ>QXT874:!!" + std::string(42, '0'));  // 44 characters: a status text
  EXPECT_NE(basic::Mid(Stored(rx2, "W1XYZ"), 37, 1), "_");
}

}  // namespace
