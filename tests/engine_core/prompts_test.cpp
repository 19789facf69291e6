/*
 * Checks the prompt and status-field routines by what they return, what they leave on the screen
 * and how far they move the virtual clock. Answers are queued before the call, since a routine
 * that finds no key goes on waiting. Text positions count rows and columns from 1, while Point
 * takes pixels from 0 at 8 pixels a column. Several routines write back into an argument passed by
 * reference, so the tests check the variable as well as the result.
 */
#include <gtest/gtest.h>

#include "engine/prompts.h"
#include "tests/engine_core/harness.h"

namespace {

using coretest::Harness;

struct PromptTest : ::testing::Test {
  PromptTest() { h.Prepare(); }
  Harness h;
};

TEST_F(PromptTest, AskKeyTimesOutAfterThirtySeconds) {
  const double before = h.Elapsed();
  // With no key queued the wait runs out and gives an empty string, the same answer as Enter, so a
  // caller cannot tell the two apart.
  EXPECT_EQ(qxto::AskKey(*h.prog, "MENU"), "");
  const double waited = h.Elapsed() - before;
  EXPECT_GT(waited, 30);
  EXPECT_LT(waited, 30.5);
  EXPECT_EQ(h.Text(43, 1, 80), std::string(80, ' '));  // the prompt row is cleared after
}

TEST_F(PromptTest, AskKeyTimesOutAcrossMidnight) {
  // The 30 seconds end at 20 seconds past midnight; an end time of 86420 would not be reached by a
  // clock that restarts at 0.
  h.ClockTo(86400 - 10);
  const double before = h.Elapsed();
  EXPECT_EQ(qxto::AskKey(*h.prog, "MENU"), "");
  EXPECT_LT(h.Elapsed() - before, 30.5);
}

TEST_F(PromptTest, AskKeyAnswers) {
  struct Row {
    const char* key;
    const char* answer;
  };
  // Letters come back as capitals and Enter as an empty string. LastKey holds this converted
  // answer, not the raw key.
  for (const Row& r : {Row{"x", "X"}, Row{"\r", ""}, Row{"5", "5"}}) {
    h.pf().input.PushKey(r.key);
    EXPECT_EQ(qxto::AskKey(*h.prog, "FILE"), r.answer);
    EXPECT_EQ(h.prog->con.LastKey, r.answer);
  }
}

TEST_F(PromptTest, AskKeyShowsTheQuestion) {
  // Showing the field does not take the key, so it is still queued for the AskKey call further
  // down.
  h.pf().input.PushKey("a");
  // Seen while waiting: the answer arrives at once, so look at the text
  // the prompt row held before it was cleared through a dozing display.
  qxto::ShowFieldPrompt(*h.prog, " FILE ? _", 14);
  EXPECT_EQ(h.Text(43, 1, 9), " FILE ? _");
  h.eng().DisplaySuppressed = -1;
  h.pf().screen.Cls();
  EXPECT_EQ(qxto::AskKey(*h.prog, "H"), "A");  // still waits for a key
  EXPECT_EQ(h.Text(43, 1, 80), std::string(80, ' '));  // but draws nothing
}

TEST_F(PromptTest, StatusFieldsPadCutAndFrame) {
  auto& s = h.pf().screen;
  qxto::ShowFieldTR(*h.prog, "A very long text for the field", 10);
  // The field is 20 columns wide, 61 to 80, and longer text is cut at its end.
  EXPECT_EQ(h.Text(1, 61, 20), "A very long text for");
  EXPECT_EQ(s.Point(436, 0), 10);
  qxto::ShowFieldR2(*h.prog, "", 12);
  // An empty text still blanks the full width of the field, which removes what stood there.
  EXPECT_EQ(h.Text(2, 54, 27), std::string(27, ' '));
  EXPECT_EQ(s.Point(639, 16), 12);
  s.Cls();
  qxto::ShowFieldTop(*h.prog, "no frame", 0);
  EXPECT_EQ(h.Text(1, 12, 8), "no frame");
  for (int x = 85; x <= 434; ++x) EXPECT_EQ(s.Point(x, 8), 0);  // no lower edge of a frame
  qxto::ShowFieldR4(*h.prog, "ABCDEFGHIJKLMNOP", 14);
  // This field shows 12 of the 16 letters and leaves blanks behind them.
  EXPECT_EQ(h.Text(4, 2, 14), "ABCDEFGHIJKL  ");
  EXPECT_EQ(s.CursorRow(), 5);
  // The frame follows the full length of the text, not the 12 letters shown: 16 + 1 = 17 columns,
  // so its edge is at x 138, and y 24 is the top of row 4.
  EXPECT_EQ(s.Point(8 * 17 + 2, 24), 14);  // n = length + 1
  qxto::ShowFieldBottom(*h.prog, "bottom", 9);
  EXPECT_EQ(h.Text(42, 1, 6), "bottom");
}

TEST_F(PromptTest, AskTextDefaultsAndNone) {
  struct Row {
    const char* typed;
    bool allowNone;
    const char* answer;
  };
  // Enter alone returns the default unchanged, a single n in either case gives an empty answer,
  // and typed text comes back in capitals. In the fourth row the backspace removes the b, so "AC"
  // remains.
  const Row rows[] = {
      {"\r", false, "keep Me"}, {"n\r", false, ""}, {"N\r", true, ""},
      {"ab\bc\r", false, "AC"}, {"new one\r", true, "NEW ONE"},
  };
  for (const Row& r : rows) {
    h.pf().input.PushText(r.typed);
    // Set again for each row because AskText overwrites it.
    std::string prompt = "Enter it";
    EXPECT_EQ(qxto::AskText(*h.prog, "keep Me", prompt, r.allowNone), r.answer) << r.typed;
  }
  h.pf().input.PushText("MixEd\r");
  std::string prompt = "Name";
  qxto::AskText(*h.prog, "", prompt, false);
  // The prompt argument comes back holding the text as typed, while the returned answer is in
  // capitals.
  EXPECT_EQ(prompt, "MixEd");
  EXPECT_EQ(h.Text(41, 1, 80), std::string(80, ' '));  // cleared
}

TEST_F(PromptTest, ShowPromptFramesInYellow) {
  qxto::ShowPrompt(*h.prog, "QXT", "Extension");
  EXPECT_EQ(h.Text(41, 1, 17), " Extension [QXT] ");
  EXPECT_EQ(h.pf().screen.Point(320, 8 * 40 - 1), 14);
  // The closing bracket is in column 16, and the cursor waits right behind it.
  EXPECT_EQ(h.pf().screen.CursorColumn(), 17);
  qxto::ClearPrompt(*h.prog);
  EXPECT_EQ(h.pf().screen.Point(320, 8 * 40 - 1), 0);
}

TEST_F(PromptTest, AskNumber) {
  basic::Single n = 12;
  h.pf().input.PushText("\r");
  qxto::AskNumber(*h.prog, n, "Period");
  EXPECT_EQ(n, 12);
  h.pf().input.PushText(" 3.5\r");
  qxto::AskNumber(*h.prog, n, "Period");
  EXPECT_EQ(n, 3.5f);
  h.pf().input.PushText("abc\r");
  qxto::AskNumber(*h.prog, n, "Period");
  // Text that is no number gives 0 and does not keep the old value, unlike a bare Enter, which
  // kept 12 above.
  EXPECT_EQ(n, 0);
}

TEST_F(PromptTest, PauseStretchesShortPauses) {
  struct Row {
    float baud, model, seconds, stretched;
  };
  // At 1200 baud a short pause grows 8 times, at 2400 baud 4 times, and model 8 doubles the first
  // of these: 0.05 becomes 0.4 or 0.8. A pause of 2 seconds stays as it is.
  const Row rows[] = {{1200, 8, 0.05f, 0.8f}, {1200, 0, 0.05f, 0.4f}, {2400, 0, 0.1f, 0.4f},
                      {9600, 0, 0.05f, 0.1f}, {1200, 8, 2, 2}};
  for (const Row& r : rows) {
    h.eng().TncBaud = r.baud;
    h.eng().TncModel = r.model;
    basic::Single s = r.seconds;
    const double before = h.Elapsed();
    qxto::Pause(*h.prog, s);
    // Pause writes the stretched length back into its argument.
    EXPECT_FLOAT_EQ(s, r.stretched);
    EXPECT_NEAR(h.Elapsed() - before, r.stretched, 0.03);
  }
}

TEST_F(PromptTest, PauseAcrossMidnightKeepsItsLength) {
  h.ClockTo(86400 - 0.5);
  basic::Single s = 2;
  const double before = h.Elapsed();
  qxto::Pause(*h.prog, s);
  EXPECT_NEAR(h.Elapsed() - before, 2, 0.03);
}

TEST_F(PromptTest, PadNumberAndCallSuffix) {
  struct Row {
    float n;
    int width;
    const char* text;
    float after;
  };
  // The sign counts towards the width, so -7 in 3 places is "-07". 40000 is limited to 32000, and
  // the variable changes with it, whereas 2.5 prints as "02" and stays 2.5.
  const Row rows[] = {{7, 3, "007", 7}, {-7, 3, "-07", -7}, {40000, 5, "32000", 32000}, {12345, 7, "0012345", 12345},
                      {2.5f, 2, "02", 2.5f}};
  for (const Row& r : rows) {
    basic::Single n = r.n;
    EXPECT_EQ(qxto::PadNumber(n, r.width), r.text);
    EXPECT_EQ(n, r.after);
  }
  struct Call {
    const char* line;
    const char* suffix;
  };
  // The suffix is the last three characters before the dash or the first blank, which may include
  // a digit, as in "1AW".
  for (const Call& c : {Call{"KB0ABC-9 ", "ABC"}, Call{"W1AW     ", "1AW"}, Call{"N0CALL   ", "ALL"},
                        Call{"DL1ABC-10", "ABC"}}) {
    h.eng().StationLine[0] = basic::Fixed(c.line, 80);
    EXPECT_EQ(qxto::OwnCallSuffix(*h.prog), c.suffix) << c.line;
  }
}

}  // namespace
