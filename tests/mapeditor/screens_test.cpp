/*
 * Compares what the editor puts on the screen with the expected text: help, menus, prompts, cursor
 * readouts, range rings and error marks. The tests queue keys, let the editor run until it has
 * used them or stops at a prompt, and then read text rows and pixels back. Help is shown on page 0
 * and the map on page 1, so a test that plots or reads pixels depends on which page is selected.
 * The last test starts the built program as a separate process instead and judges it by its exit
 * status.
 */
#include "editor_fixture.h"

namespace {

using gridly_test::EditorTest;

TEST_F(EditorTest, HelpScreenText) {
  Prepare();
  ed.loop.Mode = "MAP";
  gridly::EditorHelp(ed);
  EXPECT_EQ(pf.screen.VisiblePage(), 0);
  EXPECT_EQ(Row(1).substr(19, 26), " GRIDLY HELP SCREEN Ver 41");
  for (int i = 0; i < 38; ++i)
    EXPECT_EQ(basic::RTrim(Row(3 + i)), basic::RTrim(gridly::kHelpLines[i])) << i;
  // Spelled out here because the loop above compares the screen with the same table it is drawn
  // from and would not notice a changed entry.
  EXPECT_EQ(Row(9), basic::Fixed(" F- FILES      C- CHANGE  S- SETUP       E- EDIT        L- LABELS  T- TASKS ", 80));
  EXPECT_EQ(basic::RTrim(Row(43)), " HIT H AGAIN FOR MORE HELP SCREENS, OR SPACE BAR FOR MAP...");
  EXPECT_EQ(ed.loop.Mode, "HELP");
}

TEST_F(EditorTest, HTwiceThenSpaceTwice) {
  NewMap();
  Keys("H");
  EXPECT_EQ(ed.loop.Mode, "HELP");
  Keys("H");
  EXPECT_EQ(ed.loop.Mode, "UNKnown");
  EXPECT_EQ(basic::RTrim(Row(43)), " H for HELP or SPACE BAR for map...");
  // Draws on the map page while help stays visible; the second call below returns drawing to page
  // 0.
  pf.screen.SetPages(1, 0);
  pf.screen.PSet(630, 5, 13);  // a mark the redraw would clear
  pf.screen.SetPages(0, 0);
  Keys(" ");
  EXPECT_EQ(pf.screen.VisiblePage(), 1);
  // The first space only switches pages, so the mark survives. The second one redraws the map and
  // wipes it.
  EXPECT_EQ(pf.screen.Point(630, 5), 13);
  Keys(" ");
  EXPECT_NE(pf.screen.Point(630, 5), 13);
}

TEST_F(EditorTest, MenuPrompts) {
  struct Item { std::string keys, text; };
  const Item rows[] = {
      {"E", "EDIT:  Add, Begin, Color, Delete, Killall, Lock, Move, New, Split, Trim"},
      {"F", "FILES CMDS:  Directory, Load, OpenDgtzrCom, Quit, Save, ViewMaplst"},
      {"T", "TASKS:  Bordrs ClearSnglePts GPStrack Import Join Overlay Scrunch Trim"},
      {"S", "SETUP:  AutoCntr,  Endpoints, Points, Redraw, ShowRng-Rngs, WhiteRR"},
      {"C", "CHANGE:  All-colors,  Beeps,  Center,  Origin,  Range"},
      {"L", "LABEL:  Add, Import, Kill, Move, NewRange, On/Off,  UCASE, *, /, ZoomWX"},
  };
  // NewMap in each round gives every menu a fresh start, as the round before was left standing at
  // its prompt.
  for (const auto& r : rows) {
    NewMap();
    StopAtPrompt(r.keys);
    EXPECT_EQ(basic::RTrim(Row(43)), r.text + " ? _") << r.keys;
  }
}

TEST_F(EditorTest, AskKeyLineHitAndUpperCasedAnswers) {
  Prepare();
  StopAtPrompt("");
  pf.input.PushKey("q");
  // The text HIT is a short form: row 43 below shows it as the full request for any key. The key's
  // answer comes back in upper case, as typed lines do.
  EXPECT_EQ(gridly::AskKeyLine(ed, "HIT"), "Q");
  pf.input.PushText("abc\r");
  EXPECT_EQ(gridly::AskLine(ed, "Question"), "ABC");
  EXPECT_EQ(basic::RTrim(Row(41)), "");
  try {
    // With no key left the wait ends in EndProgram, which leaves the prompt on the screen for the
    // check.
    gridly::AskKeyLine(ed, "HIT");
  } catch (const pc::EndProgram&) {
  }
  EXPECT_EQ(basic::RTrim(Row(43)), "HIT any key to continue... ? _");
}

TEST_F(EditorTest, LatLongAnswers) {
  Prepare();
  struct Case { std::string answer; double start, value; };
  // Degrees and minutes are separated by a comma and the minutes follow the sign of the degrees:
  // -76,30 gives -76 - 30/60 = -76.5. With 0 degrees the minutes are lost, so 0,30 gives 0. An
  // empty answer keeps the start value, and text without a number gives 0.
  const Case rows[] = {{"39,30", 0, 39.5}, {"-76,30", 0, -76.5}, {"0,30", 0, 0},
                      {"", -76.5, -76.5}, {"abc", 5, 0}, {"38.25", 0, 38.25}};
  for (const auto& r : rows) {
    double v = r.start;
    pf.input.PushText(r.answer + "\r");
    gridly::AskLatLong(ed, "Enter lat ", v);
    EXPECT_DOUBLE_EQ(v, r.value) << r.answer;
  }
  double v = -76.5;
  pf.input.PushText("\r");
  gridly::ShowLine(ed, 41, "", 0);
  gridly::AskLatLong(ed, "Q ", v);
  // The prompt began with Q in this row, so two blanks show that it was erased after the answer.
  EXPECT_EQ(ed.pf.screen.TextRow(41).substr(0, 2), "  ");
}

TEST_F(EditorTest, ScaleRulesOfTheRedraw) {
  NewMap();
  ed.view.Zoom = 2;
  Key(pc::key::Extended('Q'));  // PgDn to 1; the redraw doubles it back
  EXPECT_FLOAT_EQ(ed.view.Zoom, 2);
  ed.view.Zoom = 4096;
  Key(pc::key::Extended('I'));
  EXPECT_FLOAT_EQ(ed.view.Zoom, 8192);
  Key(pc::key::Extended('I'));
  // 8192 is the upper limit; a further step up leaves it there.
  EXPECT_FLOAT_EQ(ed.view.Zoom, 8192);
  EXPECT_FLOAT_EQ(gridly::ZoomForRange(100), 64);
  EXPECT_FLOAT_EQ(gridly::ZoomForRange(4.1666f), 4);
}

TEST_F(EditorTest, RangeRingsDueSouth) {
  NewMap();
  // One degree south on the same meridian: the east-west distance is 0, the case where a bearing
  // must still come out as 180 and not 0. One degree is 60 nautical miles, about 69 statute miles.
  // \xF8 is the degree sign in the PC character set.
  ed.view.CursorLat = ed.view.ViewCentreLat - 1;
  ed.view.CursorLong = ed.view.ViewCentreLong;
  gridly::ShowCursor(ed);
  Keys("R");
  EXPECT_EQ(Row(4).substr(1, 4), "180\xF8");
  EXPECT_NE(Row(4).find("\xF8 69.0   mi"), std::string::npos) << Row(4);
}

TEST_F(EditorTest, TrapMarksAndBoundedRepeats) {
  Prepare();
  ed.map.LastFileName = "MAPS\\GONE.MAP";
  // 53 is BASIC's file not found and 62 its input past end. Both let the program carry on with the
  // next statement, and the marks in row 40 are numbered in the order they occur.
  EXPECT_EQ(pf.trap.Raise(53), pc::Resume::Next);
  EXPECT_NE(Row(40).find(" 1  file-MAPS\\GONE.MAP-not-found"), std::string::npos) << Row(40);
  EXPECT_EQ(pf.trap.Raise(62), pc::Resume::Next);
  EXPECT_NE(Row(40).find(" 2  Inpt past end"), std::string::npos) << Row(40);
  // A device that keeps failing is given up instead of repeated for ever.
  int calls = 0;
  EXPECT_FALSE(pf.trap.Run([&] {
    ++calls;
    return 57;
  }));
  // The first attempt plus kMaxRetries repeats.
  EXPECT_EQ(calls, gridly::TrapState::kMaxRetries + 1);
  EXPECT_EQ(pf.trap.LastError, 57);
  // Any other error asks for ENTER and resumes at the redraw.
  pf.input.PushText("\r");
  // ENTER is queued beforehand, because the trap waits for it before it throws.
  EXPECT_THROW(pf.trap.Raise(5), gridly::EditorResumeSignal);
  EXPECT_EQ(Row(40).substr(0, 19), "Hit ENTER to resume");
}

}  // namespace

namespace {

using gridly_test::EditorTest;

TEST_F(EditorTest, CursorReadoutsStandInTheirColumns) {
  NewMap();
  struct Case { double lat, lon; std::string row2, row3; };
  // Degrees and minutes are shown without a sign. The sign stands in the column just before the
  // decimal value, so -12.25 reads 12 15.00 followed by -12.25, and a positive value has a blank
  // there.
  const Case rows[] = {
      {38.5, 94.25, " 38 30.00 38.5 ", " 94 15.00 94.25   "},
      {-12.25, 104.5, " 12 15.00-12.25 ", "104 30.00 104.5   "},
  };
  for (const auto& r : rows) {
    ed.view.CursorLat = r.lat;
    ed.view.CursorLong = r.lon;
    gridly::ShowCursor(ed);
    // The decimal values stand under "Decimal" of row 1, the sign in front.
    EXPECT_EQ(Row(1).substr(10, 7), "Decimal");
    EXPECT_EQ(Row(2).substr(0, r.row2.size()), r.row2);
    EXPECT_EQ(Row(3).substr(0, r.row3.size()), r.row3);
  }
}

// GRIDLY as a program, headless: a held left button must not keep the loop
// from seeing the release, the keys or the end of the run.
TEST(GridlyProgram, AHeldMouseButtonLetsTheLoopSeeTheReleaseAndTheEnd) {
  const auto gridly = std::filesystem::path(QXTO_BINARY_DIR) / "programs" / "gridly";
  ASSERT_TRUE(std::filesystem::exists(gridly));
  const auto dir = gridly_test::FreshDir("held_button");
  const std::string start = "x" "NEW{Enter}39{Enter}95{Enter}240{Enter}x";
  struct Case { std::string keys; std::string runSeconds; };
  const Case rows[] = {
      // pressed, released a second later, then Q ends the program
      {start + "{mouse 300 150 1}{wait 1}{mouse 300 150 0}{wait 0.5}QY", "20"},
      // held to the end: --run-seconds still ends the run
      {start + "{mouse 300 150 1}", "5"},
  };
  for (const auto& r : rows) {
    // `timeout` ends a program that never sees the release.
    const std::string cmd = "timeout 20 " + gridly.string() + " --headless --dir=" + dir.string() +
                            " --keys='" + r.keys + "' --run-seconds=" + r.runSeconds + " >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    // The exit status has a meaning only if the shell ended normally. When timeout has to stop the
    // program it returns 124, so a 0 below means that the program ended by itself.
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0) << r.keys;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
