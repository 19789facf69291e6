// Every key and mouse pseudo-key of the key dispatcher, on the page class
// it acts on, sees the command it names take effect; then the rules around
// the keys: the hooked state, the queued key, the tail after every key.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "console/menus.h"
#include "console/pages.h"
#include "engine/prompts.h"
#include "mapdisplay/navigation.h"
#include "tests/console_dispatch/rig.h"

namespace consoletest {
namespace {

namespace key = pc::key;
using Setup = std::function<void(Rig&)>;
using Check = std::function<void(Rig&)>;

// One row of the key table. The runner calls setup on a fresh rig, queues key and then answers,
// dispatches once and calls check, so a row depends on nothing but its own setup.
struct Case {
  const char* name;
  Setup setup;
  // The key as the input queue delivers it: one character for an ordinary key, or the string Ext
  // builds for an extended one.
  std::string key;
  // Replies to the prompts the command opens, in the order it asks for them. They are queued
  // before the dispatch, because the command runs to its end inside that one call.
  std::vector<std::string> answers;
  Check check;
  // Handed to the Rig constructor. A row that leaves it out gets the ordinary rig; the QXTOmax
  // test below passes true.
  bool large = false;
};

// Setup for rows that start from the untouched rig. Their expected values rest on its defaults:
// map centre and cursor at 38.9 N 94.6 W, range 64, page " MP".
void Nothing(Rig&) {}

// Three stations near the own one (38.9 N 94.6 W); row 3 flagged for
// auto-track, row 2 digipeated.
void ThreeStations(Rig& r) {
  // The order of these calls fixes the row numbers: W0ONE is row 1, W0TWO row 2 and W0TRK-9 row 3.
  // Checks all through the table index by them, so a new station belongs at the end.
  r.AddStation("W0ONE", 39.0, 94.5);
  r.AddStation("W0TWO", 38.8, 94.7);
  // The last argument is the flag kept in column 9 of the station line. The G rows find row 3
  // through it, and the hooked C row expects that column to turn blank.
  r.AddStation("W0TRK-9", 39.2, 94.3, "/>", 'T');
  // HeardPath runs parallel to the station rows. A star in its first character is the digipeated
  // mark, which Alt-C turns back into a space.
  r.eng().HeardPath[2][0] = '*';
}

// Hooks row 3 because it is the flagged station: clearing, deleting or moving it leaves a visible
// change in the row itself.
void Hooked3(Rig& r) {
  ThreeStations(r);
  r.eng().HookedStation = 3;
}

// The stations go in before the page is drawn, since the page lists what is in the table at that
// moment. Drawn first, it would show no rows for the marker or the mouse to act on.
void OnPage(Rig& r, void (*page)(qxto::Program&)) {
  ThreeStations(r);
  page(*r.prog);
}

// Turns a cursor move in pixels into degrees by the current vertical scale. The rows use the same
// figure for longitude, so a 5 pixel move west changes the longitude by as many degrees as 5
// pixels north change the latitude.
float Step(Rig& r, float pixels) { return pixels / r.map().PixelsPerDegreeY; }

// Builds the table for the dispatcher test. Every row gets its own rig, so rows may be added or
// reordered freely; the name is what a failure prints.
std::vector<Case> KeyCases() {
  return {
      // The extended keys.
      {"Up moves the map cursor 5 pixels north", Nothing, Ext(key::kUp), {},
       [](Rig& r) { EXPECT_NEAR(r.map().proj.CursorLat, 38.9f + Step(r, 5), 1e-4); }},
      {"Down moves the marker one line on the positions page", [](Rig& r) { OnPage(r, qxto::PositionsListPage); },
       Ext(key::kDown), {}, [](Rig& r) { EXPECT_FLOAT_EQ(r.con().ListCursorY, 5.5f * r.eng().RowHeight); }},
      {"Left moves the map cursor west", Nothing, Ext(key::kLeft), {},
       [](Rig& r) { EXPECT_NEAR(r.map().proj.CursorLon, 94.6f + Step(r, 5), 1e-4); }},
      {"Right moves the map cursor east", Nothing, Ext(key::kRight), {},
       [](Rig& r) { EXPECT_NEAR(r.map().proj.CursorLon, 94.6f - Step(r, 5), 1e-4); }},
      {"Right repeats the marker's last step on a list page",
       [](Rig& r) {
         OnPage(r, qxto::PositionsListPage);
         // Gives Right a step to repeat. Down alone leaves the marker at 5.5 row heights, as the
         // row for Down shows, and Right then adds one more to make 6.5.
         r.Press(Ext(key::kDown));
       },
       Ext(key::kRight), {}, [](Rig& r) { EXPECT_FLOAT_EQ(r.con().ListCursorY, 6.5f * r.eng().RowHeight); }},
      {"End returns to the start view",
       [](Rig& r) {
         // The start view differs from the rig's view in latitude, longitude and range, and the
         // setup then leaves the map, so End has to restore the page as well as the view.
         r.eng().StartViewLat = 39.5f;
         r.eng().StartViewLon = 95.5f;
         r.eng().StartViewRange = 128;
         qxto::HeardListPage(*r.prog);
       },
       Ext(key::kEnd), {},
       [](Rig& r) {
         EXPECT_EQ(r.eng().PageCode, " MP");
         EXPECT_FLOAT_EQ(r.eng().MapCenterLat, 39.5f);
         EXPECT_FLOAT_EQ(r.eng().MapRange, 128);
       }},
      {"Alt-E erases the bulletins on the bulletins page",
       [](Rig& r) {
         // The count is set before B opens the page, because Alt-E erases on that page alone; the
         // next row presses it on the map and expects the count to stay 3.
         r.eng().BltnCount = 3;
         r.Press("B");
       },
       Ext(18), {}, [](Rig& r) { EXPECT_EQ(r.eng().BltnCount, 0); }},
      {"Alt-E elsewhere keeps them", [](Rig& r) { r.eng().BltnCount = 3; }, Ext(18), {},
       [](Rig& r) { EXPECT_EQ(r.eng().BltnCount, 3); }},
      {"Alt-N enters a radiogram", Nothing, Ext(49),
       {"K0DEF\r", "1\r", "R\r", "\r", "N0CALL\r", "\r", "OLATHE KS\r", "1200\r", "DEC 25\r", "\r", "\r", "\r",
        "\r", "\r", "HELLO\r", "\r", "\r", "\r", "\r", "\r"},
       [](Rig& r) {
         // The addressee is padded to nine characters: "To " is 3, the call 9, the colon 1 and the
         // "N#\" mark 3, which makes the 16 compared here. The message text follows in a later
         // queue entry marked "NT\".
         EXPECT_EQ(r.eng().OutgoingQueue[1].substr(0, 16), "To K0DEF    :N#\\");
         EXPECT_EQ(r.eng().OutgoingQueue[3].substr(0, 21), "To K0DEF    :NT\\HELLO");
         EXPECT_EQ(r.Text(2, 32, 19), " R A D I O G R A M ");
       }},
      {"Alt-C clears the digipeated marks and shows the paths", ThreeStations, Ext(46), {},
       [](Rig& r) {
         EXPECT_EQ(r.eng().HeardPath[2][0], ' ');
         EXPECT_EQ(r.eng().PageCode, "POD");
       }},
      {"Alt-S opens SETUP", Nothing, Ext(31), {"O", "B"}, [](Rig& r) { EXPECT_EQ(r.eng().BeepsOff, -1); }},
      {"F1 opens HELP", Nothing, Ext(key::kF1), {"H"}, [](Rig& r) { EXPECT_EQ(r.eng().PageCode, "HELP"); }},
      {"F1 HELP-Maps shows the overview map", Nothing, Ext(key::kF1), {"M"},
       [](Rig& r) {
         EXPECT_EQ(r.eng().PageCode, "CD");
         EXPECT_GE(r.eng().MapRange, 512);
         EXPECT_EQ(basic::RTrim(r.map().MapSlotName[static_cast<size_t>(r.map().CurrentSlot)]), "CD.MAP");
       }},
      {"F2 enters a message", Nothing, Ext(key::kF2), {"W0DEST\r", "hello\r"},
       [](Rig& r) {
         EXPECT_EQ(r.eng().OutgoingCount, 1);
         EXPECT_EQ(r.eng().OutgoingQueue[1].substr(3, 9), "W0DEST   ");
       }},
      {"F5 drops a fade point at the cursor as a station", Nothing, Ext(key::kF5), {"N"},
       [](Rig& r) {
         // An assertion that stops the check, because the lines below read row 1, which has no
         // content if no station was stored.
         ASSERT_EQ(r.eng().StationCount, 1);
         EXPECT_EQ(r.eng().StationLine[1].substr(0, 1), "(");
         // Columns of a fade point line: the name fills 0 to 9 with the configuration letter and
         // number at 5 and 6, "+" is at 10, the time at 11 to 17, the position at 18 to 35 and the
         // comment from 36.
         EXPECT_EQ(r.eng().StationLine[1].substr(5, 2), "A1");
         EXPECT_EQ(r.eng().StationLine[1].substr(36, 11), "/Fade point");
       }},
      {"F6 toggles QRT", Nothing, Ext(key::kF6), {}, [](Rig& r) { EXPECT_EQ(r.con().QrtOn, -1); }},
      {"F7 switches to 25 rows and back", Nothing, Ext(key::kF7), {},
       [](Rig& r) {
         EXPECT_EQ(r.eng().TextRows, 25);
         // Both text sizes leave nine rows outside the list: 25 - 16 and 43 - 34.
         EXPECT_EQ(r.eng().PageLength, 16);
         // The other text size makes the stored map picture unusable, so the switch has to mark it
         // for drawing again.
         EXPECT_EQ(r.map().MapStale, -1);
         r.Press(Ext(key::kF7));
         EXPECT_EQ(r.eng().TextRows, 43);
         EXPECT_EQ(r.eng().PageLength, 34);
       }},
      {"F8 makes the GPS due", [](Rig& r) { r.eng().LastGoodFixTime = 500; }, Ext(key::kF8), {},
       [](Rig& r) { EXPECT_EQ(r.eng().LastGoodFixTime, 0); }},
      {"F9 fits every station", ThreeStations, Ext(key::kF9), {},
       [](Rig& r) {
         EXPECT_NEAR(r.eng().MapCenterLat, 39.0f, 1e-3);   // 38.8 .. 39.2
         EXPECT_NEAR(r.eng().MapCenterLon, 94.5f, 1e-3);   // 94.3 .. 94.7
         // The stations span 0.4 degrees, so half of that is 0.2 degrees or 12 minutes, and the
         // margin of 1 makes 13. That is taken up to 16, the next step in the series 8, 16, 32,
         // 64.
         EXPECT_FLOAT_EQ(r.eng().MapRange, 16);            // span 1 + 0.2 x 60 = 13
       }},
      {"F10 dozes and F10 wakes with the map", Nothing, Ext(key::kF10), {},
       [](Rig& r) {
         EXPECT_EQ(r.eng().DisplaySuppressed, -1);
         EXPECT_EQ(r.eng().PageCode, "DOZ");
         // Dozing drops to text mode 0, and waking must return to graphics mode 9 as well as to
         // the map page; the suppress flag alone would leave the wrong screen mode.
         EXPECT_EQ(r.screen().Mode(), 0);
         EXPECT_NE(r.screen().TextRow(1).find("SCREEN is DOZing"), std::string::npos);
         r.Press(Ext(key::kF10));
         EXPECT_EQ(r.eng().DisplaySuppressed, 0);
         EXPECT_EQ(r.screen().Mode(), 9);
         EXPECT_EQ(r.eng().PageCode, " MP");
       }},
      {"PgUp doubles the range", Nothing, Ext(key::kPgUp), {}, [](Rig& r) { EXPECT_FLOAT_EQ(r.eng().MapRange, 128); }},
      {"PgDn halves the range", Nothing, Ext(key::kPgDn), {}, [](Rig& r) { EXPECT_FLOAT_EQ(r.eng().MapRange, 32); }},
      {"Ctrl-PgUp multiplies the range by 8", Nothing, Ext(key::kCtrlPgUp), {},
       [](Rig& r) { EXPECT_FLOAT_EQ(r.eng().MapRange, 512); }},
      {"Ctrl-PgDn divides the range by 8", Nothing, Ext(key::kCtrlPgDn), {},
       [](Rig& r) { EXPECT_FLOAT_EQ(r.eng().MapRange, 8); }},
      {"Home recentres on the cursor at the same range",
       [](Rig& r) {
         // The cursor is moved off the centre first. At its default place a Home that did nothing
         // would pass the check.
         r.map().proj.CursorLat = 39.1f;
         r.map().proj.CursorLon = 94.2f;
       },
       Ext(key::kHome), {},
       [](Rig& r) {
         EXPECT_FLOAT_EQ(r.eng().MapCenterLat, 39.1f);
         EXPECT_FLOAT_EQ(r.eng().MapCenterLon, 94.2f);
         EXPECT_FLOAT_EQ(r.eng().MapRange, 64);
       }},
      {"PgDn turns the positions page",
       [](Rig& r) {
         // Forty stations overflow one page of 34 rows, so there is a second page to turn to. Its
         // top is 34 and the heading reads "Pg 2 of 2".
         for (int i = 0; i < 40; ++i) r.AddStation("N" + std::to_string(i), 39, 94.5);
         qxto::PositionsListPage(*r.prog);
       },
       Ext(key::kPgDn), {},
       [](Rig& r) {
         EXPECT_EQ(r.con().PosPageTop, 34);
         EXPECT_EQ(r.eng().PageCode, "POS");
         EXPECT_EQ(r.Text(5, 70, 9), "Pg 2 of 2");
       }},
      {"Shift-F1 changes nothing", Nothing, Ext(key::kShiftF1), {},
       [](Rig& r) {
         EXPECT_EQ(r.eng().PageCode, " MP");
         EXPECT_FLOAT_EQ(r.eng().MapRange, 64);
       }},
      {"Ctrl-F10 is not taken for Home", Nothing, Ext(key::kCtrlF1 + 9), {},
       [](Rig& r) { EXPECT_FLOAT_EQ(r.map().proj.CursorLat, 38.9f); }},

      // The hooked station's keys.
      {"hooked C clears its flag and unhooks it", Hooked3, "C", {},
       [](Rig& r) {
         EXPECT_EQ(r.Row(3)[9], ' ');
         // No hook is -1 and not 0, because 0 is the row of the own station.
         EXPECT_EQ(r.eng().HookedStation, -1);
         EXPECT_EQ(r.eng().CurrentStation, 3);
         EXPECT_EQ(r.eng().AlarmStation, -1);
       }},
      {"hooked D deletes it", Hooked3, "D", {},
       [](Rig& r) {
         EXPECT_EQ(r.eng().StationCount, 2);
         EXPECT_EQ(r.eng().HookedStation, -1);
       }},
      {"hooked E opens the object editor on it", Hooked3, "E", {"\r", "\r", "\r", "\r", "\r", "N"},
       [](Rig& r) {
         // An empty queue shows that the editor asked at least six questions, one for each queued
         // answer. With a question dropped, the final N would be left waiting.
         EXPECT_FALSE(r.pf().input.KeyWaiting()) << "symbol, course, speed, comment, time and the answer asked";
         // 39.2 degrees is 39 degrees and 0.2 x 60 = 12 minutes, hence "3912.00N", the position
         // the station was added with.
         EXPECT_EQ(r.Row(3).substr(18, 8), "3912.00N") << "not confirmed: not stored";
       }},
      {"hooked M moves it to the cursor as an own object",
       [](Rig& r) {
         Hooked3(r);
         r.map().proj.CursorLat = 39.5f;
         r.map().proj.CursorLon = 95.0f;
       },
       "M", {},
       [](Rig& r) {
         // The position takes 18 characters from column 18. The cursor's 39.5 and 95.0 degrees
         // become 3930.00N and 09500.00W, with the longitude degrees padded to three digits.
         EXPECT_EQ(r.Row(3).substr(18, 18), "3930.00N/09500.00W");
         EXPECT_EQ(r.Row(3)[10], '+');
         EXPECT_EQ(r.eng().StationSendCount[3], 5);
         EXPECT_EQ(r.eng().HookedStation, -1);
       }},
      {"hooked L shows its log lines and ends the hook",
       [](Rig& r) {
         Hooked3(r);
         auto& e = r.eng();
         // The log is filled directly, so each line is padded to its fixed 80 characters and
         // LogCount is set by hand below.
         e.LogBuffer[1] = basic::Fixed("W0ONE     251200 :first", 80);
         e.LogBuffer[2] = basic::Fixed("W0TRK-9   251201 :on the road", 80);
         e.LogCount = 2;
       },
       "L", {},
       [](Rig& r) {
         EXPECT_EQ(r.eng().PageCode, "ALL");
         EXPECT_EQ(r.Text(2, 22, 31), "ONLY FROM THE STATION W0TRK-9  ");
         // The matching line is the second in the log but the first on the page, at text row 6. A
         // blank row 7 shows that the W0ONE line was left out and not merely moved down.
         EXPECT_EQ(r.Text(6, 1, 30), "W0TRK-9   251201 :on the road ");
         EXPECT_EQ(basic::Trim(r.Text(7, 1, 80)), "");
         EXPECT_EQ(r.eng().HookedStation, -1);
       }},
      {"hooked S sends it a message", Hooked3, "S", {"\r", "hi\r"},
       [](Rig& r) { EXPECT_EQ(r.eng().OutgoingQueue[1].substr(3, 9), "W0TRK-9  "); }},
      {"hooked H enters its height from an elevation angle", Hooked3, "H", {"10\r"},
       [](Rig& r) { EXPECT_EQ(r.Row(3).substr(71, 3), "/A="); }},
      {"hooked, other letters do nothing", Hooked3, "P", {},
       [](Rig& r) {
         // P would open the positions page if nothing were hooked. The next row hooks station 0,
         // the own one, and there P does open it.
         EXPECT_EQ(r.eng().PageCode, " MP");
         EXPECT_EQ(r.eng().HookedStation, 3);
       }},
      {"the own station hooked does not count", [](Rig& r) { r.eng().HookedStation = 0; }, "P", {},
       [](Rig& r) { EXPECT_EQ(r.eng().PageCode, "POS"); }},
      {"hooked, the extended keys still act", Hooked3, Ext(key::kPgDn), {},
       [](Rig& r) {
         // PgDn still halves the range from 64 to 32 during a hook, although the letters the hook
         // does not use are held back.
         EXPECT_FLOAT_EQ(r.eng().MapRange, 32);
         EXPECT_EQ(r.eng().HookedStation, 3) << "a redraw keeps the hook";
       }},

      // The digits.
      {"3 with no stored view: the own station at range 1024", Nothing, "3", {},
       [](Rig& r) {
         EXPECT_FLOAT_EQ(r.eng().MapRange, 1024);
         EXPECT_FLOAT_EQ(r.eng().MapCenterLat, 38.9f);
       }},
      {"9 with no stored view: range 2", Nothing, "9", {}, [](Rig& r) { EXPECT_FLOAT_EQ(r.eng().MapRange, 2); }},
      {"1 recalls the map list's default view", [](Rig& r) { r.eng().MapRange = 4; }, "1", {},
       [](Rig& r) {
         // The range was set to 4 beforehand so that the recall has something to change. The
         // expected range is read from slot 1 itself, so it follows the map list.
         EXPECT_FLOAT_EQ(r.eng().MapCenterLat, 38.9f);
         EXPECT_FLOAT_EQ(r.eng().MapRange, r.eng().SavedViewRange[1]);
       }},
      {"a view saved under 5 comes back with 5",
       [](Rig& r) {
         r.eng().MapCenterLat = 40;
         r.eng().MapCenterLon = 100;
         r.eng().MapRange = 256;
         // SaveView asks for the digit to save under, so the 5 must be waiting in the queue before
         // the call. The view is then set back to the defaults, which gives the dispatched 5
         // something to restore.
         r.pf().input.PushKey("5");
         qxto::SaveView(*r.prog);
         r.eng().MapCenterLat = 38.9f;
         r.eng().MapCenterLon = 94.6f;
         r.eng().MapRange = 64;
       },
       "5", {},
       [](Rig& r) {
         EXPECT_FLOAT_EQ(r.eng().MapCenterLat, 40);
         EXPECT_FLOAT_EQ(r.eng().MapCenterLon, 100);
         EXPECT_FLOAT_EQ(r.eng().MapRange, 256);
         // The label range follows the recalled map range.
         EXPECT_FLOAT_EQ(r.eng().LabelZoom, 256);
       }},
      {"Ctrl-C is reported as a break", Nothing, "\x03", {},
       [](Rig& r) { EXPECT_EQ(r.Text(3, 50, 6), "Ctrl C"); }},

      // The letters and punctuation.
      {"B shows the bulletins", Nothing, "B", {}, [](Rig& r) { EXPECT_EQ(r.eng().PageCode, "BLTN"); }},
      {"C opens CONTROLS", Nothing, "C", {"W"}, [](Rig& r) { EXPECT_EQ(r.eng().WarMode, -1); }},
      {"D shows the digipeater paths", ThreeStations, "D", {},
       [](Rig& r) {
         EXPECT_EQ(r.eng().PageCode, "POD");
         EXPECT_FLOAT_EQ(r.con().ListMarkerX, 76);
       }},
      {"E erases an outgoing line",
       [](Rig& r) {
         // E drops an outgoing line while the message lines are shown with the map, which is what
         // this page code stands for; the K row below sets it for the same reason.
         r.eng().PageCode = " MPREAD";
         r.eng().OutgoingCount = 1;
         r.eng().OutgoingQueue[1] = "To LOG      :a note";
       },
       "E", {}, [](Rig& r) { EXPECT_EQ(r.eng().OutgoingCount, 0); }},
      {"F opens FILE (New erases every list)", ThreeStations, "F", {"N"},
       [](Rig& r) {
         EXPECT_EQ(r.eng().StationCount, 0);
         EXPECT_EQ(r.eng().PageCode, "LSL");
       }},
      {"G puts the cursor on the tracked station, the map stays", ThreeStations, "G", {},
       [](Rig& r) {
         EXPECT_EQ(r.eng().CurrentStation, 3);
         EXPECT_NEAR(r.map().proj.CursorLat, 39.2f, 1e-4);
         // On the map page G moves the cursor alone. Off the map, in the next row, it centres the
         // view on the station instead and brings the range down from 64 to 32.
         EXPECT_FLOAT_EQ(r.eng().MapCenterLat, 38.9f);
       }},
      {"G off the map centres the tracked station at range 32 at most",
       [](Rig& r) { OnPage(r, qxto::PositionsListPage); }, "G", {},
       [](Rig& r) {
         EXPECT_NEAR(r.eng().MapCenterLat, 39.2f, 1e-4);
         EXPECT_FLOAT_EQ(r.eng().MapRange, 32);
         EXPECT_EQ(r.eng().PageCode, " MP");
       }},
      {"H shows the heard list", ThreeStations, "H", {}, [](Rig& r) { EXPECT_EQ(r.eng().PageCode, "POH"); }},
      {"? opens HELP, and HELP-Maps there draws no map", Nothing, "?", {"M"},
       [](Rig& r) {
         EXPECT_EQ(r.eng().PageCode, "CD");
         EXPECT_EQ(r.eng().MapRange, 512);
       }},
      {"I opens INPUT", Nothing, "I", {"M", "B", "GRP1\r"}, [](Rig& r) { EXPECT_EQ(r.eng().BltnGroups, "GRP1"); }},
      {"I does nothing while the map is locked", [](Rig& r) { r.eng().MapLock = -1; }, "I", {"M", "B", "GRP1\r"},
       [](Rig& r) { EXPECT_EQ(r.eng().BltnGroups, ""); }},
      {"J sets the display filter and redraws", Nothing, "J", {"W"},
       [](Rig& r) {
         EXPECT_EQ(r.map().plot.DoFilter, "DoW");
         EXPECT_EQ(r.eng().PageCode, " MP");
       }},
      {"K drops the top READ line",
       [](Rig& r) {
         r.eng().PageCode = " MPREAD";
         r.eng().ReadCount = 2;
         r.eng().ReadList[1] = "W0ONE    :first";
         r.eng().ReadList[2] = "W0TWO    :second";
       },
       "K", {},
       [](Rig& r) {
         EXPECT_EQ(r.eng().ReadCount, 1);
         // The second line has moved up to index 1. Lowering the count alone would have left W0ONE
         // there and lost the wrong message.
         EXPECT_EQ(r.eng().ReadList[1].substr(0, 5), "W0TWO");
       }},
      {"L opens LIST (Status)", Nothing, "L", {"S"}, [](Rig& r) { EXPECT_EQ(r.eng().PageCode, "LSL"); }},
      {"L opens LIST (DX spots)",
       [](Rig& r) { r.eng().DxSpotList[0] = basic::Fixed("N0CALL-9 own resources", 70); }, "L", {"D"},
       [](Rig& r) {
         EXPECT_EQ(r.eng().PageCode, "DXlst");
         EXPECT_EQ(r.Text(2, 3, 29), " QXTO Resources  or  DX spots");
         EXPECT_EQ(r.Text(4, 4, 22), "N0CALL-9 own resources");
       }},
      {"L opens LIST (Telemetry)", Nothing, "L", {"T"},
       [](Rig& r) {
         EXPECT_EQ(r.eng().PageCode, "TLM");
         EXPECT_EQ(r.Text(2, 3, 20), " QXTO TELEMETRY FOR ");
       }},
      {"L opens LIST (OrbixTLM)", Nothing, "L", {"O"}, [](Rig& r) { EXPECT_EQ(r.eng().PageCode, "TLM"); }},
      {"L opens LIST (Log)", Nothing, "L", {"L"}, [](Rig& r) { EXPECT_EQ(r.eng().PageCode, "ALL"); }},
      {"M opens MAPS with the map's name shown (Lock holds the map)", Nothing, "M", {"L"},
       [](Rig& r) {
         EXPECT_EQ(r.map().LockedSlot, r.map().CurrentSlot);
         EXPECT_EQ(r.Text(1, 61, 10), "KANSAS.MAP");
       }},
      {"N shows the next weather station at the cursor",
       [](Rig& r) {
         ThreeStations(r);
         // A fourth station with the weather symbol "/_". The three others are not weather
         // stations, so the search must pass over them and stop at row 4.
         r.AddStation("W0WX", 39.1, 94.4, "/_");
       },
       "N", {},
       [](Rig& r) {
         EXPECT_EQ(r.eng().WxWatchRow, 4);
         EXPECT_EQ(r.Text(40, 1, 13), " Cursr@ W0WX ");
       }},
      {"O opens OPERATIONS (ALARMSclear)",
       [](Rig& r) {
         ThreeStations(r);
         // The alarm is held in two places, the flag in column 9 of the line and AlarmStation, and
         // the command has to clear both.
         r.eng().StationLine[1][9] = 'A';
         r.eng().AlarmStation = 1;
       },
       "O", {"A"},
       [](Rig& r) {
         EXPECT_EQ(r.eng().AlarmStation, -1);
         EXPECT_EQ(r.Row(1)[9], ' ');
       }},
      {"P shows the positions", ThreeStations, "P", {},
       [](Rig& r) {
         EXPECT_EQ(r.eng().PageCode, "POS");
         // The first station stands on text row 7, so station n is on row 6 + n. The mouse rows
         // further down rely on this.
         EXPECT_EQ(r.Text(7, 1, 5), "W0ONE");
       }},
      {"Q points to FILE-Quit and does nothing else", Nothing, "Q", {""},
       [](Rig& r) { EXPECT_EQ(r.eng().PageCode, " MP"); }},
      {"T shows the traffic list", Nothing, "T", {}, [](Rig& r) { EXPECT_EQ(r.eng().PageCode, "TRAF"); }},
      {"S enters a message", Nothing, "S", {"W0DEST\r", "hello\r"},
       [](Rig& r) { EXPECT_EQ(r.eng().OutgoingQueue[1].substr(3, 9), "W0DEST   "); }},
      {"R shows the messages page and the message lines", Nothing, "R", {},
       [](Rig& r) {
         // R draws the full messages page first and then the message lines. The page text stays
         // readable, but the final page code is " MPREAD", which E and K act on.
         EXPECT_EQ(r.Text(2, 3, 36), " MESSAGES TO/FROM YOU and MSGgroups ");
         EXPECT_EQ(r.Text(4, 1, 39), "QXTO has one page for FROM/TO messages.");
         EXPECT_EQ(r.eng().CurrentRoutine, "READ") << "the message lines";
         EXPECT_EQ(r.eng().PageCode, " MPREAD");
       }},
      {"U shows the path help and asks a new path", Nothing, "U", {"\r"},
       [](Rig& r) {
         EXPECT_EQ(r.eng().FileName, "SYSTEM\\UNPROTO2.sys");
         EXPECT_NE(r.Text(1, 1, 80).find("DIGIPEATER PATH"), std::string::npos) << "the help text";
         EXPECT_EQ(r.eng().PageCode, "VIA");
       }},
      {"V shows the raw packets", Nothing, "V", {}, [](Rig& r) { EXPECT_EQ(r.eng().PageCode, "VIEW"); }},
      {"W opens WX", Nothing, "W", {"M"}, [](Rig& r) { EXPECT_EQ(r.eng().MetricOn, -1); }},
      {"X opens XMT (LastACK)", Nothing, "X", {"L"}, [](Rig& r) { EXPECT_EQ(r.eng().AckRepeatCount, 31); }},
      {"Y switches the altitude view", Nothing, "Y", {},
       [](Rig& r) { EXPECT_EQ(r.map().proj.AltitudeView, -1); }},
      {"Z does nothing", Nothing, "Z", {}, [](Rig& r) { EXPECT_EQ(r.eng().PageCode, " MP"); }},
      {"+ steps to the next station", ThreeStations, "+", {},
       [](Rig& r) {
         // The first + goes to row 1, and - from the same start wraps round to row 3, the last of
         // the three stations.
         EXPECT_EQ(r.con().StepRow, 1);
         EXPECT_EQ(r.Text(40, 1, 14), " Cursr@ W0ONE ");
       }},
      {"- steps back, wrapping to the last station", ThreeStations, "-", {},
       [](Rig& r) { EXPECT_EQ(r.con().StepRow, 3); }},
      {"] halves the label range", [](Rig& r) { r.eng().LabelZoom = 64; }, "]", {},
       [](Rig& r) { EXPECT_FLOAT_EQ(r.eng().LabelZoom, 32); }},
      {"[ doubles the label range", [](Rig& r) { r.eng().LabelZoom = 64; }, "[", {},
       [](Rig& r) { EXPECT_FLOAT_EQ(r.eng().LabelZoom, 128); }},
      {"8 moves the cursor 20 pixels north", Nothing, "8", {},
       [](Rig& r) { EXPECT_NEAR(r.map().proj.CursorLat, 38.9f + Step(r, 20), 1e-4); }},
      {"2 moves the cursor 20 pixels south", Nothing, "2", {},
       [](Rig& r) { EXPECT_NEAR(r.map().proj.CursorLat, 38.9f - Step(r, 20), 1e-4); }},
      {"4 moves the cursor west", Nothing, "4", {},
       [](Rig& r) { EXPECT_NEAR(r.map().proj.CursorLon, 94.6f + Step(r, 20), 1e-4); }},
      {"6 moves the cursor east", Nothing, "6", {},
       [](Rig& r) { EXPECT_NEAR(r.map().proj.CursorLon, 94.6f - Step(r, 20), 1e-4); }},
      {"Ctrl-N starts the object cycle with its period", Nothing, "\x0E", {"45\r"},
       [](Rig& r) {
         EXPECT_EQ(r.eng().ObjectCycleRow, 1);
         EXPECT_EQ(r.eng().ObjectCyclePeriod, 45);
         EXPECT_NE(r.screen().TextRow(static_cast<int>(r.eng().TextRows) - 1).find("NETCON is enabled"),
                   std::string::npos);
       }},
      {"Ctrl-N again stops it", [](Rig& r) { r.eng().ObjectCycleRow = 2; }, "\x0E", {},
       [](Rig& r) { EXPECT_EQ(r.eng().ObjectCycleRow, 0); }},
      {"Escape puts the cursor at the map centre",
       [](Rig& r) {
         r.map().proj.CursorLat = 40;
         r.map().proj.CursorLon = 90;
       },
       "\x1B", {},
       [](Rig& r) {
         EXPECT_FLOAT_EQ(r.map().proj.CursorLat, 38.9f);
         EXPECT_FLOAT_EQ(r.map().proj.CursorLon, 94.6f);
       }},
      {"Tab shows the status line", [](Rig& r) { qxto::ClearPrompt(*r.prog); }, "\t", {},
       [](Rig& r) { EXPECT_EQ(r.Text(41, 1, 6), "| TNC "); }},
      {"Space shows the map again from the second page",
       [](Rig& r) {
         qxto::PositionsListPage(*r.prog);
         // A marker value: drawing the map would overwrite it, so finding -5 afterwards proves
         // that the stored second page was only made visible.
         r.map().MapDrawnAt = -5;
       },
       " ", {},
       [](Rig& r) {
         EXPECT_EQ(r.eng().PageCode, " MP");
         EXPECT_EQ(r.screen().VisiblePage(), 1);
         EXPECT_EQ(r.map().MapDrawnAt, -5) << "not drawn again";
       }},
      {"Space after a reload redraws the map", [](Rig& r) {
         qxto::PositionsListPage(*r.prog);
         // With the stale mark set, the stored picture may not be shown as it is. Space has to
         // draw the map again, and that clears the mark to 0.
         r.map().MapStale = -1;
       },
       " ", {}, [](Rig& r) {
         EXPECT_EQ(r.eng().PageCode, " MP");
         EXPECT_EQ(r.map().MapStale, 0);
       }},
      {"Enter on the map hooks the nearest station",
       [](Rig& r) {
         ThreeStations(r);
         // The cursor is 0.01 degrees off station 2 both ways, so the hook must come from a
         // nearest search and not from an exact match.
         r.map().proj.CursorLat = 38.81f;
         r.map().proj.CursorLon = 94.69f;
       },
       "\r", {}, [](Rig& r) { EXPECT_EQ(r.eng().HookedStation, 2); }},
      {"A does nothing in QXTOdos", Nothing, "A", {}, [](Rig& r) { EXPECT_EQ(r.eng().PageCode, " MP"); }},
  };
}

// Runs the table row by row. Everything a command will read is queued before the single
// DispatchKey call, and afterwards no key may be left behind in the buffers.
TEST(Dispatcher, EveryKeyReachesItsCommand) {
  for (const Case& c : KeyCases()) {
    SCOPED_TRACE(c.name);
    // A fresh rig for each row, so that no page, hook or queued key is carried over from the row
    // before.
    Rig r(c.large);
    c.setup(r);
    std::vector<std::string> answers = c.answers;
    auto& in = r.pf().input;
    in.PushKey(c.key);
    for (const auto& a : answers) {
      // Longer answers are typed character by character. A string that starts with a NUL byte is
      // an extended key and has to go in whole, as do answers of one character or none.
      if (a.size() > 1 && a[0] != '\0') in.PushText(a);
      else in.PushKey(a);
    }
    // With an empty buffer the dispatcher takes its key from the input queue, which is the path
    // under test here.
    r.eng().KeyBuffer.clear();
    qxto::DispatchKey(*r.prog, r.eng().KeyBuffer);
    c.check(r);
    // A key left in either buffer could be acted on a second time in the next round of the main
    // loop.
    EXPECT_TRUE(r.eng().KeyBuffer.empty());
    EXPECT_TRUE(r.con().LastKey.empty());
  }
}

// QXTOmax: A opens ANALYZE, T on a hooked station traces its path, Alt-N
// and Y answer with the notice of a feature the edition lacks, F5 and
// LIST-T do nothing.
TEST(Dispatcher, QxtomaxKeysGoThroughItsHooks) {
  // The hooks are replaced by recorders that note their names, so the list compared below proves
  // both which hook each key reached and the order of the calls.
  Rig r(true);
  std::vector<std::string> called;
  r.prog->max.AnalyzeMenu = [&](qxto::Program&, int& redraw) {
    called.push_back("Analyze");
    redraw = 1;
  };
  r.prog->max.TracePath = [&](qxto::Program&) { called.push_back("Trace"); };
  r.prog->max.FeatureNotAvailable = [&](qxto::Program&) { called.push_back("Notice"); };
  // Starts away from the map, so that the return to " MP" can only come from the redraw result
  // that the Analyze hook sets to 1.
  qxto::PositionsListPage(*r.prog);
  r.Press("A");
  EXPECT_EQ(r.eng().PageCode, " MP") << "a non-zero result redraws the map";
  ThreeStations(r);
  r.eng().HookedStation = 3;
  r.Press("T");
  // The hook must go before Y is pressed, because a hooked station holds back letters it has no
  // use for. Alt-N would pass either way.
  r.eng().HookedStation = -1;
  r.Press(Ext(49));
  r.Press("Y");
  EXPECT_EQ(r.map().proj.AltitudeView, 0);
  EXPECT_EQ(called, (std::vector<std::string>{"Analyze", "Trace", "Notice", "Notice"}));
  const std::string page = r.eng().PageCode;
  // The text is compared without the prompt area, where opening the LIST menu may write.
  const std::string before = r.TextAbovePrompt();
  r.Press(Ext(key::kF5));
  r.Press("L", {"T"});
  EXPECT_EQ(r.eng().PageCode, page);
  EXPECT_EQ(r.TextAbovePrompt(), before);
}

// The mouse through the main loop's path: MapMouse makes the pseudo-key,
// "c" re-centres the pointer, everything else goes to the dispatcher.
struct MouseRig : Rig {
  using Rig::Rig;
  // Plays one round of the main loop for a mouse state: MapMouse turns it into a pseudo-key, and
  // the dispatcher acts on what is left in the buffer.
  void Mouse(int x, int y, int buttons) {
    hp.Clock().Advance(0.5);  // past the debounce
    auto& k = eng().KeyBuffer;
    k.clear();
    qxto::MapMouse(*prog, pc::MouseState{x, y, buttons}, k);
    // "c" is consumed here. The buffer is cleared before the dispatch, so the dispatcher sees no
    // key for it and does nothing.
    if (k == "c") {
      k.clear();
      qxto::CentreMousePointer(*prog);
    }
    qxto::DispatchKey(*prog, k);
  }
};

TEST(Dispatcher, MousePseudoKeys) {
  {
    SCOPED_TRACE("a move puts the cursor under the pointer");
    MouseRig r;
    r.Mouse(400, 100, 0);
    // The cursor is kept as a position on the map, so half a pixel is allowed for rounding on the
    // way there and back.
    EXPECT_NEAR(r.map().proj.CursorX, 400, 0.51);
    EXPECT_NEAR(r.map().proj.CursorY, 100, 0.51);
  }
  {
    SCOPED_TRACE("right opens the zoom bar, left at x 336 doubles the range around where the bar opened");
    MouseRig r;
    r.Mouse(200, 120, 0);
    // Noted before the bar opens, because opening it sends the pointer to the centre at x 320. The
    // zoom must use this place and not the pointer's new one.
    const float lat = r.map().proj.CursorLat, lon = r.map().proj.CursorLon;
    r.Mouse(200, 120, 2);
    EXPECT_EQ(r.map().ZoomBarActive, 1);
    EXPECT_EQ(r.pf().input.Mouse().x, 320) << "the pointer goes to the centre";
    // The bar is read from the centre at 320: 336 is 16 pixels to the right and doubles the range
    // to 128, while 311 in the next block is 9 to the left and halves it to 32.
    r.Mouse(336, 175, 1);
    EXPECT_FLOAT_EQ(r.eng().MapRange, 128);
    EXPECT_FLOAT_EQ(r.eng().MapCenterLat, lat);
    EXPECT_FLOAT_EQ(r.eng().MapCenterLon, lon);
    EXPECT_EQ(r.map().ZoomBarActive, 0);
  }
  {
    SCOPED_TRACE("left at x 311 on the bar halves the range");
    MouseRig r;
    r.Mouse(320, 175, 2);
    r.Mouse(311, 175, 1);
    EXPECT_FLOAT_EQ(r.eng().MapRange, 32);
  }
  {
    SCOPED_TRACE("left on the map is Enter: the nearest station is hooked");
    MouseRig r;
    ThreeStations(r);
    // The move comes first because the click acts on the cursor's place. Row 0 is a valid result:
    // the own station can be hooked, and none would be -1.
    r.Mouse(320, 175, 0);  // the own station's place, at the centre
    r.Mouse(320, 175, 1);
    EXPECT_EQ(r.eng().HookedStation, 0);
  }
  {
    SCOPED_TRACE("left on the range panel shows the positions");
    MouseRig r;
    r.Mouse(50, 20, 1);
    EXPECT_EQ(r.eng().PageCode, "POS");
  }
  {
    SCOPED_TRACE("right on the positions page: the row under the pointer, centred on the map");
    MouseRig r;
    ThreeStations(r);
    qxto::PositionsListPage(*r.prog);
    // By the layout of the page, station n is on row 6 + n, so row 8 is W0TWO at 38.8 N.
    r.Mouse(300, static_cast<int>(r.RowY(8)), 2);  // row 8: station 2
    EXPECT_EQ(r.eng().CurrentStation, 2);
    EXPECT_EQ(r.eng().PageCode, " MP");
    EXPECT_NEAR(r.eng().MapCenterLat, 38.8f, 1e-4);
  }
  {
    SCOPED_TRACE("right below the last station does nothing");
    MouseRig r;
    ThreeStations(r);
    qxto::PositionsListPage(*r.prog);
    // Row 20 would be station 14, but there are just three. The click must leave both the page and
    // the map centre as they were.
    r.Mouse(300, static_cast<int>(r.RowY(20)), 2);
    EXPECT_EQ(r.eng().PageCode, "POS");
    EXPECT_FLOAT_EQ(r.eng().MapCenterLat, 38.9f);
  }
  {
    SCOPED_TRACE("two clicks within 0.2 seconds give one key");
    MouseRig r;
    std::string k;
    // Calls MapMouse directly, because Mouse() moves the clock on by 0.5 seconds and would step
    // over the limit being tested.
    qxto::MapMouse(*r.prog, pc::MouseState{50, 20, 1}, k);
    EXPECT_EQ(k, "P");
    r.hp.Clock().Advance(0.1);
    qxto::MapMouse(*r.prog, pc::MouseState{50, 20, 1}, k);
    // The suppressed click also has to empty the buffer, which still held the P of the first one;
    // otherwise the old key would be dispatched again.
    EXPECT_EQ(k, "");
    // Now 0.3 seconds after the first click and 0.2 after the suppressed one, so the next click
    // counts again.
    r.hp.Clock().Advance(0.2);
    qxto::MapMouse(*r.prog, pc::MouseState{50, 20, 1}, k);
    EXPECT_EQ(k, "P");
  }
}

// The rules around the keys.
TEST(Dispatcher, NoKeyNoTail) {
  Rig r;
  // A marker value. The tail sets this to the clock after a key, so an unchanged 5 shows that the
  // tail did not run.
  r.eng().LastKeyTime = 5;
  r.eng().KeyBuffer.clear();
  qxto::DispatchKey(*r.prog, r.eng().KeyBuffer);
  EXPECT_EQ(r.eng().LastKeyTime, 5);
}

TEST(Dispatcher, QueuedKeyFirstTypedKeyNext) {
  Rig r;
  ThreeStations(r);
  r.eng().files.QueuedKey = "P";
  // Typed in lower case on purpose: it must open the heard list just as H does. It waits in the
  // queue while the queued P is served first.
  r.pf().input.PushKey("h");
  r.eng().KeyBuffer.clear();
  qxto::DispatchKey(*r.prog, r.eng().KeyBuffer);
  EXPECT_EQ(r.eng().PageCode, "POS");
  EXPECT_TRUE(r.eng().files.QueuedKey.empty());
  // The second call gets the buffer as the first one left it, empty, and so goes on to the typed
  // key.
  qxto::DispatchKey(*r.prog, r.eng().KeyBuffer);
  EXPECT_EQ(r.eng().PageCode, "POH") << "the typed key is not lost";
}

TEST(Dispatcher, TheTailAfterEveryKey) {
  Rig r;
  auto& e = r.eng();
  // A long absence: the own position goes out with the first key.
  r.hp.Clock().Advance(2000);
  // A long interval to be cut short. After 2000 idle seconds the key brings it down to 60 and sets
  // the next position time to now, so the report is due at once.
  e.PosInterval = 900;
  // Z has no command of its own, so whatever changes after it is the work of the tail.
  r.Press("Z");
  EXPECT_EQ(e.PosInterval, 60);
  EXPECT_NEAR(e.NextPosTime, r.pf().clock->Timer(), 0.01);
  EXPECT_NEAR(e.LastKeyTime, r.pf().clock->Timer(), 0.01);
  // A new bulletin is announced, then not again within 10 seconds.
  e.bltn.NewBltnFlag = -1;
  r.Press("Z");
  EXPECT_EQ(r.Text(1, 12, 23), "NEW BULLETIN! CK B-PAGE");
  const float noticed = r.con().LastNoticeTime;
  // Five seconds is inside the 10 second pause, so the notice time must stay the same; a repeated
  // notice would move it on.
  r.hp.Clock().Advance(5);
  r.Press("Z");
  EXPECT_EQ(r.con().LastNoticeTime, noticed);
  // Leaving the map ends the hook, the borders and the filter.
  ThreeStations(r);
  // Hook, borders and filter are set together so that one key that leaves the map can show all
  // three being reset.
  e.HookedStation = 3;
  e.ShowBorders = -1;
  r.map().plot.DoFilter = "DoW";
  r.Press(Ext(46));  // Alt-C, which acts while hooked
  EXPECT_EQ(e.HookedStation, -1);
  EXPECT_EQ(e.ShowBorders, 0);
  EXPECT_EQ(r.map().plot.DoFilter, "");
}

}  // namespace
}  // namespace consoletest
