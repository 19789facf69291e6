// The receive path keeps its texts from line to line: once it has handled
// a kind of line, the next such line costs no heap allocation, for a known
// sender and for a new one that overwrites the oldest row of a full table.
// Also the control-character rule every stored text goes through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basic/basic.h"
#include "engine/dispatch.h"
#include "engine/shorttext.h"
#include "engine/tncrx.h"
#include "rxfixture.h"
#include "tests/support/allocation_count.h"  // every heap allocation of this program counted

namespace {

// One of each common report form, as the demo traffic has them; `tail`
// changes the text from round to round (always 8 characters).
std::vector<std::string> Lines(const std::string& tail) {
  return {
      "K0ABC>QXT874,WIDE2-1:!3900.00N/09430.00W-Home station " + tail,
      "K0DEF>QXT860,KF0RLM-1*,WIDE2-1:@251200z3901.00N/09431.00W_090/005g010t050" + tail,
      "AB0XY-9>QXT860,WIDE1-1,KF0RLM-1*,WIDE2-1:=/:l&26WDt>+PC" + tail,
      "KE0PLW-9>S9PQ8P,KF0RLM-1*,WIDE2-1:`zC l  >/ Parked " + tail,
      "N0VTQ>QXT860,WIDE1-1,KF0RLM-1*,WIDE2-1:>Working nets tonight " + tail,
      "N0WYQ>QXT860,KF0RLM-1*,WIDE2-2:;NET147   *251200z3854.06N/09439.93W-Net " + tail,
      "KD0RVX>QXT860,KF0RLM-1*,WIDE2-1:=3903.60N/09446.80W-Wyandotte " + tail,
  };
}

// Handles the lines as the line reader does; returns the allocations made.
long long HandleLines(rxtest::Rx& rx, const std::vector<std::string>& lines, std::string& line) {
  const long long before = allocationcount::Now();
  for (const std::string& l : lines) {
    line.assign(l);
    qxto::ClearLineFlags(*rx.prog);
    qxto::TakeTncLine(*rx.prog, line);
    rx.Advance(10);  // past the duplicate rule
  }
  return allocationcount::Now() - before;
}

TEST(ReceiveBuffers, AKnownSendersNextLineAllocatesNothing) {
  rxtest::Rx rx;
  rx.eng().DisplaySuppressed = -1;
  const std::vector<std::string> first = Lines("round  1"), second = Lines("round  2"), third = Lines("round  3");
  std::string line;
  line.reserve(200);
  HandleLines(rx, first, line);
  EXPECT_EQ(HandleLines(rx, second, line), 0);
  EXPECT_EQ(HandleLines(rx, third, line), 0);
  EXPECT_EQ(rx.Row("K0ABC"), 1);
  EXPECT_NE(rx.Line(1).find("round  3"), std::string::npos);
}

TEST(ReceiveBuffers, ANewSenderOnAFullTableAllocatesNothing) {
  rxtest::Rx rx;
  auto& e = rx.eng();
  e.DisplaySuppressed = -1;
  const std::vector<std::string> forms = Lines("new call");
  // Each round sends every form from calls never heard before.
  auto round = [&](int n) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < forms.size(); ++i) {
      const std::string& f = forms[i];
      const std::string call = "Q" + std::to_string(100000 + n * 10 + static_cast<int>(i));
      lines.push_back(call + f.substr(f.find('>')));
    }
    return lines;
  };
  std::string line;
  line.reserve(200);
  const int rows = static_cast<int>(rx.prog->edition.StationCapacity) - 1;
  for (int n = 0; n * 7 < 2 * rows; ++n) HandleLines(rx, round(n), line);  // full, and warmed up
  ASSERT_EQ(e.StationCount, rows);
  for (int n = 100; n < 103; ++n) {
    const std::vector<std::string> lines = round(n);
    EXPECT_EQ(HandleLines(rx, lines, line), 0) << "round " << n;
  }
  EXPECT_EQ(e.StationCount, rows);
}

TEST(ReceiveBuffers, ControlCharactersBecomeBlanksWhereverTheyStand) {
  for (int c = 0; c < 256; ++c) {
    for (size_t at = 0; at < 20; ++at) {
      std::string text(19, 'x');
      text.insert(at, 1, static_cast<char>(c));
      const std::string clean = qxto::NoControlChars(text);
      const bool control = c < 32 || c == 127;
      ASSERT_EQ(clean[at], control ? ' ' : static_cast<char>(c)) << c << " at " << at;
      ASSERT_EQ(clean.substr(0, at) + clean.substr(at + 1), std::string(19, 'x'));
    }
  }
}

}  // namespace

namespace {

TEST(ReceiveBuffers, ControlCharactersFoundAndBlankedAtEveryLengthAndPosition) {
  // Texts of every length up to three words, a control character (or two)
  // at every place, the ends of the text among them.
  for (size_t length = 0; length <= 24; ++length) {
    const std::string plain(length, 'x');
    EXPECT_FALSE(qxto::HasControlChars(plain)) << length;
    EXPECT_EQ(qxto::NoControlChars(plain), plain);
    for (size_t at = 0; at < length; ++at) {
      for (size_t second = at; second < length; ++second) {
        std::string text = plain;
        text[at] = '\x7f';
        text[second] = '\x01';
        std::string blanked = plain;
        blanked[at] = blanked[second] = ' ';
        EXPECT_TRUE(qxto::HasControlChars(text)) << length << " at " << at << "," << second;
        EXPECT_EQ(qxto::NoControlChars(text), blanked) << length << " at " << at << "," << second;
      }
    }
  }
}

}  // namespace

namespace {

TEST(ReceiveBuffers, ShortTextsWrittenInPlaceOrAssigned) {
  // Shorter or as long as the kept text: written over it; longer: assigned.
  const std::vector<std::string> texts = {"", "OK-", "Hrd:", "Pos:", "report", "In DoRcvPkt", "Finished RcvPkt",
                                          "a text longer than the room a string keeps in itself"};
  for (const std::string& before : texts) {
    for (const std::string& after : texts) {
      std::string kept = before;
      qxto::SetText(kept, after);
      EXPECT_EQ(kept, after) << '"' << before << "\" then \"" << after << '"';
    }
  }
}

}  // namespace
