/*
 * Checks that the configuration file keeps the settings through SaveConfig and LoadConfig, and
 * that short, damaged or missing files end in defaults, bounded values or a stopped start. The
 * fixture holds one program on a temporary drive; Reread copies its file to a second, fresh
 * program and loads it there. A save needs the error trap clear and an Enter queued beforehand for
 * the question about the map list extension. The last tests cover the shipped demo station, the
 * script that sets its zone, and the vector font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/config.h"
#include "tests/engine_core/harness.h"

namespace {

using coretest::Harness;

// Every setting of the file with the accessor to set and compare it.
#define CFG_NUMBERS(X)                                                                                     \
  X(TncModel) X(DualBandTnc) X(TncPortOn) X(TncBaud) X(MapCenterLat) X(MapCenterLon) X(MapRange)            \
  X(MaxBeaconInterval) X(HfBand) X(GpsOnPort) X(GpsMode) X(HspMode) X(DeviceBaud) X(WxStation)              \
  X(RainGaugeFactor) X(WxLogOn) X(DfUnit) X(DfSpecial) X(KlynasMode) X(GgaOut) X(AutoSpace) X(SpaceMode)    \
  X(DeviceRefreshPeriod) X(DeviceXmtPeriod) X(DgpsOn) X(Line18Reserved) X(TimeZone) X(PcClockZulu)          \
  X(OtherFilter) X(BeepsOff) X(ScreenSaverOn) X(Line22Reserved) X(CwWpm) X(LogOn) X(FreqOn)                  \
  X(PositionFormat) X(RedrawPeriod) X(MagVar) X(GroundLevel) X(WxAlarmHighTemp) X(WxAlarmLowTemp)           \
  X(WxAlarmRain) X(WxAlarmWind) X(MetricOn) X(WxAlarmRange) X(RowsSetting) X(MapLock) X(RedrawOn)           \
  X(LabelStyle) X(JustWxAlways) X(ZipLan) X(NetworkPeriod) X(GgaOutAll) X(DrOn) X(JunkFilter) X(TwoPort)    \
  X(GateFilter) X(NmeaSentence) X(PrintMask) X(SpecialMode) X(ModemOn) X(DigiPathLimit) X(CapGridMode)      \
  X(LabelColor) X(MapForeColor) X(MapBackColor) X(NoStartMap) X(DstOn) X(VicinityOff)
// The two lists drive both the filling and the comparing, so a setting added here is tested in
// both steps. The map list extension, the saved views and the own station's lines are in neither
// list and are handled by hand.
#define CFG_TEXTS(X)                                                                                       \
  X(TncPortName) X(TncKind) X(HfAlias) X(UnprotoPath) X(Line10Reserved) X(DevicePortName) X(VhfAlias)       \
  X(AltNetTo) X(NetworkPath) X(NetworkMode) X(NameAddress) X(BltnGroups) X(MsgGroups) X(SpaceStations)      \
  X(Line38Reserved) X(RelayTrigger)

void FillDistinct(qxto::Engine& e) {
  float v = 1;
// The running value gives neighbouring items different numbers (2.25, 3.5, 4.75), so two items
// swapped in the file show up. Quarter steps are exact in binary.
#define SET_N(name) e.name = (v += 1.25f);
  CFG_NUMBERS(SET_N)
#undef SET_N
  e.MapCenterLat = 39.7392f;
  e.MapCenterLon = 104.9903f;
  // The values from here on replace running ones that LoadConfig would not take as they are.
  // TimeZone, the 27th name, would be 1 + 27 * 1.25 = 34.75, above the limit of 24; colours end at
  // 15, and rows must be 25 or 43.
  e.TimeZone = -7;
  e.RowsSetting = 43;
  e.PrintMask = 37;
  e.LabelColor = 3;
  e.MapForeColor = 14;
  e.MapBackColor = 1;
  e.CwWpm = 18;
  e.TncBaud = 9600;
  e.DeviceBaud = 4800;
  e.MaxBeaconInterval = 1234.5f;
  int i = 0;
#define SET_T(name) e.name = std::string(#name) + " text " + std::to_string(++i);
  CFG_TEXTS(SET_T)
#undef SET_T
  e.UnprotoPath = " VIA WIDE1-1,WIDE2-1";
  e.MsgGroups = "ALL, CQ, QST, DOS, WX";
  e.MapListExt = "USA";
  for (int n = 3; n <= 9; n += 2) {
    e.SavedViewLat[static_cast<size_t>(n)] = 30.5f + n;
    e.SavedViewLon[static_cast<size_t>(n)] = 90.25f + n;
    e.SavedViewRange[static_cast<size_t>(n)] = static_cast<float>(16 << n);
  }
  e.StationLine[0] = basic::Fixed("N0CALL-9  @251200z3944.35N/10459.42W-Home", 80);
  e.StatusList[0] = basic::Fixed("N0CALL-9  251200 >251200ztesting the status line", 80);
}

struct ConfigTest : ::testing::Test {
  ConfigTest() {
    h.Prepare();
    h.InstallTrap();
    h.eng().CfgFileName = "\\CFIG860.QXT";
  }
  // A second program on the same drive reading the file back.
  std::unique_ptr<Harness> Reread(bool large = false) {
    // The new harness has its own drive and engine, so the settings compared can come only from
    // the file's text, not from what the saving program still holds.
    auto r = std::make_unique<Harness>(pc::Adapter::Ega, large);
    r->Prepare();
    r->InstallTrap();
    r->eng().CfgFileName = "\\CFIG860.QXT";
    testsupport::WriteHostFile(r->hp.RootPath("CFIG860.QXT"), File());
    qxto::LoadConfig(*r->prog);
    return r;
  }
  std::string File() { return testsupport::ReadHostFile(h.hp.RootPath("CFIG860.QXT")); }
  Harness h;
};

TEST_F(ConfigTest, SavedFileRestoresEveryItemAndView) {
  for (bool large : {false, true}) {
    Harness w(pc::Adapter::Ega, large);
    w.Prepare();
    w.InstallTrap();
    w.eng().CfgFileName = "\\CFIG860.QXT";
    FillDistinct(w.eng());
    w.prog->max.AliasesOn = -1;
    // SaveConfig writes nothing while an error is left in the trap.
    w.pf().trap.LastError = 0;
    w.pf().input.PushText("\r");  // the extension kept
    qxto::SaveConfig(*w.prog);
    const std::string text = testsupport::ReadHostFile(w.hp.RootPath("CFIG860.QXT"));
    ASSERT_FALSE(text.empty());
    testsupport::WriteHostFile(h.hp.RootPath("CFIG860.QXT"), text);
    auto r = Reread(large);
    const auto& a = w.eng();
    const auto& b = r->eng();
    EXPECT_EQ(r->pf().trap.LastError, 0);
// The comparison is exact, without a tolerance, because the numbers are written with enough digits
// to read back as the same Single. The name in the message tells which setting differs.
#define CMP(name) EXPECT_EQ(a.name, b.name) << #name;
    CFG_NUMBERS(CMP)
    CFG_TEXTS(CMP)
#undef CMP
    EXPECT_EQ(b.MapListExt, "USA");
    EXPECT_EQ(b.StatusList[0], a.StatusList[0]);
    // Characters 10 to 17, the report type and time stamp, are left out: LoadConfig puts the
    // current UTC time there.
    EXPECT_EQ(b.StationLine[0].substr(0, 10), a.StationLine[0].substr(0, 10));
    EXPECT_EQ(b.StationLine[0].substr(18), a.StationLine[0].substr(18));
    EXPECT_EQ(b.MYCALL, "N0CALL-9 ");
    for (int n = 3; n <= 9; n += 2) {
      const size_t k = static_cast<size_t>(n);
      EXPECT_EQ(b.SavedViewLat[k], a.SavedViewLat[k]);
      EXPECT_EQ(b.SavedViewLon[k], a.SavedViewLon[k]);
      EXPECT_EQ(b.SavedViewRange[k], a.SavedViewRange[k]);
    }
    EXPECT_EQ(r->prog->max.AliasesOn, large ? -1 : 0);
    // Writing the file made the current view the home view.
    EXPECT_EQ(a.StartViewLat, a.MapCenterLat);
    EXPECT_EQ(a.StartViewRange, a.MapRange);
  }
}

TEST_F(ConfigTest, LayoutOfTheFile) {
  FillDistinct(h.eng());
  h.eng().MaxBeaconInterval = 1800;
  h.pf().input.PushText("\r");  // the extension kept
  qxto::SaveConfig(*h.prog);
  const std::string text = File();
  std::vector<std::string> lines;
  // Splitting on CR LF and insisting on finding it also catches a last line without an ending.
  for (size_t p = 0; p < text.size();) {
    const size_t e = text.find("\r\n", p);
    ASSERT_NE(e, std::string::npos) << "CR LF line ends";
    lines.push_back(text.substr(p, e - p));
    p = e + 2;
  }
  // There are 39 lines of settings and one for each of the four saved views. The indexes below
  // count from 0, so lines[39] is the first view, slot 3: 30.5 + 3, 90.25 + 3 and 16 << 3 = 128.
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[0], "N0CALL-9  @251200z3944.35N/10459.42W-Home");
  EXPECT_EQ(lines[2], "\"MAPLIST.USA\"");
  EXPECT_EQ(lines[6], "39.7392,104.9903," + basic::WriteNumber(h.eng().MapRange));
  EXPECT_EQ(lines[7], " 1800 , Max seconds between pckts");
  EXPECT_EQ(lines[8], " VIA WIDE1-1,WIDE2-1");
  EXPECT_EQ(lines[18], "0,0,0,0,0");
  EXPECT_EQ(lines[19].substr(0, 3), "-7,");
  EXPECT_EQ(lines[38].substr(lines[38].size() - 6), ",0,0,0");
  EXPECT_EQ(lines[39], "33.5,93.25,128");
  // Nothing of the temporary copy is left beside it.
  for (const auto& f : std::filesystem::directory_iterator(h.hp.dir.Path()))
    EXPECT_EQ(f.path().filename().string().find(".qxto"), std::string::npos);
}

TEST_F(ConfigTest, SaveRefusedAfterAnError) {
  // 53 is BASIC's "File not found", which LoadConfig leaves behind for a missing file. A save
  // after such a load must not create a file from settings that were never read.
  h.pf().trap.LastError = 53;
  qxto::SaveConfig(*h.prog);
  EXPECT_EQ(File(), "");
}

TEST_F(ConfigTest, NumbersReadBackExactly) {
  // The values include ones that need up to nine digits, such as 1/3, and very small and large
  // ones. 16777217 has already become 16777216 as a float, and -0 equals 0, so its sign is not
  // checked.
  for (float v : {0.1f, 1.0f / 3, 39.73921f, -104.99031f, 1e-7f, 123456789.0f, 16777217.0f, -0.0f}) {
    const std::string t = qxto::ConfigNumber(v);
    EXPECT_EQ(basic::Sng(basic::Val(t)), v) << t;
  }
  EXPECT_EQ(qxto::ConfigNumber(0.5f), ".5");
  EXPECT_EQ(qxto::ConfigNumber(-1), "-1");
}

TEST_F(ConfigTest, MissingFileLeavesNotFound) {
  h.eng().MsgGroups = "unchanged";
  qxto::LoadConfig(*h.prog);
  EXPECT_EQ(h.pf().trap.LastError, 53);
  EXPECT_EQ(h.eng().FileName, "\\CFIG860.QXT");
  EXPECT_EQ(h.Text(3, 50, 16), "\\CFIG860.QXTNotF");
  EXPECT_EQ(h.eng().MsgGroups, "unchanged");
}

TEST_F(ConfigTest, ShortFileKeepsDefaults) {
  qxto::SetDefaults(*h.prog);
  h.eng().CfgFileName = "\\CFIG860.QXT";
  testsupport::WriteHostFile(h.hp.RootPath("CFIG860.QXT"),
                             "N0CALL    \r\nstatus\r\nMAPLIST.EUR\r\n\"COM2:\",\"KISS\"\r\n5\r\n");
  qxto::LoadConfig(*h.prog);
  const auto& e = h.eng();
  EXPECT_EQ(h.pf().trap.LastError, 0);
  EXPECT_EQ(e.MapListExt, "EUR");
  EXPECT_EQ(e.TncPortName, "COM2:");
  EXPECT_EQ(e.TncKind, "KISS");
  EXPECT_EQ(e.TncModel, 5);
  EXPECT_EQ(e.DualBandTnc, 0);
  EXPECT_EQ(e.HfAlias, "ECHO");
  EXPECT_EQ(e.MaxBeaconInterval, 1800);
  EXPECT_EQ(e.UnprotoPath, " VIA WIDE2-2");
  EXPECT_EQ(e.DeviceRefreshPeriod, 30);
  EXPECT_EQ(e.WxAlarmRange, 1024);
  EXPECT_EQ(e.MsgGroups, "ALL, CQ, QST, DOS");
  EXPECT_EQ(e.LabelStyle, 9);
  EXPECT_EQ(e.SavedViewLat[3], 0);
  // The own line gets the report type and the current UTC time stamp.
  EXPECT_EQ(e.StationLine[0].substr(10, 8), "@" + e.UtcStamp);
  EXPECT_EQ(e.StationLine[0].size(), 80u);
}

TEST_F(ConfigTest, DamagedFileIsBounded) {
  std::string f = std::string(300, 'X') + "\r\n" + std::string(500, 'Y') + "\r\n";
  // Backslashes and the colon are dropped from the extension, so it cannot name another folder or
  // drive: U\..\S:A gives U..SA. 1e39 is too large for a Single and is held at 1e7, while the
  // texts nan and abc count as 0.
  f += "\"MAPLIST.U\\..\\S:A\"\r\n\"COM1:\",\"TNC\"\r\n1e39,nan\r\n-1,\"abc\",\"ECHO\"\r\n";
  f += "999,-999,-5\r\n";
  testsupport::WriteHostFile(h.hp.RootPath("CFIG860.QXT"), f);
  // Set to something else first, so that the 0 below must come from the load.
  h.eng().DualBandTnc = 7;
  qxto::LoadConfig(*h.prog);
  const auto& e = h.eng();
  EXPECT_EQ(e.StationLine[0].size(), 80u);
  // Not the status line's form: the default status, never a cut text.
  EXPECT_EQ(e.StatusList[0], std::string(10, 'X') + e.LocalStampField + ">" + e.UtcStamp + "NONE" + std::string(51, ' '));
  EXPECT_EQ(e.MapListExt, "U..SA");
  EXPECT_EQ(e.TncModel, 1e7f);
  EXPECT_EQ(e.DualBandTnc, 0);  // no number: 0, as VAL gives
  EXPECT_EQ(e.TncBaud, 0);
  EXPECT_EQ(e.MapCenterLat, 90);
  EXPECT_EQ(e.MapCenterLon, -360);
  EXPECT_EQ(e.MapRange, 0);
}

// The demo station as shipped: its status goes out whole, it starts at a
// range where its stations can be read apart, and its zone is UTC until
// tools/demo-zone.sh gives it the machine's.
TEST_F(ConfigTest, TheShippedDemoStation) {
  testsupport::WriteHostFile(h.hp.RootPath("CFIG860.QXT"),
                             testsupport::ReadHostFile(std::string(QXTO_SOURCE_DIR) + "/data/CFIG860.QXT"));
  qxto::LoadConfig(*h.prog);
  const auto& e = h.eng();
  EXPECT_EQ(basic::RTrim(e.StatusList[0]), "N0CALL-9  251200 >251200zQXTO demo station on the simulated TNC");
  EXPECT_GE(e.MapRange, 8);
  EXPECT_LE(e.MapRange, 16);
  EXPECT_EQ(e.TimeZone, 0);
  EXPECT_EQ(e.DstOn, 0);
}

// The demo's zone comes from the machine: with it, the UTC stamps are true.
TEST(DemoZone, TheMachinesOffsetBecomesTheDemoZone) {
  // POSIX zone strings count hours west of UTC, the opposite of the file's sign: EST5 gives -5 and
  // IST-5:30 gives 5.5. The Central European row has no fixed result, since it depends on the
  // season in which the test runs.
  struct Row {
    const char* tz;
    const char* line20;
  };
  testsupport::TempDir dir;
  for (const Row& r : {Row{"UTC0", "0,0,-1"}, Row{"EST5", "-5,0,-1"}, Row{"IST-5:30", "5.5,0,-1"},
                       Row{"CET-1CEST,M3.5.0,M10.5.0/3", ""}}) {
    const auto cfg = dir.Path() / "CFIG860.QXT";
    testsupport::WriteHostFile(cfg, testsupport::ReadHostFile(std::string(QXTO_SOURCE_DIR) + "/data/CFIG860.QXT"));
    // The quotes keep the shell from splitting or reading the zone text.
    const std::string cmd = std::string("TZ='") + r.tz + "' " + QXTO_SOURCE_DIR + "/tools/demo-zone.sh " + cfg.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << r.tz;
    const std::string text = testsupport::ReadHostFile(cfg);
    std::vector<std::string> lines;
    for (size_t at = 0, next; at < text.size(); at = next + 2) {
      next = text.find("\r\n", at);
      if (next == std::string::npos) next = text.size();
      lines.push_back(text.substr(at, next - at));
    }
    ASSERT_GE(lines.size(), 36u);
    if (*r.line20) EXPECT_EQ(lines[19], r.line20) << r.tz;
    else EXPECT_TRUE(lines[19] == "1,0,-1" || lines[19] == "2,0,-1") << lines[19];  // winter or summer
    EXPECT_EQ(lines[35], "0,1,15,0,0,0,0") << "daylight saving off: the offset holds it";
    // The lines were split at CR LF but are counted here by LF, so a line the script left with a
    // bare LF makes the two numbers differ.
    EXPECT_EQ(lines.size(), std::count(text.begin(), text.end(), '\n') + (text.back() == '\n' ? 0u : 1u));
  }
}

// A status line is kept when the ten characters of the name are followed by a stamp, a space or
// slash, the > sign and a second stamp ending in z. In the fourth row only that z is missing,
// which is enough for the default.
TEST_F(ConfigTest, AStatusLineOfAnotherFormBecomesTheDefaultStatus) {
  struct Row {
    std::string line2;
    bool kept;
  };
  const Row rows[] = {
      {"N0CALL-9  251200 >251200zOn the air", true},
      {"N0CALL-9  251200/>251200zOn the air", true},
      {"N0CALL-9  >QXTO demo station on the simulated TNC", false},
      {"N0CALL-9  251200 >251200 On the air", false},
      {"", false},
      {"On the air", false},
  };
  for (const auto& r : rows) {
    testsupport::WriteHostFile(h.hp.RootPath("CFIG860.QXT"),
                               "N0CALL-9  @251200z3854.00N/09436.00W-x\r\n" + r.line2 + "\r\n\"MAPLIST.QXT\"\r\n");
    qxto::LoadConfig(*h.prog);
    const auto& e = h.eng();
    if (r.kept)
      EXPECT_EQ(basic::RTrim(e.StatusList[0]), r.line2);
    else
      EXPECT_EQ(basic::RTrim(e.StatusList[0]), "N0CALL-9  " + e.LocalStampField + ">" + e.UtcStamp + "NONE") << r.line2;
  }
}

TEST_F(ConfigTest, ABinaryFileStopsTheStartAndSaysWhichFile) {
  std::string f = "N0CALL-9  @251200z3854.00N/09436.00W-x\r\n";
  // The length is given because the text holds zero bytes, which would otherwise end it early. The
  // literal is split after \x7f, since the E would be read as a further hex digit.
  f += std::string("\x7f" "ELF\x02\x01\0\0\x13\x88junk", 14) + "\r\n\"MAPLIST.QXT\"\r\n";
  testsupport::WriteHostFile(h.hp.RootPath("CFIG860.QXT"), f);
  const std::string before = testsupport::ReadHostFile(h.hp.RootPath("CFIG860.QXT"));
  try {
    qxto::LoadConfig(*h.prog);
    FAIL() << "a damaged configuration went on";
  } catch (const pc::EndProgram& end) {
    EXPECT_EQ(end.exitCode, 1);
  }
  EXPECT_NE(h.pf().screen.TextDump().find("configuration file \\CFIG860.QXT is damaged"), std::string::npos)
      << h.pf().screen.TextDump();
  EXPECT_EQ(testsupport::ReadHostFile(h.hp.RootPath("CFIG860.QXT")), before) << "nothing written over it";
}

TEST_F(ConfigTest, AFileThatCannotBeReadStopsTheStart) {
  // A folder where the file should be: it is there, and cannot be read.
  std::filesystem::create_directories(h.hp.RootPath("CFIG860.QXT"));
  // Unlike a missing file, which sets error 53 and lets LoadConfig return, this must end the
  // program with exit code 1, so returning is the failure.
  try {
    qxto::LoadConfig(*h.prog);
    FAIL() << "an unreadable configuration went on";
  } catch (const pc::EndProgram& end) {
    EXPECT_EQ(end.exitCode, 1);
  }
  EXPECT_NE(h.pf().screen.TextDump().find("configuration file \\CFIG860.QXT cannot be read"), std::string::npos)
      << h.pf().screen.TextDump();
}

TEST_F(ConfigTest, OutOfRangeSettingsAreClamped) {
  // Write a whole file, then spoil some items.
  FillDistinct(h.eng());
  h.pf().input.PushText("\r");  // the extension kept
  qxto::SaveConfig(*h.prog);
  std::string f = File();
  // Steps over as many line ends as the index, counted from 0, and replaces the text up to the
  // next CR LF, which stays. The line must exist, as a failed find is not checked.
  auto replaceLine = [&](int index, const std::string& text) {
    size_t p = 0;
    for (int i = 0; i < index; ++i) p = f.find("\r\n", p) + 2;
    f.replace(p, f.find("\r\n", p) - p, text);
  };
  replaceLine(19, "99,0,-1");               // time zone
  // 37 is neither of the two allowed row counts, so it is ignored, not moved to the nearest: the
  // fresh program keeps the 43 it had before the load.
  replaceLine(25, "\"\",37,\"\"");           // rows
  replaceLine(30, "0,-5000");               // print mask
  replaceLine(35, "0,99,-3,16.5,0,0,0");    // colours
  replaceLine(37, "available text");        // the reserved line
  testsupport::WriteHostFile(h.hp.RootPath("CFIG860.QXT"), f);
  auto r = Reread();
  const auto& e = r->eng();
  EXPECT_EQ(e.TimeZone, 24);
  EXPECT_EQ(e.RowsSetting, 43);  // kept: neither 25 nor 43
  EXPECT_EQ(e.PrintMask, 0);
  EXPECT_EQ(e.LabelColor, 15);
  EXPECT_EQ(e.MapForeColor, 0);
  EXPECT_EQ(e.MapBackColor, 15);
  EXPECT_EQ(e.Line38Reserved, "");
  // Slot 9 is the last line of the file, so its 8192 shows that the spoiled lines did not shift
  // the reading of those after them.
  EXPECT_EQ(e.SavedViewRange[9], 16 << 9);  // the views still follow
}

TEST_F(ConfigTest, ListExtensionForms) {
  struct Row {
    const char* line3;
    const char* ext;
  };
  for (const Row& r : {Row{"\"MAPLIST.USA\"", "USA"}, Row{"USA", "USA"}, Row{"\"MAPLIST.A.B\"", "A.B"}}) {
    testsupport::WriteHostFile(h.hp.RootPath("CFIG860.QXT"), std::string("a\r\nb\r\n") + r.line3 + "\r\n");
    qxto::LoadConfig(*h.prog);
    EXPECT_EQ(h.eng().MapListExt, r.ext) << r.line3;
  }
}

TEST_F(ConfigTest, VectorFontShipped) {
  h.hp.CopyIntoProgramDir(std::string(QXTO_SOURCE_DIR) + "/data");
  qxto::LoadVectorFont(*h.prog);
  const auto& f = h.eng().VectorFont;
  ASSERT_EQ(f.size(), 37u);
  for (const std::string& g : f) {
    ASSERT_FALSE(g.empty());
    // In a DRAW string, B before M moves the pen without a line, so no stroke leads from the
    // symbol point to the glyph.
    EXPECT_EQ(basic::UCase(g.substr(0, 2)), "BM") << g;  // a positioning move first
    EXPECT_EQ(basic::Instr(basic::UCase(g), "C"), 0) << g;  // the colour is the symbol's
  }
  // Each glyph stays within a few pixels of the symbol point.
  for (const std::string& g : f) {
    auto& s = h.pf().screen;
    s.Cls();
    s.SetPen(101, 100);
    s.Draw("c15b" + g);
    // The whole screen is searched, not just the surroundings of the point, so a stroke that
    // strays far away is found too.
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x)
        if (s.Point(x, y) != 0) {
          EXPECT_LE(std::abs(x - 100), 3) << g;
          EXPECT_LE(std::abs(y - 100), 3) << g;
        }
  }
}

}  // namespace
