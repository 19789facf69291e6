/*
 * Moves the program's settings between the engine state and a text file in which an item is known
 * only by its place, and sets the values that hold until that file is read. LoadConfig opens the
 * file and hands it to ReadConfig for the fixed lines, then reads the saved views and the named
 * settings itself; SaveConfig writes the three groups in the same order through WriteConfig. Input
 * passes through Reader, which bounds it and stops for good at the first failure. SetDefaults has
 * to run before LoadConfig, because it builds the file name and supplies the values a short file
 * leaves alone.
 */
#include "engine/config.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "console/firstsetup.h"
#include "console/setupmenu.h"
#include "console/telemetry.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"
#include "engine/statusline.h"

namespace qxto {

using basic::Single;

namespace {

// The one file number used for the font and the configuration alike, so each must be closed before
// the other is opened.
constexpr int kFile = 3;
constexpr size_t kMaxText = 255;  // longest text item kept from the file
constexpr double kBig = 1e7;      // bound of a plain number item

// The configuration file comes from outside: every item is bounded here so
// that no later arithmetic or table index sees a wild value.
class Reader {
 public:
  // Holds a reference to ConfigDamaged, so damage found here outlives the reader. The ok_ flag
  // does not: a second Reader on the same open file starts afresh.
  explicit Reader(Program& prog) : dos_(*prog.pf.dos), damaged_(prog.eng.ConfigDamaged) {}
  bool ok() const { return ok_; }

  // A whole line (trailing CR dropped by the file layer).
  bool Line(std::string& out) {
    std::string l;
    // Once ok_ is false the file is not touched again, and a failed read leaves `out` as it was.
    // That is what lets settings missing from a short file keep their earlier values.
    if (!ok_ || !dos_.LineInput(kFile, l)) return ok_ = false;
    // Check can clear ok_ while this call still stores the text and returns true; it is the next
    // read that fails. Callers needing to know at once must ask ok().
    Check(l);
    out = basic::Left(l, kMaxText);
    return true;
  }
  bool Text(std::string& out) {
    std::string t;
    if (!ok_ || !dos_.InputItem(kFile, t)) return ok_ = false;
    Check(t);
    out = basic::Left(t, kMaxText);
    return true;
  }
  // Reads one item as a number and pulls it into lo..hi: with bounds of -90 and 90, an item of 95
  // is stored as 90. A value that is not finite leaves `out` unchanged but still counts as read,
  // so the items after it stay in step.
  bool Num(Single& out, double lo = -kBig, double hi = kBig) {
    std::string t;
    if (!ok_ || !dos_.InputItem(kFile, t)) return ok_ = false;
    Check(t);
    const double v = basic::Val(t);
    if (std::isfinite(v)) out = basic::Sng(std::clamp(v, lo, hi));
    return true;
  }
  // An item read and dropped.
  bool Skip() {
    // Goes through Text so that a dropped item is still checked for binary data.
    std::string t;
    return Text(t);
  }

 private:
  // A text file holds no control characters but the tab: anything else
  // is binary data, and the file is damaged; reading stops.
  void Check(const std::string& s) {
    for (char c : s) {
      // Unsigned, so that characters of 128 and above are not taken for negative values below 32;
      // they are accepted as text.
      const auto u = static_cast<unsigned char>(c);
      if ((u < 32 && c != '\t') || u == 127) {
        damaged_ = -1;
        ok_ = false;
        return;
      }
    }
  }
  pc::Dos& dos_;
  Single& damaged_;
  bool ok_ = true;
};

// The own status line as the file keeps it: call, blank, the local stamp,
// then ">" with the UTC stamp (ddhhmm and "z") before the text.
bool OwnStatusForm(const std::string& line) {
  // Indexes count from 0: blank at 9, six digits at 10 to 15, ">" at 17, six digits at 18 to 23,
  // "z" at 24. The character at 16, which ends the local stamp, is not checked. The size test
  // comes first because the rest index the line directly.
  if (line.size() < 25 || line[9] != ' ' || line[17] != '>' || line[24] != 'z') return false;
  for (size_t i : {10u, 11u, 12u, 13u, 14u, 15u, 18u, 19u, 20u, 21u, 22u, 23u})
    if (line[i] < '0' || line[i] > '9') return false;
  return true;
}

// A number read as text and converted (the baud rates).
bool NumText(Reader& r, Single& out) { return r.Num(out, 0, kBig); }

}  // namespace

// "MAPLIST.QXT" gives "QXT", and an answer without a dot is taken whole. Only the first dot
// splits, so "A.B.C" gives "B.C". The result is cut to 8 characters and may be empty.
std::string ListExtension(const std::string& item) {
  const int dot = basic::Instr(item, ".");
  std::string ext = dot > 0 ? basic::Mid(item, dot + 1) : item;
  std::string out;
  for (char c : ext)
    if (c != '\\' && c != '/' && c != ':' && static_cast<unsigned char>(c) >= 32) out += c;
  return basic::Left(out, 8);
}

namespace {

// Gives no result, unlike the Reader calls, so after a run of these the caller has to test r.ok()
// itself.
void Colour(Reader& r, Single& v) { r.Num(v, 0, 15); }

void Write(Program& prog, const std::vector<std::string>& items) { prog.pf.dos->WriteItems(kFile, items); }

// Settings that came after the fixed lines, each a line of its own after the
// saved views, led by its name so that no line before it moves: a file
// without one leaves the setting at its start value.
constexpr const char* kRemoteCalls = "REMOTE";
std::string T(const std::string& s) { return pc::Dos::WriteText(s); }
std::string N(Single v) { return ConfigNumber(v); }

}  // namespace

// Nine significant digits are enough to tell any two singles apart, so the longer form always
// reads back as the same value. Infinity and NaN are written as "0"; NaN could never pass the
// comparison below, as it is unequal even to itself.
std::string ConfigNumber(Single v) {
  if (!std::isfinite(v)) return "0";
  std::string t = basic::WriteNumber(v);
  if (basic::Sng(basic::Val(t)) != v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9G", static_cast<double>(v));
    t = buf;
  }
  return t;
}

void LoadVectorFont(Program& prog) {
  auto& e = prog.eng;
  auto& dos = *prog.pf.dos;
  // Only ever grows the table, so that indexes 0 to 36 exist even when the font file is missing or
  // short; lines not read keep what they held.
  if (e.VectorFont.size() < 37) e.VectorFont.resize(37);
  e.FileName = "SYSTEM\\CHARS.SYS";
  prog.pf.trap.LastError = 0;
  if (!dos.Open(kFile, "SYSTEM\\CHARS.SYS", pc::FileMode::Input)) return;
  for (int i = 0; i <= 36; ++i) {
    std::string l;
    if (!dos.LineInput(kFile, l)) break;
    e.VectorFont[static_cast<size_t>(i)] = basic::Left(l, kMaxText);
  }
  dos.Close(kFile);
}

void SetDefaults(Program& prog) {
  auto& e = prog.eng;
  auto& c = prog.con;
  c.TelemetryTemplate.assign(2, kTelemetryTemplate);
  // Empties the keyboard buffer of keys typed before the start, but takes at most 20, so a key
  // held down cannot keep the program here.
  for (int i = 0; i < 20 && !prog.pf.input.Inkey().empty(); ++i) {
  }
  for (auto& h : e.HeardHistory) h = std::string(23, ' ');

  // The start values for the command line: both are set before ParseCommandLine is handed them,
  // and `ext` then completes the file name.
  e.RestoreAtStart = -1;
  std::string ext = "QXT";
  ParseCommandLine(e.CommandLine, e.RestoreAtStart, ext);
  e.CfgFileName = "\\CFIG860." + ext;
  e.MapListExt = "QXT";
  std::string pageClass;
  SetRowGeometry(prog, pageClass);

  e.VhfAlias.clear();
  e.HfAlias = "ECHO";
  e.TncKind = "TNC";
  e.StatusInterval = 300;
  e.PosInterval = 30;
  // The tables may not have been sized yet, so index 1 is written only where it exists.
  if (e.StationSendCount.size() > 1) e.StationSendCount[1] = 8;
  if (e.OutgoingInterval.size() > 1) e.OutgoingInterval[1] = prog.edition.IsMax ? 300 : 8;
  e.PosFilter = 0;
  e.MapLinesOn = e.FeatureRoads = e.FeatureWater = e.FeatureBorders = e.FeatureRail = -1;
  e.LabelColor = 1;
  e.PixelsPerDegree = 40;
  e.CosCenterLat = 1;
  e.LonScaleFactor = 1;
  e.OtherFilter = -1;
  e.XmtOn = -1;
  e.UnprotoPath = " VIA WIDE2-2";
  e.TncDigiPath = e.UnprotoPath;
  e.WaypointsOn = -1;
  e.HfBand = 0;
  e.HookedStation = -1;
  e.SpecialMode = 0;
  e.DrOn = -1;
  e.LabelStyle = 9;
  e.FadeTime = 80;
  e.GateFilter = 0;
  e.DigiPathLimit = 39;
  e.MapForeColor = 15;
  e.MapBackColor = 0;
  e.AlarmStation = -1;
  e.DeviceRefreshPeriod = 30;
  e.DeviceXmtPeriod = 540;
  c.wx.RainTenMinutes[7] = 9;  // the first reading restarts the rain history
  e.LogOn = 0;
  e.MaxBeaconInterval = 1800;
  e.WxAlarmWind = 999;
  e.WxAlarmHighTemp = 999;
  e.WxAlarmLowTemp = -99;
  e.WxAlarmRain = 99;
  e.WxAlarmRange = 1024;

  TitleScreen(prog);
  ShowFieldPrompt(prog, " **|  Packet Processing is SUSPENDED while YELLOW-boxed PROMPTS are visible |**", 12);
  LoadVectorFont(prog);

  e.OneShotText = "?QXTO?";
  e.OneShotPending = -1;
  e.CwWpm = 20;
  e.MsgNumber = 10;
  e.MsgGroups = "ALL, CQ, QST, DOS";
}

// Builds the row in the form OwnStatusForm accepts: ten characters of the own row, the local
// stamp, ">" and the UTC stamp. With seven-character stamps the ">" falls at index 17 and the text
// begins at 25. Both stamps must be current when this is called.
std::string DefaultOwnStatus(Program& prog) {
  const auto& e = prog.eng;
  const std::string own = e.StationLine.empty() ? std::string() : e.StationLine[0];
  return basic::Fixed(basic::Left(own, 10) + e.LocalStampField + ">" + e.UtcStamp + "NONE", 80);
}

void LoadConfig(Program& prog) {
  auto& e = prog.eng;
  auto& dos = *prog.pf.dos;
  e.FileName = e.CfgFileName;
  prog.pf.trap.LastError = 0;
  e.ConfigDamaged = 0;
  // A missing file is the first start; a file that is there and cannot be
  // read is not: the set-up would write over it.
  int openError = 0;
  {
    // Covers the Open alone. File-not-found is declined here and goes on to the handling outside;
    // any other error is noted and execution resumes after the Open, so that it can be reported
    // below.
    pc::TrapScope scope(prog.pf.trap, [&](int error) -> std::optional<pc::Resume> {
      if (error == pc::err::kFileNotFound) return std::nullopt;
      openError = error;
      return pc::Resume::Next;
    });
    dos.Open(kFile, e.CfgFileName, pc::FileMode::Input);
  }
  if (openError != 0) {
    prog.pf.trap.LastError = 0;
    StopAtStart(prog, "The configuration file " + e.CfgFileName + " cannot be read (error" +
                          basic::PrintNumber(static_cast<Single>(openError)) + ")");
  }
  if (!dos.IsOpen(kFile)) return;
  ReadConfig(prog);
  // Tested before anything more is read, since ReadConfig returns normally even when it stopped at
  // binary data.
  if (basic::IsSet(e.ConfigDamaged)) {
    dos.Close(kFile);
    prog.pf.trap.LastError = 0;
    StopAtStart(prog, "The configuration file " + e.CfgFileName +
                          " is damaged (it holds binary data): mend it, or remove it for the first-time set-up");
  }
  // A new reader, as the one in ReadConfig is gone. The results of Num can be ignored in the loop:
  // after one failure the remaining calls do nothing, and those views keep their values.
  Reader r(prog);
  // The four saved views sit at the odd indexes 3, 5, 7 and 9; SaveConfig writes them with the
  // same steps.
  for (int n = 3; n <= 9 && r.ok(); n += 2) {
    const size_t k = static_cast<size_t>(n);
    r.Num(e.SavedViewLat[k], -90, 90);
    r.Num(e.SavedViewLon[k], -360, 360);
    r.Num(e.SavedViewRange[k], 0, kBig);
  }
  // Remote control stays off unless the file names who may use it.
  prog.eng.msg.RemoteCalls.clear();
  std::string name, calls;
  // Settings come as pairs of name and value. A pair with an unknown name is read and passed over,
  // and if REMOTE appears twice the last one holds. Eof is asked first so that a normal end of
  // file raises no error.
  while (r.ok() && !dos.Eof(kFile) && r.Text(name) && r.Text(calls)) {
    if (basic::UCase(basic::Trim(name)) == kRemoteCalls) prog.eng.msg.RemoteCalls = basic::UCase(basic::Trim(calls));
  }
  // Items missing at the end keep their values; that is no failure.
  if (prog.pf.trap.LastError == pc::err::kInputPastEnd) prog.pf.trap.LastError = 0;
  dos.Close(kFile);
}

void ReadConfig(Program& prog) {
  auto& e = prog.eng;
  if (e.StationLine.empty()) e.StationLine.assign(1, std::string(80, ' '));
  if (e.StatusList.empty()) e.StatusList.assign(1, std::string(80, ' '));
  Reader r(prog);
  std::string t;
  Single dummy = 0;
  // The lines are read inside a lambda so that a `return` at the first missing item leaves only
  // the reading; the steps after it, which complete the own rows, run however short the file was.
  [&] {
    if (!r.Line(t)) return;
    e.StationLine[0] = basic::Fixed(t, 80);
    if (!r.Line(t)) return;
    e.StatusList[0] = basic::Fixed(t, 80);
    if (!r.Text(t)) return;
    e.MapListExt = ListExtension(t);
    if (!r.Text(e.TncPortName) || !r.Text(e.TncKind)) return;
    if (!r.Num(e.TncModel) || !r.Num(e.DualBandTnc)) return;
    if (!r.Num(e.TncPortOn) || !NumText(r, e.TncBaud) || !r.Text(e.HfAlias)) return;
    if (!r.Num(e.MapCenterLat, -90, 90) || !r.Num(e.MapCenterLon, -360, 360) || !r.Num(e.MapRange, 0, kBig))
      return;
    // The skipped item is the remark WriteConfig puts after the number on this line.
    if (!r.Num(e.MaxBeaconInterval, 0, kBig) || !r.Skip()) return;
    if (!r.Line(e.UnprotoPath)) return;
    if (!r.Text(e.Line10Reserved) || !r.Num(e.HfBand)) return;
    if (!r.Num(e.GpsOnPort) || !r.Text(e.DevicePortName)) return;
    if (!r.Num(e.GpsMode) || !r.Num(e.HspMode) || !NumText(r, e.DeviceBaud)) return;
    if (!r.Num(e.WxStation) || !r.Num(e.RainGaugeFactor) || !r.Num(e.WxLogOn)) return;
    if (!r.Num(e.DfUnit) || !r.Num(e.DfSpecial)) return;
    if (!r.Num(e.KlynasMode) || !r.Num(e.GgaOut)) return;
    if (!r.Num(e.AutoSpace) || !r.Num(e.SpaceMode)) return;
    if (!r.Num(e.DeviceRefreshPeriod, 0, kBig) || !r.Num(e.DeviceXmtPeriod, 0, kBig)) return;
    if (!r.Num(e.DgpsOn) || !r.Num(e.Line18Reserved)) return;
    for (int i = 0; i < 4; ++i)
      if (!r.Num(dummy)) return;
    // Read in either edition, into `dummy` when it does not apply, so that the following items
    // stay in step.
    if (!r.Num(prog.edition.IsMax ? prog.max.AliasesOn : dummy)) return;
    if (!r.Num(e.TimeZone, -24, 24) || !r.Num(e.PcClockZulu) || !r.Num(e.OtherFilter)) return;
    if (!r.Num(e.BeepsOff) || !r.Num(e.ScreenSaverOn)) return;
    if (!r.Num(e.Line22Reserved) || !r.Num(e.CwWpm, 0, 999) || !r.Num(e.LogOn)) return;
    if (!r.Num(e.FreqOn) || !r.Num(e.PositionFormat)) return;
    if (!r.Num(e.RedrawPeriod, 0, kBig) || !r.Num(e.MagVar) || !r.Num(e.GroundLevel)) return;
    if (!r.Num(e.WxAlarmHighTemp) || !r.Num(e.WxAlarmLowTemp) || !r.Num(e.WxAlarmRain) ||
        !r.Num(e.WxAlarmWind) || !r.Num(e.MetricOn) || !r.Num(e.WxAlarmRange))
      return;
    // Read into a copy because only 25 and 43 are accepted; another number leaves RowsSetting as
    // it was.
    Single rows = e.RowsSetting;
    if (!r.Text(e.VhfAlias) || !r.Num(rows) || !r.Text(e.AltNetTo)) return;
    if (rows == 25 || rows == 43) e.RowsSetting = rows;
    if (!r.Num(e.MapLock) || !r.Num(e.RedrawOn) || !r.Num(e.LabelStyle) || !r.Num(e.JustWxAlways)) return;
    if (!r.Num(e.ZipLan) || !r.Num(e.NetworkPeriod, 0, kBig) || !r.Text(e.NetworkPath)) return;
    if (!r.Num(e.Line29Reserved[0]) || !r.Num(e.Line29Reserved[1])) return;
    if (!r.Text(e.NetworkMode) || !r.Num(e.GgaOutAll) || !r.Num(e.DrOn) || !r.Num(e.JunkFilter) ||
        !r.Num(e.TwoPort) || !r.Num(e.GateFilter))
      return;
    if (!r.Num(e.NmeaSentence) || !r.Num(e.PrintMask, 0, 127)) return;
    // Drops any fraction, so 5.7 becomes 5 and the mask is a whole number from 0 to 127.
    e.PrintMask = static_cast<Single>(static_cast<int>(e.PrintMask));
    if (!r.Line(e.NameAddress) || !r.Line(e.BltnGroups) || !r.Line(e.MsgGroups)) return;
    if (!r.Num(e.SpecialMode) || !r.Num(e.ModemOn) || !r.Num(e.DigiPathLimit)) return;
    if (!r.Num(e.CapGridMode)) return;
    Colour(r, e.LabelColor);
    Colour(r, e.MapForeColor);
    Colour(r, e.MapBackColor);
    if (!r.ok() || !r.Num(e.NoStartMap) || !r.Num(e.DstOn) || !r.Skip()) return;
    if (!r.Line(e.SpaceStations)) return;
    if (!r.Line(e.Line38Reserved)) return;
    if (basic::UCase(basic::Left(e.Line38Reserved, 3)) == "AVA") e.Line38Reserved.clear();
    if (!r.Text(e.RelayTrigger) || !r.Num(e.VicinityOff)) return;
    for (int i = 0; i < 3; ++i)
      if (!r.Skip()) return;
  }();

  if (!prog.edition.IsMax) e.Line29Reserved[0] = e.Line29Reserved[1] = 0;
  // Comes before the lines below because they put the clock stamps into the own status and the own
  // station row.
  ClockTick(prog);
  // A status line of another form would go out cut: the default instead.
  if (!OwnStatusForm(e.StatusList[0])) e.StatusList[0] = DefaultOwnStatus(prog);
  e.StationLine.SetMid(0, 11, "@" + e.UtcStamp);
  e.MYCALL = basic::Left(e.StationLine[0], 9);
  const StationPos p = ParseStationPos(e.StationLine[0]);
  e.OwnLat = basic::Sng(p.lat);
  e.OwnLon = basic::Sng(p.lon);
}

// Must match ReadConfig item for item: nothing in these lines names a setting, so one added or
// removed on one side alone shifts all that follow. Places without a setting are held by "0".
void WriteConfig(Program& prog) {
  auto& e = prog.eng;
  auto& dos = *prog.pf.dos;
  const std::string own = e.StationLine.empty() ? std::string() : e.StationLine[0];
  const std::string status = e.StatusList.empty() ? std::string() : e.StatusList[0];
  // Trailing blanks are dropped here; ReadConfig pads the row to 80 characters again.
  dos.PrintLine(kFile, basic::RTrim(own));
  dos.PrintLine(kFile, basic::RTrim(status));
  // The prefix is for the file only: ListExtension takes it off again when the line is read.
  Write(prog, {T("MAPLIST." + e.MapListExt)});
  Write(prog, {T(e.TncPortName), T(e.TncKind)});
  Write(prog, {N(e.TncModel), N(e.DualBandTnc)});
  Write(prog, {N(e.TncPortOn), N(e.TncBaud), T(e.HfAlias)});
  Write(prog, {N(e.MapCenterLat), N(e.MapCenterLon), N(e.MapRange)});
  dos.PrintLine(kFile, basic::PrintNumber(e.MaxBeaconInterval) + ", Max seconds between pckts");
  dos.PrintLine(kFile, e.UnprotoPath);
  Write(prog, {T(e.Line10Reserved), N(e.HfBand)});
  Write(prog, {N(e.GpsOnPort), T(e.DevicePortName)});
  Write(prog, {N(e.GpsMode), N(e.HspMode), N(e.DeviceBaud)});
  Write(prog, {N(e.WxStation), N(e.RainGaugeFactor), N(e.WxLogOn)});
  Write(prog, {N(e.DfUnit), N(e.DfSpecial)});
  Write(prog, {N(e.KlynasMode), N(e.GgaOut)});
  Write(prog, {N(e.AutoSpace), N(e.SpaceMode)});
  Write(prog, {N(e.DeviceRefreshPeriod), N(e.DeviceXmtPeriod)});
  Write(prog, {N(e.DgpsOn), N(e.Line18Reserved)});
  Write(prog, {"0", "0", "0", "0", prog.edition.IsMax ? N(prog.max.AliasesOn) : "0"});
  Write(prog, {N(e.TimeZone), N(e.PcClockZulu), N(e.OtherFilter)});
  Write(prog, {N(e.BeepsOff), N(e.ScreenSaverOn)});
  Write(prog, {N(e.Line22Reserved), N(e.CwWpm), N(e.LogOn)});
  Write(prog, {N(e.FreqOn), N(e.PositionFormat)});
  Write(prog, {N(e.RedrawPeriod), N(e.MagVar), N(e.GroundLevel)});
  Write(prog, {N(e.WxAlarmHighTemp), N(e.WxAlarmLowTemp), N(e.WxAlarmRain), N(e.WxAlarmWind), N(e.MetricOn),
               N(e.WxAlarmRange)});
  Write(prog, {T(e.VhfAlias), N(e.RowsSetting), T(e.AltNetTo)});
  Write(prog, {N(e.MapLock), N(e.RedrawOn), N(e.LabelStyle), N(e.JustWxAlways)});
  Write(prog, {N(e.ZipLan), N(e.NetworkPeriod), T(e.NetworkPath)});
  Write(prog, {N(e.Line29Reserved[0]), N(e.Line29Reserved[1])});
  Write(prog, {T(e.NetworkMode), N(e.GgaOutAll), N(e.DrOn), N(e.JunkFilter), N(e.TwoPort), N(e.GateFilter)});
  Write(prog, {N(e.NmeaSentence), N(e.PrintMask)});
  dos.PrintLine(kFile, e.NameAddress);
  dos.PrintLine(kFile, e.BltnGroups);
  dos.PrintLine(kFile, e.MsgGroups);
  Write(prog, {N(e.SpecialMode), N(e.ModemOn), N(e.DigiPathLimit)});
  Write(prog, {N(e.CapGridMode), N(e.LabelColor), N(e.MapForeColor), N(e.MapBackColor), N(e.NoStartMap),
               N(e.DstOn), "0"});
  dos.PrintLine(kFile, e.SpaceStations);
  dos.PrintLine(kFile, e.Line38Reserved);
  Write(prog, {T(e.RelayTrigger), N(e.VicinityOff), "0", "0", "0"});
  // The view just written also becomes the start view.
  e.StartViewLat = e.MapCenterLat;
  e.StartViewLon = e.MapCenterLon;
  e.StartViewRange = e.MapRange;
}

void SaveConfig(Program& prog) {
  auto& e = prog.eng;
  // With an error still pending nothing is asked and nothing is written.
  if (prog.pf.trap.LastError != 0) return;
  // Asked before the name is copied to FileName and used for the save, so an answer that changes
  // it applies to both.
  AskCfigExtension(prog, e.CfgFileName);
  e.FileName = e.CfgFileName;
  ShowPrompt(prog, e.CfgFileName, " Saving Config");
  prog.pf.dos->SaveWhole(kFile, e.CfgFileName, [&] {
    WriteConfig(prog);
    for (int n = 3; n <= 9; n += 2) {
      const size_t k = static_cast<size_t>(n);
      Write(prog, {N(e.SavedViewLat[k]), N(e.SavedViewLon[k]), N(e.SavedViewRange[k])});
    }
    // Has to follow the views, where LoadConfig looks for named pairs. With no calls the line is
    // left out, which reads back as remote control off.
    if (!e.msg.RemoteCalls.empty()) Write(prog, {T(kRemoteCalls), T(e.msg.RemoteCalls)});
  });
  StatusLine(prog);
}

}  // namespace qxto
