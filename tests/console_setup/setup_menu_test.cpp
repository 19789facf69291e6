// The SETUP menu: every item changes what it names, the FORMATS items
// initialise the TNC, and every item ends with the prompt row cleared and
// the status line drawn.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "console/setupmenu.h"
#include "tests/console_setup/setup_rig.h"

namespace consoletest {
namespace {

// The bottom text row. It is worked out at each call because TextRows follows the screen mode: 25
// in mode 8, 43 in mode 9.
std::string PromptRow(Rig& r) { return r.screen().TextRow(static_cast<int>(r.eng().TextRows)); }

using Item = MenuItem;
// Serves in either place of an item, as a setup that prepares nothing or a check that asks
// nothing.
constexpr auto None = NoSetup;

// Each item gives a name, a setup, the keys after Alt-S and a check; the closing 1 stands on those
// that initialise the TNC. A toggle is usually listed twice, once from its default and once with
// the setup having switched it on. The setup also gives side effects something to change: a field
// already at its expected value would prove nothing. MAGvar shows rounding, -7.6 being kept as -8,
// not cut to -7.
std::vector<Item> Items() {
  using E = qxto::Engine;
  // Copied into the first item's check by [=], so it stays valid after this function returns.
  auto eng = [](Rig& r) -> E& { return r.eng(); };
  return {
      {"DF-DFSP", None, {"D", "D"}, [=](Rig& r) { EXPECT_EQ(eng(r).DfSpecial, 55); }},
      {"DF-DFSP off", [](Rig& r) { r.eng().DfSpecial = 66; }, {"D", "D"}, [](Rig& r) { EXPECT_EQ(r.eng().DfSpecial, 0); }},
      {"DF-dfJr", None, {"D", "J"}, [](Rig& r) { EXPECT_EQ(r.eng().DfSpecial, 66); }},
      {"DF-MAGvar, whole degrees", None, {"D", "M", "-7.6\r"}, [](Rig& r) { EXPECT_EQ(r.eng().MagVar, -8); }},
      {"FORMATS-3rdParty", None, {"F", "3"}, [](Rig& r) { EXPECT_EQ(r.eng().PositionFormat, 3); }, 1},
      {"FORMATS-Compressed", None, {"F", "C"}, [](Rig& r) { EXPECT_EQ(r.eng().PositionFormat, -1); }, 1},
      {"FORMATS-Decimal", None, {"F", "D"}, [](Rig& r) { EXPECT_EQ(r.eng().PositionFormat, 10); }, 1},
      {"FORMATS-Grid-Square", None, {"F", "G"}, [](Rig& r) { EXPECT_EQ(r.eng().GridFormat, -1); }, 1},
      {"FORMATS-[GG##gg]", None, {"F", "["}, [](Rig& r) { EXPECT_EQ(r.eng().GridFormat, 99); }, 1},
      {"FORMATS-Space on", [](Rig& r) { r.eng().OwnDigipeated = -1; }, {"F", "S"},
       [](Rig& r) {
         // Switching the space mode on also clears OwnDigipeated, which the setup had set.
         EXPECT_EQ(r.eng().SpaceMode, -1);
         EXPECT_EQ(r.eng().OwnDigipeated, 0);
       },
       1},
      {"FORMATS-Space off",
       [](Rig& r) {
         r.eng().SpaceMode = -1;
         r.eng().AutoSpace = -1;
       },
       {"F", "S"},
       [](Rig& r) {
         // Switching it off takes the automatic mode with it.
         EXPECT_EQ(r.eng().SpaceMode, 0);
         EXPECT_EQ(r.eng().AutoSpace, 0);
       },
       1},
      {"FORMATS-NORMAL",
       [](Rig& r) {
         auto& e = r.eng();
         // All five start at -1, so that NORMAL has each of them to reset.
         e.SpaceMode = e.MeteorScatter = e.AutoSpace = e.GridFormat = e.PositionFormat = -1;
         // 4 is the limit that the meteor scatter item sets; NORMAL brings back 39.
         e.DigiPathLimit = 4;
       },
       {"F", "N"},
       [](Rig& r) {
         auto& e = r.eng();
         // One field left at -1 would make the sum differ from 0.
         EXPECT_EQ(e.SpaceMode + e.MeteorScatter + e.AutoSpace + e.GridFormat + e.PositionFormat, 0);
         EXPECT_EQ(e.DigiPathLimit, 39);
       },
       1},
      {"FORMATS with no answer still initialises", None, {"F", "\r"}, None, 1},
      {"GPS-DGPS", None, {"G", "D"}, [](Rig& r) { EXPECT_EQ(r.eng().DgpsOn, -1); }},
      {"GPS-Timesync", None, {"G", "T"}, [](Rig& r) { EXPECT_EQ(r.eng().TimeSyncPending, -1); }},
      {"GPS-Off/On", None, {"G", "O"}, [](Rig& r) { EXPECT_EQ(r.eng().DevicePortOff, -1); }},
      {"GPS-Plot does nothing", None, {"G", "P"}, [](Rig& r) { EXPECT_EQ(r.eng().DevicePortOff, 0); }},
      {"GPS MODES-Both", [](Rig& r) { r.eng().NmeaSentence = 7; }, {"G", "M", "B"},
       [](Rig& r) { EXPECT_EQ(r.eng().NmeaSentence, 0); }},
      {"GPS MODES-GGA", None, {"G", "M", "G"}, [](Rig& r) { EXPECT_EQ(r.eng().NmeaSentence, 7); }},
      {"GPS MODES-RMC", None, {"G", "M", "R"}, [](Rig& r) { EXPECT_EQ(r.eng().NmeaSentence, -7); }},
      {"GPS MODES-Klynas", None, {"G", "M", "K"}, [](Rig& r) { EXPECT_EQ(r.eng().KlynasMode, -1); }},
      {"GPS MODES-HSP", [](Rig& r) { r.eng().DevicePortOff = -1; }, {"G", "M", "H"},
       [](Rig& r) {
         // HSP changes four fields at once: its own mode, the GPS mode, a transmit period of 180
         // and the device port, which is switched on again if it was off.
         EXPECT_EQ(r.eng().HspMode, -1);
         EXPECT_EQ(r.eng().GpsMode, -1);
         EXPECT_EQ(r.eng().DeviceXmtPeriod, 180);
         EXPECT_EQ(r.eng().DevicePortOff, 0);
       }},
      {"GPS MODES-HSP off", [](Rig& r) { r.eng().HspMode = r.eng().GpsMode = -1; }, {"G", "M", "H"},
       [](Rig& r) {
         // Off clears both modes.
         EXPECT_EQ(r.eng().HspMode, 0);
         EXPECT_EQ(r.eng().GpsMode, 0);
       }},
      {"GPS MODES-ESP", None, {"G", "M", "E"},
       [](Rig& r) {
         // ESP shares HspMode with HSP and is told apart by -2.
         EXPECT_EQ(r.eng().HspMode, -2);
         EXPECT_EQ(r.eng().GpsMode, -1);
       }},
      {"GPS MODES-SPM on", None, {"G", "M", "S"},
       [](Rig& r) {
         // SPM sets the GPS mode and the period of 180 as HSP does. My$, further down, uses the
         // same GpsMode field with 99.
         EXPECT_EQ(r.eng().GpsMode, -1);
         EXPECT_EQ(r.eng().DeviceXmtPeriod, 180);
       }},
      {"GPS MODES-SPM off", [](Rig& r) { r.eng().GpsMode = -1; }, {"G", "M", "S"},
       [](Rig& r) { EXPECT_EQ(r.eng().GpsMode, 0); }},
      {"GPS MODES-My$", None, {"G", "M", "M"}, [](Rig& r) { EXPECT_EQ(r.eng().GpsMode, 99); }},
      {"GPS MODES-My$ off", [](Rig& r) { r.eng().GpsMode = 99; }, {"G", "M", "M"},
       [](Rig& r) { EXPECT_EQ(r.eng().GpsMode, 0); }},
      {"MODES-Autospace", [](Rig& r) { r.eng().SpaceMode = r.eng().OwnDigipeated = -1; }, {"M", "A"},
       [](Rig& r) {
         // Like the space mode, the automatic mode clears OwnDigipeated when it goes on.
         EXPECT_EQ(r.eng().AutoSpace, -1);
         EXPECT_EQ(r.eng().OwnDigipeated, 0);
       }},
      {"MODES-Autospace off", [](Rig& r) { r.eng().AutoSpace = -1; }, {"M", "A"},
       [](Rig& r) { EXPECT_EQ(r.eng().AutoSpace, 0); }},
      {"MODES-altNet", None, {"M", "N", "qxt999\r"}, [](Rig& r) { EXPECT_EQ(r.eng().AltNetTo, "QXT999"); }, 1},
      {"MODES-altNet none", [](Rig& r) { r.eng().AltNetTo = "QXT999"; }, {"M", "N", "n\r"},
       [](Rig& r) { EXPECT_EQ(r.eng().AltNetTo, ""); }, 1},
      {"MODES-Special", [](Rig& r) { r.eng().OtherFilter = 0; }, {"M", "S"},
       [](Rig& r) {
         // Special also switches the filter for others on, which is why the setup clears it first.
         EXPECT_EQ(r.eng().SpecialMode, -1);
         EXPECT_EQ(r.eng().OtherFilter, -1);
       },
       1},
      {"MODES-ZipLan", None, {"M", "Z"}, [](Rig& r) { EXPECT_EQ(r.eng().ZipLan, -1); }},
      {"MODES-ZipLan off", [](Rig& r) { r.eng().ZipLan = 1; }, {"M", "Z"}, [](Rig& r) { EXPECT_EQ(r.eng().ZipLan, 0); }},
      {"MODES-OutNEWgga", [](Rig& r) { r.eng().GgaOut = -1; }, {"M", "O"},
       [](Rig& r) { EXPECT_EQ(r.eng().GgaOutAll, -1); }},
      {"MODES-OutNEWgga without GGA out", None, {"M", "O"}, [](Rig& r) { EXPECT_EQ(r.eng().GgaOutAll, 0); }},
      {"MODES-Master", [](Rig& r) { r.eng().ZipLan = -1; }, {"M", "M"},
       [](Rig& r) {
         // Master and ZipLan exclude each other here: setting the relay trigger turns ZipLan off.
         EXPECT_EQ(r.eng().RelayTrigger, ",ZDIGI");
         EXPECT_EQ(r.eng().ZipLan, 0);
       }},
      {"MODES-Master off", [](Rig& r) { r.eng().RelayTrigger = ",ZDIGI"; }, {"M", "M"},
       [](Rig& r) { EXPECT_EQ(r.eng().RelayTrigger, ""); }},
      {"MODES-WayPTS", None, {"M", "W"}, [](Rig& r) { EXPECT_EQ(r.eng().WaypointsOn, 0); }},
      {"OTHER-AGL", None, {"O", "A", "1200\r"}, [](Rig& r) { EXPECT_EQ(r.eng().GroundLevel, 1200); }},
      {"OTHER-Beeps", None, {"O", "B"}, [](Rig& r) { EXPECT_EQ(r.eng().BeepsOff, -1); }},
      {"OTHER-DST", None, {"O", "D"}, [](Rig& r) { EXPECT_EQ(r.eng().DstOn, -1); }},
      {"OTHER-Game",
       [](Rig& r) {
         // Left over from an earlier game; starting a new one must bring both move counts back to
         // 0.
         r.con().GameOwnMove = 4;
         r.con().GameOtherMove = 5;
       },
       {"O", "G"},
       [](Rig& r) {
         EXPECT_EQ(r.eng().ports.GameMode, -1);
         EXPECT_EQ(r.con().GameOwnMove + r.con().GameOtherMove, 0);
       }},
      {"OTHER-Lock", None, {"O", "L"}, [](Rig& r) { EXPECT_EQ(r.eng().MapLock, -1); }},
      {"OTHER-MidniteSav", None, {"O", "M"}, [](Rig& r) { EXPECT_EQ(r.eng().MidnightSave, -1); }},
      {"OTHER-Redraw", None, {"O", "R", "90\r"},
       [](Rig& r) {
         // Switching on asks for the period as well. The next item gives no number, since
         // switching off asks nothing.
         EXPECT_EQ(r.eng().RedrawOn, -1);
         EXPECT_EQ(r.eng().RedrawPeriod, 90);
       }},
      {"OTHER-Redraw off asks nothing", [](Rig& r) { r.eng().RedrawOn = -1; }, {"O", "R"},
       [](Rig& r) { EXPECT_EQ(r.eng().RedrawOn, 0); }},
      {"OTHER-SSavr", None, {"O", "S"}, [](Rig& r) { EXPECT_EQ(r.eng().ScreenSaverOn, -1); }},
      {"OTHER-Vcnty", None, {"O", "V"}, [](Rig& r) { EXPECT_EQ(r.eng().VicinityOff, -1); }},
      {"OTHER-Zone", None, {"O", "Z", "-6\r"}, [](Rig& r) { EXPECT_EQ(r.eng().TimeZone, -6); }},
      {"OTHER-Zone outside the hours a file keeps is asked again", None, {"O", "Z", "30\r", "3\r"},
       [](Rig& r) { EXPECT_EQ(r.eng().TimeZone, 3); }},
      {"OTHER-E is QXTOdos's nothing", None, {"O", "E"}, [](Rig& r) { EXPECT_EQ(r.eng().ScreenMode, 9); }},
      {"SAVE asks the dispatcher to write the file", None, {"S", "\r"},
       [](Rig& r) { EXPECT_NE(Config(r).find("N0CALL-9"), std::string::npos); }},
      {"TNC asks the command file and initialises", None, {"T", "\r"},
       [](Rig& r) { EXPECT_NE(r.tnc->log.find("MYCALL N0CALL-9"), std::string::npos); }, 1},
  };
}

// The function given here is run for the items in addition to their own checks, so it may test
// only what holds after every one of them.
TEST(SetupMenu, EveryItemChangesWhatItNames) {
  RunMenuItems(kAltS, Items(), [](Rig& r) {
    EXPECT_EQ(basic::Trim(PromptRow(r)), "") << "the prompt row cleared";
    // The status line stands two rows above the prompt row, in row 41 when there are 43.
    const int statusRow = static_cast<int>(r.eng().TextRows) - 2;
    EXPECT_NE(r.screen().TextRow(statusRow).find("| TNC "), std::string::npos) << "the status line drawn";
  });
}

TEST(SetupMenu, ScreenModeOfQxtomax) {
  // The rig made with true has the screen mode item; with the default rig the same keys leave mode
  // 9, as the list above shows.
  Rig r(true);
  r.Press(kAltS, {"O", "E", "8"});
  EXPECT_EQ(r.eng().ScreenMode, 8);
  // The ratio of the two screen heights, 200 / 350, which keeps the map's shape on the lower
  // screen.
  EXPECT_FLOAT_EQ(r.eng().MapYFactor, 0.5714286f);
  EXPECT_EQ(r.pf().screen.Height(), 200);
  EXPECT_EQ(r.eng().TextRows, 25);
  r.Press(kAltS, {"O", "E", "\r"});  // Enter keeps the mode
  EXPECT_EQ(r.eng().ScreenMode, 8);
  // Going back must restore the number of rows and the height together, since the prompt and
  // status rows are placed from TextRows.
  r.Press(kAltS, {"O", "E", "9"});
  EXPECT_EQ(r.eng().ScreenMode, 9);
  EXPECT_EQ(r.eng().TextRows, 43);
  EXPECT_EQ(r.pf().screen.Height(), 350);
  // A mode the adapter does not have: the screen stays as it is.
  Rig mono(true, true, pc::Adapter::Mono);
  // The mode is read, not assumed, because another adapter may start in another one.
  const auto modeBefore = mono.eng().ScreenMode;
  mono.Press(kAltS, {"O", "E", "8"});
  EXPECT_EQ(mono.eng().ScreenMode, modeBefore);
}

TEST(MeteorScatter, HeadingPowerAndSector) {
  struct Heading {
    float degrees;
    char c;
  } headings[] = {{0, '0'}, {45, '4'}, {90, '9'}, {100, 'A'}, {180, 'I'}, {350, 'Z'}, {360, '0'}, {-10, 'Z'}, {740, '2'}};
  for (const auto& h : headings) EXPECT_EQ(qxto::ScatterHeadingChar(h.degrees), h.c) << h.degrees;
  struct Power {
    float watts;
    char c;
  } powers[] = {{1, '1'}, {0, '1'}, {-50, '1'}, {400, '2'}, {2500, '5'}, {1e6f, '9'}};
  // The result stays between 1 and 9: zero and negative watts give 1, a million gives 9. The two
  // middle rows fit a tenth of the square root, 20 / 10 for 400 and 50 / 10 for 2500.
  for (const auto& p : powers) EXPECT_EQ(qxto::ScatterPowerChar(p.watts), p.c) << p.watts;
  struct Sector {
    const char* position;
    int sector;
  } sectors[] = {{"3859.00N/07629.00W", 2}, {"3500.00N/10000.00W", 3}, {"4500.00N/12000.00W", 4},
                 {"3900.00N/09500.00W", 1}, {"3800.00N/09500.00W", 2}};
  // The line is built so that the position starts in column 19, as in a station row. The last two
  // rows share a longitude and differ by one degree of latitude, which alone moves the proposal
  // from 1 to 2.
  for (const auto& s : sectors)
    EXPECT_EQ(qxto::ProposedScatterSector(basic::Fixed("N0CALL-9  @251200z" + std::string(s.position) + "-", 80)),
              s.sector)
        << s.position;
}

// The keys answer heading, power, text, duty cycle and sector in that order. The duty cycle is
// answered twice, because 150 is refused and asked again.
TEST(MeteorScatter, TheOwnStatusThePathAndTheSector) {
  Rig r;
  auto& e = r.eng();
  // The demo station at 38 54 N 094 36 W: sector 2 proposed, 3 chosen.
  r.Press(kAltS, {"F", "M", "180\r", "2500\r", "Meteor test\r", "150\r", "20\r", "3\r"});
  EXPECT_EQ(e.MeteorScatter, -1);
  EXPECT_EQ(e.DigiPathLimit, 4);
  // Ten columns of name and seven of stamp; the text begins in column 26.
  EXPECT_EQ(e.StatusList[0].substr(0, 17), "N0CALL-9  " + e.LocalStampField);
  EXPECT_EQ(e.StatusList[0].substr(25, 14), "Meteor test^I5") << "the text as typed, heading I, power 5";
  EXPECT_EQ(e.ScatterDutyCycle, 20) << "150 per cent is refused";
  EXPECT_EQ(e.ScatterSector, 3);
  // The stored path and the one given to the TNC are both emptied, so neither can bring
  // digipeaters back.
  EXPECT_EQ(e.UnprotoPath, "");
  EXPECT_EQ(e.TncDigiPath, "") << "the TNC programmed with no path";
  EXPECT_NE(r.tnc->log.find("FULL ON"), std::string::npos) << "the TNC initialised for the scatter mode";
}

// The interval is half the stored rate, 600 giving 300, and a rate below 10 is raised first, so 4
// is stored as 10 and gives 5. The least refresh depends on the device: 5 for a weather station or
// a GPS, 1 for a DF unit. With none of them a negative refresh becomes 0.
TEST(RatesPrompt, TheStoredRateGivesTheBeaconInterval) {
  struct Row {
    const char* refresh;
    const char* rate;
    float wx, df, gps, gpsMode;
    float refreshWant, rateWant, intervalWant;
  } rows[] = {
      {"20\r", "4\r", 0, 0, 0, 0, 20, 10, 5},     // a burst of beacons no more
      {"20\r", "600\r", 0, 0, 0, 0, 20, 600, 300},
      {"0\r", "60\r", 0, -1, 0, 0, 1, 60, 30},    // a DF unit: once a second at most
      {"2\r", "60\r", -1, 0, 0, 0, 5, 60, 30},    // a weather station: five seconds
      {"2\r", "60\r", 0, 0, -1, 0, 5, 60, 30},    // a GPS on the port
      {"-5\r", "60\r", 0, 0, 0, 0, 0, 60, 30},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.refresh + std::string(" ") + row.rate);
    Rig r;
    auto& e = r.eng();
    // The device flags are set before the keys, because the limits are applied as the answers are
    // taken.
    e.WxStation = row.wx;
    e.DfUnit = row.df;
    e.GpsOnPort = row.gps;
    r.Press(kAltS, {"R", row.refresh, row.rate});
    EXPECT_EQ(e.DeviceRefreshPeriod, row.refreshWant);
    EXPECT_EQ(e.DeviceXmtPeriod, row.rateWant);
    EXPECT_EQ(e.PosInterval, row.intervalWant);
    // The next position is due at once, so a new rate does not wait for the old interval to run
    // out. The half second allows for the clock moving during the test.
    EXPECT_NEAR(e.NextPosTime, r.pf().clock->Timer(), 0.5);
  }
  // A GPS in SPM mode: only the transmit rate is asked.
  Rig r;
  // One answer is queued; the refresh period keeps its 30.
  r.eng().GpsMode = -1;
  r.Press(kAltS, {"R", "120\r"});
  EXPECT_EQ(r.eng().DeviceXmtPeriod, 120);
  EXPECT_EQ(r.eng().DeviceRefreshPeriod, 30);
}

// A leading slash and surrounding blanks are dropped and letters raised to capitals before the
// answer is judged. Four letters, a dot, a bare slash and a lone N are asked again, while NN is
// accepted.
TEST(CfigExtension, OneToThreeLettersOrDigits) {
  struct Row {
    std::vector<std::string> typed;
    const char* file;
  } rows[] = {
      {{"\r"}, "\\CFIG860.QXT"},
      {{"/gps\r"}, "\\CFIG860.GPS"},
      {{"  wx \r"}, "\\CFIG860.WX"},  // no blank after it
      {{"HF1\r"}, "\\CFIG860.HF1"},
      {{"WXYZ\r", "mob\r"}, "\\CFIG860.MOB"},
      {{"a.b\r", "..\r", "/\r", "9\r"}, "\\CFIG860.9"},
      {{"n\r", "/N\r", "NN\r"}, "\\CFIG860.NN"},  // "/N" on the command line skips the restore
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    Rig r;
    for (const auto& t : row.typed) r.pf().input.PushText(t);
    // The name passed in is the default, which a bare Enter keeps; otherwise the answer replaces
    // its extension.
    std::string name = "\\CFIG860.QXT";
    qxto::AskCfigExtension(*r.prog, name);
    EXPECT_EQ(name, row.file);
    EXPECT_FALSE(r.pf().input.KeyWaiting());
  }
}

TEST(NmeaLog, OpensOnlyWhenTheFileDoesAndAppendsWithinTheMinute) {
  Rig r;
  auto& e = r.eng();
  // The name is made from the stamp's hour and minute, with the day as the extension: 251200 gives
  // NMEA1200.25. Minutes are the finest part, so opening twice within one minute meets the same
  // file.
  const std::string name = "logs\\NMEA" + e.LocalStampField.substr(2, 4) + "." + e.LocalStampField.substr(0, 2);
  r.Press(kAltS, {"G", "M", "N"});
  ASSERT_EQ(e.NmeaLogOpen, -1);
  EXPECT_EQ(r.con().NmeaLogName, name);
  EXPECT_EQ(r.Text(1, 12, 19), "OPENING NMEA FILE: ");
  // The log is written through file number 4, which is open only between the two presses of the
  // item.
  r.pf().dos->Print(4, "first\r\n");
  r.Press(kAltS, {"G", "M", "N"});
  EXPECT_EQ(e.NmeaLogOpen, 0);
  EXPECT_EQ(r.Text(1, 12, 13), "CLOSING FILE ");
  // Opened again in the same minute: what the log held stays.
  r.Press(kAltS, {"G", "M", "N"});
  r.pf().dos->Print(4, "second\r\n");
  r.Press(kAltS, {"G", "M", "N"});
  const auto host = r.pf().dos->HostPath(name);
  // Had the second opening started the file afresh, only "second" would be left.
  EXPECT_EQ(testsupport::ReadHostFile(host), "first\r\nsecond\r\n");

  // No LOGS directory: the error shows and the log is not marked open.
  std::filesystem::remove_all(r.hp.ProgramPath("LOGS"));
  // With the directory gone the open itself fails. The flag has to stay 0, or later writes would
  // go to a file number that is not open.
  r.Press(kAltS, {"G", "M", "N"});
  EXPECT_EQ(e.NmeaLogOpen, 0);
  EXPECT_EQ(r.Text(1, 12, 21), "NMEA LOG NOT OPENED: ");
}

// Degrees become degrees and minutes, 39.1 giving 3906.00 and 94.55 giving 09433.00. A name is cut
// to its last six characters, W0ABC-12 becoming ABC-12, while the shorter N0XYZ goes whole.
TEST(Waypoints, EveryStationNotKilledGoesToTheGps) {
  Rig r;
  auto& gps = DevicePort(r);
  r.eng().GpsOnPort = -1;
  r.AddStation("W0ABC-12", 39.1, 94.55);
  // Both marks for a killed entry are tried, "-" here and "_" on the object below; neither may
  // reach the GPS.
  r.AddStation("K0KILD", 39.2, 94.4, "/-", ' ', '-');
  r.AddStation("OBJECT1", 38.95, 94.7, "/-", ' ', '_');
  r.AddStation("N0XYZ", 38.5, 95.25);
  r.Press(kAltS, {"G", "W"});
  EXPECT_NE(gps.written.find("$GPWPL,3906.00,N,09433.00,W,ABC-12*"), std::string::npos) << gps.written;
  EXPECT_NE(gps.written.find("$GPWPL,3830.00,N,09515.00,W,N0XYZ*"), std::string::npos);
  EXPECT_EQ(gps.written.find("K0KILD"), std::string::npos);
  EXPECT_EQ(gps.written.find("OBJECT1"), std::string::npos);
  EXPECT_NE(PromptRow(r).find("Pwr Off-On cycle"), std::string::npos);
  // Without a GPS on the port nothing goes out.
  gps.written.clear();
  // The stations are still there, so the flag alone accounts for the silence.
  r.eng().GpsOnPort = 0;
  r.Press(kAltS, {"G", "W"});
  EXPECT_EQ(gps.written, "");
}

}  // namespace
}  // namespace consoletest
