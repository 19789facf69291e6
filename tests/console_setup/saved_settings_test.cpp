// What the menus change and the configuration file keeps is written by
// SETUP-SAVE and back after a restart; what the file does not keep lasts
// only for the run.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "console/controls.h"
#include "tests/console_setup/setup_rig.h"

namespace consoletest {
namespace {

// A setting with the way to read it. Every value is turned into text, so numbers and strings are
// compared alike before the changes, after them and after the restart.
struct Kept {
  const char* name;
  std::function<std::string(Rig&)> value;
};

// The stream's default format writes a whole number without decimals, -6 as "-6", and keeps six
// significant digits.
std::string N(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The settings expected to survive a restart; one newly added to the file belongs here together
// with a key sequence below that changes it. The own line leaves out columns 10 to 18, which hold
// the time stamp, and the own status starts at its text in column 26, since stamps move with the
// clock.
std::vector<Kept> KeptSettings() {
  // The pointer to the field is captured by value, so the readers stay valid after this function
  // returns.
  auto num = [](float qxto::Engine::*field) { return [field](Rig& r) { return N(r.eng().*field); }; };
  return {
      {"own line", [](Rig& r) { return r.Row(0).substr(0, 9) + r.Row(0).substr(18); }},
      {"own status", [](Rig& r) { return r.eng().StatusList[0].substr(25); }},
      {"TncModel", num(&qxto::Engine::TncModel)},
      {"DualBandTnc", num(&qxto::Engine::DualBandTnc)},
      {"TncBaud", num(&qxto::Engine::TncBaud)},
      {"HfBand", num(&qxto::Engine::HfBand)},
      {"GpsMode", num(&qxto::Engine::GpsMode)},
      {"HspMode", num(&qxto::Engine::HspMode)},
      {"DfSpecial", num(&qxto::Engine::DfSpecial)},
      {"KlynasMode", num(&qxto::Engine::KlynasMode)},
      {"AutoSpace", num(&qxto::Engine::AutoSpace)},
      {"SpaceMode", num(&qxto::Engine::SpaceMode)},
      {"DeviceRefreshPeriod", num(&qxto::Engine::DeviceRefreshPeriod)},
      {"DeviceXmtPeriod", num(&qxto::Engine::DeviceXmtPeriod)},
      {"DgpsOn", num(&qxto::Engine::DgpsOn)},
      {"TimeZone", num(&qxto::Engine::TimeZone)},
      {"PcClockZulu", num(&qxto::Engine::PcClockZulu)},
      {"OtherFilter", num(&qxto::Engine::OtherFilter)},
      {"BeepsOff", num(&qxto::Engine::BeepsOff)},
      {"ScreenSaverOn", num(&qxto::Engine::ScreenSaverOn)},
      {"CwWpm", num(&qxto::Engine::CwWpm)},
      {"LogOn", num(&qxto::Engine::LogOn)},
      {"PositionFormat", num(&qxto::Engine::PositionFormat)},
      {"RedrawPeriod", num(&qxto::Engine::RedrawPeriod)},
      {"MagVar", num(&qxto::Engine::MagVar)},
      {"GroundLevel", num(&qxto::Engine::GroundLevel)},
      {"MetricOn", num(&qxto::Engine::MetricOn)},
      {"AltNetTo", [](Rig& r) { return r.eng().AltNetTo; }},
      {"MapLock", num(&qxto::Engine::MapLock)},
      {"RedrawOn", num(&qxto::Engine::RedrawOn)},
      {"ZipLan", num(&qxto::Engine::ZipLan)},
      {"DrOn", num(&qxto::Engine::DrOn)},
      {"JunkFilter", num(&qxto::Engine::JunkFilter)},
      {"TwoPort", num(&qxto::Engine::TwoPort)},
      {"GateFilter", num(&qxto::Engine::GateFilter)},
      {"NmeaSentence", num(&qxto::Engine::NmeaSentence)},
      {"PrintMask", num(&qxto::Engine::PrintMask)},
      {"SpecialMode", num(&qxto::Engine::SpecialMode)},
      {"DigiPathLimit", num(&qxto::Engine::DigiPathLimit)},
      {"LabelColor", num(&qxto::Engine::LabelColor)},
      {"DstOn", num(&qxto::Engine::DstOn)},
      {"RelayTrigger", [](Rig& r) { return r.eng().RelayTrigger; }},
      {"VicinityOff", num(&qxto::Engine::VicinityOff)},
  };
}

// Reads the kept settings three times: at the start, after the menus and after the restart. The
// order of the menu calls matters, because some items also change the setting of another:
// MODES-Master turns ZipLan off, so ZipLan is switched on after it.
TEST(SavedSettings, WhatTheFileKeepsComesBackAfterARestart) {
  Rig r;
  std::vector<std::string> before;
  for (const auto& k : KeptSettings()) before.push_back(k.value(r));

  // The own station, its status and the TNC through the set-up and entries.
  PressAll(r, kAltS, {"C", "k0set\r", "S", "\r", "4800\r", "\r", "K", "A", "Z", "-6\r", "Y"});
  // Position and status are entered through the input menu; the Enters between the longitude and
  // the final Y keep what is offered.
  PressAll(r, "I", {"M", "P", "3901.50N\r", "09430.25W\r", "\r", "\r", "\r", "\r", "\r", "Y"});
  PressAll(r, "I", {"M", "S", "Saved and restored\r"});
  // SETUP.
  for (const auto& keys : std::vector<std::vector<std::string>>{
           {"D", "D"},              {"D", "M", "-8\r"},       {"F", "C"},
           {"F", "S"},              {"G", "D"},               {"G", "M", "K"},
           {"G", "M", "R"},         {"G", "M", "H"},          {"M", "A"},
           {"M", "N", "qxt999\r"},  {"M", "S"},               {"M", "M"},
           {"O", "A", "1200\r"},    {"O", "B"},               {"O", "S"},
           {"O", "R", "90\r"},      {"O", "V"},               {"O", "L"},
           {"R", "45\r", "300\r"},
       })
    PressAll(r, kAltS, keys);
  // CONTROLS, FILTERS, BANDS, CW, PRINT and FEATURES.
  for (const auto& keys : std::vector<std::vector<std::string>>{
           {"L"}, {"M"}, {"D"}, {"F", "O"}, {"F", "J"}, {"F", "H"}, {"F", "L", "30\r"},
           {"B", "2"}, {"B", "H"}, {"C", "S", "25\r"}})
    PressAll(r, "C", keys);
  // Gives the printer mask 23, looked for in the file below.
  PressAll(r, "F", {"P", "A"});
  // FeaturesMenu is called directly, so its two answers must be waiting before the call.
  r.pf().input.PushKey("L");
  r.pf().input.PushKey("3");
  int option = 0;
  qxto::FeaturesMenu(*r.prog, option);
  PressAll(r, kAltS, {"M", "Z"});  // last: a ZipLan leaves the TNC alone
  // Settings of the run only.
  for (const auto& keys : std::vector<std::vector<std::string>>{
           {"F", "G"}, {"M", "W"}, {"O", "M"}, {"O", "G"}, {"G", "T"}, {"G", "O"}, {"G", "M", "N"}})
    PressAll(r, kAltS, keys);
  // These three are set directly. The meteor scatter item in FORMATS would also replace the own
  // status and DigiPathLimit, which are both among the kept settings.
  r.eng().MeteorScatter = -1;
  r.eng().ScatterSector = 3;
  r.eng().ScatterDutyCycle = 20;

  std::vector<std::string> changed;
  // The list is made once and serves both loops, so index i means the same setting in before,
  // changed and kept.
  const auto kept = KeptSettings();
  for (size_t i = 0; i < kept.size(); ++i) {
    changed.push_back(kept[i].value(r));
    // A setting that still had its starting value would pass the check after the restart even if
    // the file never held it, so each one must differ first.
    EXPECT_NE(changed[i], before[i]) << kept[i].name << ": the menus changed it";
  }

  // Enter takes the file name offered. The save comes after the settings of the run only, so the
  // file is written while those are changed too.
  PressAll(r, kAltS, {"S", "\r"});
  const std::string file = Config(r);
  // The call is filled to nine columns, as it is in MYCALL after the restart.
  EXPECT_EQ(file.substr(0, 9), "K0SET    ");
  EXPECT_NE(file.find("zSaved and restored\r\n"), std::string::npos) << "line 2: the own status";
  EXPECT_NE(file.find("\r\n-6,-1,0\r\n"), std::string::npos) << "line 20: zone, PC clock, other filter";
  // -7 comes from GPS MODES-RMC and 23 from the printer's A.
  EXPECT_NE(file.find("\r\n-7,23\r\n"), std::string::npos) << "line 31: RMC only, the printer categories";

  // From here the values can come only from the file or from the program's own defaults.
  Restart(r);
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].value(r), changed[i]) << kept[i].name;
  auto& e = r.eng();
  EXPECT_EQ(e.MYCALL, "K0SET    ");
  // What the file does not keep starts over.
  EXPECT_EQ(e.GridFormat, 0);
  // Way points are on from the start, so -1 is the default here and the W pressed above had turned
  // them off; for the others the default is 0.
  EXPECT_EQ(e.WaypointsOn, -1);
  EXPECT_EQ(e.MidnightSave, 0);
  EXPECT_EQ(e.ports.GameMode, 0);
  EXPECT_EQ(e.TimeSyncPending, 0);
  EXPECT_EQ(e.DevicePortOff, 0);
  EXPECT_EQ(e.NmeaLogOpen, 0);
  EXPECT_EQ(e.MeteorScatter, 0);
  EXPECT_EQ(e.ScatterSector, 0);
  EXPECT_EQ(e.ScatterDutyCycle, 0);
}

TEST(SavedSettings, AnotherExtensionIsAFileOfItsOwn) {
  Rig r;
  // Turning the beeps off gives the new file a value that differs from the default, so reading it
  // back can be told from a plain start.
  PressAll(r, kAltS, {"O", "B"});
  PressAll(r, kAltS, {"S", "/hf\r"});
  // The slash is dropped and the letters are raised to capitals.
  EXPECT_EQ(r.eng().CfgFileName, "\\CFIG860.HF");
  const std::string hf = testsupport::ReadHostFile(r.hp.RootPath("CFIG860.HF"));
  // Stops here if nothing was written, as the searches below would then say little.
  ASSERT_FALSE(hf.empty());
  EXPECT_NE(hf.find("\r\n-1,0\r\n"), std::string::npos) << "line 21: quiet";
  // Started with /HF it is the one read.
  r.pf().trap.Install(nullptr);
  // The files are closed while the old Program still exists. The new one is built on the same
  // platform before the assignment destroys the old, so both exist for a moment.
  r.pf().dos->CloseAll();
  r.prog = std::make_unique<qxto::Program>(*r.hp.pf, qxto::StandardEdition());
  qxto::Startup(*r.prog, "/HF");
  // Both must hold: the beeps show that the file was read, the name that a later save goes back to
  // the same file.
  EXPECT_EQ(r.eng().BeepsOff, -1);
  EXPECT_EQ(r.eng().CfgFileName, "\\CFIG860.HF");
}

}  // namespace
}  // namespace consoletest
