// The header steps of the receive path: the decision code each filter
// leaves, the heard path and hour count of accepted packets, and what
// refused packets leave alone.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/engine_receive/rxfixture.h"

using rxtest::Rx;

namespace {

// Ends the header with the colon in front of it and gives 24 characters of information field, so a
// case fails only for what its header or an added tail does.
const std::string kPos = "!4903.50N/07201.75W-Test";

// One received line and the code that Rx::Hear must return for it; `why` is only printed when the
// check fails.
struct DecisionCase {
  std::string line;
  std::string decision;
  const char* why;
};

TEST(Header, DecisionCodesOfTheFilters) {
  // Several limits are tried from both sides: a sender of 10 characters passes and one of 11 does
  // not, 5 - 2 = 3 hops pass and 7 - 2 = 5 do not. The "Long" line has 13 + 24 + 150 = 187
  // characters, well over 165.
  const std::vector<DecisionCase> cases = {
      {"K1ABC>QXT874:" + kPos, "Pos:", "plain position"},
      {"~~kK1ABC>QXT874:" + kPos, "Pos:", "lower case and punctuation stripped"},
      {"p1 K1ABC>QXT874:" + kPos, "Pos:", "port prefix removed"},
      {"KA>QXT874:" + kPos, "No>:", "two-character sender"},
      {"K1ABCDEFGHI>QXT874:" + kPos, "No>:", "sender of 11 characters"},
      {"K1ABCDEFGH>QXT874:" + kPos, "Pos:", "sender of 10 characters"},
      {"N0OWN>QXT874:" + kPos, "My:", "own packet"},
      {"K1ABC>QXT874:!x", "Hdr?", "information field under 3 characters"},
      {"K1ABC>QXT874:" + kPos + std::string(150, 'x'), "Long", "over 165 characters"},
      {"K1ABC>QXT874,WIDE7-2:" + kPos, ">>>*", "7 - 2 hops over the limit 3.9"},
      {"K1ABC>QXT874,WIDE5-2:" + kPos, "Pos:", "5 - 2 within the limit"},
      {"K1ABC>QXT874,WIDE7-2::N0OWN    :hello{12", "Msg:", "messages are exempt from the hop limit"},
      {"K1ABC>QXT874:>net at WIDE7-2 tonight", "New:", "WIDE in the text is no path"},
      {"K1ABC>QXT874,N1DIGI,N2DIGI,N3DIGI,N4DIGI,N5DIGI,N6DIGI*:" + kPos, ">>>*", "digipeated too far"},
      {"K1ABC>QXT874,N1DIGI,N2DIGI,N3DIGI,N4DIGI,N5DIGI*:" + kPos, "Pos:", "digipeated within the limit"},
      {"*** CONNECTED to K1ABC", "Hrd:", "connect notice"},
  };
  for (const auto& c : cases) {
    // A new receiver for each case: many lines share the sender and the text, and in a shared one
    // the duplicate rule could answer "DUP:" before the filter under test.
    Rx rx;
    EXPECT_EQ(rx.Hear(c.line), c.decision) << c.why << ": " << c.line;
  }
}

// The first character of a heard path is a tag, and the call follows it. WIDE2-2 still has its
// full count, so no digipeater has used it and the tag is '*'; WIDE2-1 has lost one hop and gets a
// blank.
TEST(Header, PortPrefixAndDirectTagsGoToTheHeardPath) {
  struct Case {
    std::string line, call;
    char tag;
  };
  const std::vector<Case> cases = {
      {"p1 K1ABC>QXT874,N1DIGI*:" + kPos, "K1ABC", '1'},
      {"K1ABC>QXT874,WIDE2-2:" + kPos, "K1ABC", '*'},  // nobody marked it: heard directly
      {"K1ABC>QXT874,WIDE2-1:" + kPos, "K1ABC", ' '},  // a decremented WIDEn-N
      {"K1ABC>QXT874,N1GATE*:" + kPos, "K1ABC", 'g'},
      {"K1ABC>QXT874,N1DIGI*/H:" + kPos, "K1ABC", 'h'},
      {"K1ABC>QXT874,N1DIGI*:>GATE in the text" , "K1ABC", ' '},
  };
  for (const auto& c : cases) {
    Rx rx;
    rx.Hear(c.line);
    const int row = rx.Row(c.call);
    ASSERT_GT(row, 0) << c.line;
    const std::string& hp = rx.eng().HeardPath[static_cast<size_t>(row)];
    EXPECT_EQ(hp[0], c.tag) << c.line;
    EXPECT_EQ(hp.size(), 50u);
    // The count is kept as a character above the blank: '!' is 32 + 1, one packet, and '"' is 32 +
    // 2.
    EXPECT_EQ(rx.eng().HeardHistory[static_cast<size_t>(row)][0], '!') << "one packet this hour";
  }
  Rx rx;
  // The "p2 " prefix is cut from the line, but its digit stays as the tag in front of the call.
  rx.Hear("p2 K1ABC>QXT874,N1DIGI*:" + kPos);
  EXPECT_EQ(basic::RTrim(rx.eng().HeardPath[1]), "2K1ABC>QXT874,N1DIGI*:");
}

// The filter looks for GATE in the header only. The second packet has the word in its text and is
// accepted from the same sender.
TEST(Header, GatewayFilterRefusesGatedPackets) {
  Rx rx;
  rx.eng().GateFilter = -1;
  EXPECT_EQ(rx.Hear("K1ABC>QXT874,N1GATE*:" + kPos), "GFL*");
  EXPECT_EQ(rx.eng().StationCount, 0);
  EXPECT_EQ(rx.Hear("K1ABC>QXT874,N1DIGI*:>my GATEWAY is down"), "New:");
}

TEST(Header, AcceptedDestinationsAndSpecialModes) {
  struct Case {
    std::string line;
    bool accepted;
  };
  Rx probe;
  const std::vector<Case> withFilter = {
      {"K1ABC>XYZ874:>x1", false},   {"K1ABC>BEACON:>x2", true}, {"K1ABC>QXTO12:>x3", true},
      {"K1ABC>ID:>x4", true},      {"K1ABC>WX-1:>x5", true},   {"K1ABC>XYZ874:]x6 bbb", true},
      {"K1ABC>XYZ874:DX de X", true}, {"K1ABC>ZZ:>x8", false},
  };
  // Only "To?" matters here; whatever other code a line ends with counts as accepted. The "]" and
  // "DX de" lines show that the information field can let a packet in although its destination,
  // XYZ874, is refused.
  for (const auto& c : withFilter) {
    Rx rx;
    rx.eng().OtherFilter = -1;
    EXPECT_EQ(rx.Hear(c.line) != "To?", c.accepted) << c.line;
  }
  // Special mode takes only SP destinations, own-call messages and acks.
  const std::vector<Case> special = {
      {"K1ABC>BEACON:>xx", false},
      {"K1ABC>SPCL:>xx", true},
      {"K1ABC>QXT874::N0OWN    :hi", true},
      {"K1ABC>QXT874::K2XYZ    :ack12", true},
  };
  // Both switches are on, and the special mode is the stricter one: BEACON, which passes the
  // ordinary filter above, is refused here.
  for (const auto& c : special) {
    Rx rx;
    rx.eng().OtherFilter = -1;
    rx.eng().SpecialMode = -1;
    EXPECT_EQ(rx.Hear(c.line) != "To?", c.accepted) << c.line;
  }
  // With an alternate net set, its name becomes an accepted destination and BEACON, taken without
  // it, is refused.
  Rx alt;
  alt.eng().OtherFilter = -1;
  alt.eng().AltNetTo = "ALTNET";
  EXPECT_NE(alt.Hear("K1ABC>ALTNET:>xx"), "To?");
  EXPECT_EQ(alt.Hear("K2XYZ>BEACON:>yy"), "To?");
  // The SPCL destination flags the row.
  Rx spcl;
  spcl.Hear("K1ABC>SPCL:" + kPos);
  EXPECT_EQ(spcl.Line(1)[9], 'S');
}

// The rule remembers just the latest packet, not one per station. The advances put the repeat at 3
// seconds and refuse it, yet the same line passes at 4 seconds after the object and at 6 after
// K2XYZ, both well inside the eight seconds.
TEST(Header, DuplicatesWithinEightSeconds) {
  Rx rx;
  EXPECT_EQ(rx.Hear("K1ABC>QXT874:" + kPos), "Pos:");
  rx.Advance(3);
  EXPECT_EQ(rx.Hear("K1ABC>QXT874:" + kPos), "DUP:");
  EXPECT_EQ(rx.Hear("K1ABC>QXT874:;OBJ1     *092345z4903.50N/07201.75W-"), "Pos:") << "objects are not duplicates";
  rx.Advance(1);
  EXPECT_EQ(rx.Hear("K1ABC>QXT874:" + kPos), "Pos:") << "the object in between cleared the rule";
  rx.Advance(1);
  EXPECT_EQ(rx.Hear("K2XYZ>QXT874:" + kPos), "Pos:");
  rx.Advance(1);
  EXPECT_EQ(rx.Hear("K1ABC>QXT874:" + kPos), "Pos:") << "a third station in between";
  rx.Advance(9);
  EXPECT_EQ(rx.Hear("K1ABC>QXT874:" + kPos), "Pos:") << "more than 8 seconds later";
}

// The clock restarts at 86400. From 86395 to 5 a plain difference is -86390, which would look like
// less than 8 seconds; the true distance is 10. From 86398 to 2 it is 4, still a duplicate.
TEST(Header, DuplicateRuleAcrossMidnight) {
  Rx rx;
  rx.ClockTo(86395);
  EXPECT_EQ(rx.Hear("K1ABC>QXT874:" + kPos), "Pos:");
  rx.Advance(10);  // 00:00:05 of the next day
  EXPECT_EQ(rx.Hear("K1ABC>QXT874:" + kPos), "Pos:") << "ten seconds apart across midnight";
  rx.ClockTo(86398);
  EXPECT_EQ(rx.Hear("K2XYZ>QXT874:" + kPos), "Pos:");
  rx.Advance(4);
  EXPECT_EQ(rx.Hear("K2XYZ>QXT874:" + kPos), "DUP:") << "four seconds apart across midnight";
}

TEST(Header, KillOfAStationNeverHeardAddsNothing) {
  Rx rx;
  EXPECT_EQ(rx.Hear("K9NEW>QXT874:-4903.50N/07201.75W-"), "Kll:");
  EXPECT_EQ(rx.eng().StationCount, 0);
}

TEST(Header, RelayedPacketIsUnwrapped) {
  Rx rx;
  std::string line = "K1ABC>QXT874,WIDE2*:}K2XYZ>QXT874,TCPIP,K1ABC*:" + kPos;
  rx.eng().NewStationFlag = 0;
  // Called directly instead of through Hear because the unwrapping rewrites `line` itself, and the
  // next checks read the result.
  qxto::DoRcvPkt(*rx.prog, line);
  EXPECT_EQ(rx.eng().LastDecision, "Pos:");
  // The inner packet comes first with its own path; the outer header follows after a comma without
  // its sender, K1ABC. That relay therefore gets no row, while the inner sender does.
  EXPECT_EQ(line.substr(0, 42), "K2XYZ>QXT874,TCPIP,K1ABC*,>QXT874,WIDE2*:!");
  const int row = rx.Row("K2XYZ");
  ASSERT_GT(row, 0);
  EXPECT_EQ(rx.Row("K1ABC"), -1);
  EXPECT_EQ(basic::RTrim(rx.eng().HeardPath[static_cast<size_t>(row)]), " K2XYZ>QXT874,TCPIP,K1ABC*,>QXT874,WIDE2*:");
  EXPECT_EQ(rx.eng().DecodedLine.substr(0, 26), "K2XYZ     !251200z4903.50N");
}

TEST(Header, RefusedPacketsLeaveTheRowAlone) {
  Rx rx;
  rx.Receive("K1ABC>BEACON,N1DIGI*:" + kPos);
  const std::string path = rx.eng().HeardPath[1], hours = rx.eng().HeardHistory[1];
  rx.eng().OtherFilter = -1;
  rx.Advance(20);
  // The line also names a gate, but the gateway filter is still off, so the destination alone
  // refuses it. The next two lines go to BEACON to get past this filter and reach the later ones.
  EXPECT_EQ(rx.Hear("K1ABC>XYZ874,N1GATE*:>xyz"), "To?");
  rx.eng().GateFilter = -1;
  EXPECT_EQ(rx.Hear("K1ABC>BEACON,N1GATE*:>xyz"), "GFL*");
  EXPECT_EQ(rx.Hear("K1ABC>BEACON,WIDE7-1:>xyz"), ">>>*");
  EXPECT_EQ(rx.Hear("K1ABC>BEACON,N2DIGI*:" + kPos), "Pos:");
  const std::string path2 = rx.eng().HeardPath[1], hours2 = rx.eng().HeardHistory[1];
  EXPECT_NE(path2, path);
  // Same sender and text by another digipeater: the path plays no part in the duplicate rule, and
  // the refused copy must not replace the stored one.
  EXPECT_EQ(rx.Hear("K1ABC>BEACON,N3DIGI*:" + kPos), "DUP:");
  EXPECT_EQ(rx.eng().HeardPath[1], path2);
  EXPECT_EQ(rx.eng().HeardHistory[1], hours2);
  EXPECT_EQ(hours[0], '!');
  // Two packets counted: the first and the one by N2DIGI. Had any of the three refused ones been
  // counted, the character would be higher.
  EXPECT_EQ(hours2[0], '"');
}

TEST(Header, HourCountStopsAt127) {
  Rx rx;
  rx.Hear("K1ABC>QXT874:>aaa");
  // 127 is the highest value a signed char holds; one more would turn the count negative, so it
  // has to stay there.
  rx.eng().HeardHistory[1][0] = static_cast<char>(127);
  rx.Hear("K1ABC>QXT874:>bbb");
  EXPECT_EQ(static_cast<int>(rx.eng().HeardHistory[1][0]), 127);
}

TEST(Header, NmeaContinuationTakesOnlyTheVtg) {
  // A fix of row 1 waits for its VTG: only a VTG line completes it.
  Rx rx;
  rx.Hear("K1ABC>QXT874:>tracker");
  rx.eng().NmeaLine2Row = 1;
  rx.eng().LastFixTime = 1;
  EXPECT_EQ(rx.Hear("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48"), "LN2:");
  EXPECT_EQ(rx.eng().CurrentStation, 1);
  // The continuation line counts as a packet of its row, the second after the status.
  EXPECT_EQ(rx.eng().HeardHistory[1][0], '"');
  EXPECT_NE(rx.Hear("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"), "LN2:");
}

TEST(Header, RelayEchoCarriesNoControlCharacters) {
  Rx rx;
  rx.eng().RelayTrigger = ",RELAY";
  // Without an open TNC port nothing is written; the decode goes on.
  EXPECT_EQ(rx.Hear("K1ABC>QXT874,RELAY:>hi"), "New:");
  // Each control character is replaced, not removed, so five characters stay five. The literal is
  // split because "\x03b" would be read as one hexadecimal code.
  EXPECT_EQ(qxto::NoControlChars(std::string("a\x03" "b\x7f\r")), "a b  ");
}

}  // namespace

namespace {

// In this form the path stands between two '>' signs. With the AEA model set, BEACON after the
// last one is the destination and passes; otherwise N1DIGI* is taken for it and refused.
TEST(Header, AeaMonitorFormTakesTheLastDestination) {
  for (bool aea : {false, true}) {
    Rx rx;
    rx.eng().OtherFilter = -1;
    rx.eng().TncModel = aea ? -1 : 0;
    EXPECT_EQ(rx.Hear("K1ABC>N1DIGI*>BEACON:>hello") != "To?", aea);
  }
}

// Hearing the own call with a used digipeater is still "My:" and adds no row, but in space mode it
// marks the success and raises both beacon intervals to the maximum.
TEST(Header, OwnPacketDigipeatedInSpaceMode) {
  Rx rx;
  auto& e = rx.eng();
  e.SpaceMode = -1;
  e.MaxBeaconInterval = 1800;
  EXPECT_EQ(rx.Hear("N0OWN>QXT860,N1DIGI*:>via the digi"), "My:");
  EXPECT_EQ(e.OwnDigipeated, -1);
  EXPECT_EQ(e.PosInterval, 1800);
  EXPECT_EQ(e.StatusInterval, 1800);
  EXPECT_EQ(e.StationCount, 0);
}

TEST(Header, DfJrBearingOnTheTncPort) {
  Rx rx;
  auto& e = rx.eng();
  e.DfSpecial = 66;
  rx.Advance(1000);
  EXPECT_EQ(rx.Hear("%123/5"), "Hrd:");
  EXPECT_EQ(e.rx.DfJrBearing, 123);
  EXPECT_EQ(e.StationReady, -1);
  EXPECT_EQ(e.CurrentStation, 0);
  EXPECT_GT(e.NextPosTime, 0) << "the bearing goes out with the next position";
  // Cleared by hand, so that a second report of 123 would show if it were taken as new.
  e.StationReady = 0;
  e.NextPosTime = 0;
  rx.Hear("%123/5");
  EXPECT_EQ(e.StationReady, 0) << "the same bearing again is no report";
}

}  // namespace

namespace {

TEST(Header, EveryListedDestinationPassesTheFilterAndNoOther) {
  // The destinations taken by their first two characters, whatever follows.
  const std::string listed = "QX,BE,ID,CQ,DF,DR,DX,GP,MA,MI,NE,NA,QS,QT,SP,SY,TC,TE,TR,WI,WX,ZI";
  for (char a = '0'; a <= 'Z'; ++a) {
    for (char b = '0'; b <= 'Z'; ++b) {
      // The range '0' to 'Z' also holds the punctuation between the digits and the letters;
      // leaving it out gives 36 x 36 = 1296 pairs.
      if (!std::isalnum(static_cast<unsigned char>(a)) || !std::isalnum(static_cast<unsigned char>(b))) continue;
      const std::string two{a, b};
      Rx rx;
      rx.eng().OtherFilter = -1;
      const bool taken = rx.Hear("K1ABC>" + two + "1234,WIDE2-1:>status") != "To?";
      // Each entry with its comma takes three characters, so entries start at 0, 3, 6 and so on:
      // "BE" is found at 3 and 3 % 3 is 0.
      EXPECT_EQ(taken, listed.find(two) != std::string::npos && listed.find(two) % 3 == 0) << two;
    }
  }
}

// In the last case the character after the first WIDE is a blank, so that count is 0. Were the
// second one read, 9 - 1 = 8 would refuse the packet.
TEST(Header, HopCountReadsOnlyADigitAfterWide) {
  // n - N over the limit of 3.9 refuses; a count that is no digit reads as 0.
  const std::vector<DecisionCase> cases = {
      {"K1ABC>QXT874,WIDE4-0:" + kPos, ">>>*", "4 - 0"},
      {"K1ABC>QXT874,WIDE3-0:" + kPos, "Pos:", "3 - 0"},
      {"K1ABC>QXT874,WIDEx-0:" + kPos, "Pos:", "no digit before the dash"},
      {"K1ABC>QXT874,WIDE9-:" + kPos, ">>>*", "the header ends after the dash: 9 - 0"},
      {"K1ABC>QXT874,WIDE9-x:" + kPos, ">>>*", "no digit after the dash: 9 - 0"},
      {"K1ABC>QXT874,WIDE 9-1,WIDE9-1:" + kPos, "Pos:", "only the first WIDE counts"},
  };
  for (const auto& c : cases) {
    Rx rx;
    EXPECT_EQ(rx.Hear(c.line), c.decision) << c.why << ": " << c.line;
  }
}

}  // namespace

namespace {

TEST(Header, AControlCharacterAnywhereInTheSenderIsBlankedInItsRow) {
  // Nine-character senders (the first eight looked at as one word, then
  // the ninth) and shorter ones; the first character is never a control
  // character, the junk strip takes it off.
  for (const std::string call : {"ABCDEFGHJ", "K1ABC-12", "K1AB"}) {
    for (size_t at = 1; at < call.size(); ++at) {
      for (const char c : {'\x01', '\x1f', '\x7f'}) {
        Rx rx;
        std::string heard = call;
        heard[at] = c;
        EXPECT_EQ(rx.Hear(heard + ">QXT874,WIDE2-1:" + kPos), "Pos:") << call << " at " << at;
        std::string blanked = call;
        blanked[at] = ' ';
        // Row gives -1 for a call it cannot find and row 0 is the own station, so at least 1 means
        // that the heard sender was stored under its blanked call.
        EXPECT_GE(rx.Row(blanked), 1) << call << " at " << at << " code " << static_cast<int>(c);
      }
    }
  }
}

}  // namespace
