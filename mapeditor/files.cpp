/*
 * Loads, saves and creates maps, and turns what the operator types into file names and
 * coordinates. A load runs from the typed name through the raw lines to a parsed map, which is put
 * into the editor state and then checked for anything lost on the way. A save runs the other way,
 * from coding and name to one text that is written under a temporary error handler. Both share the
 * maps directory, the current map name and the altered-source mark, which keeps a plain ENTER from
 * replacing a file that was not held in full. Short names are resolved against the maps directory
 * in both directions.
 */
#include <cmath>

#include "mapeditor/editor.h"

namespace gridly {

using basic::Instr;
using basic::PrintNumber;
using basic::Str;

namespace {
// Full means not to be placed under the maps directory: "\X.MAP", "..\X.MAP" and "C:X.MAP" count,
// while "SUB\X.MAP" does not and gets the directory in front.
bool IsFullName(const std::string& a) {
  return (!a.empty() && a[0] == '\\') || a.rfind("..", 0) == 0 || (a.size() >= 2 && a[1] == ':');
}

// DOS names match whatever their case.
bool SameName(const std::string& a, const std::string& b) { return !b.empty() && basic::UCase(a) == basic::UCase(b); }

// Why a save failed, in the operator's words.
std::string SaveFailure(int error) {
  // Codes without a phrase of their own are shown by number, so the operator still has something
  // to report.
  switch (error) {
    case pc::err::kDiskFull: return "the disk is full";
    case pc::err::kPathNotFound: return "no such directory";
    case pc::err::kPathAccess: return "no access to the file";
    case pc::err::kBadFileName: return "bad file name";
    case pc::err::kDeviceIo: return "disk I/O error";
    default: return "error " + std::to_string(error);
  }
}

// Says on the screen, until a key, that the map was not saved.
bool SaidNotSaved(Editor& ed, const std::string& text) {
  Beeps(ed, 1);
  ShowLine(ed, 41, text, 12);
  AskKeyLine(ed, "HIT");
  // The fixed false lets SaveMapFile give the message and its own failure result in one return
  // statement.
  return false;
}
}  // namespace

std::string LoadFileName(const std::string& answer, const std::string& mapsDir) {
  std::string name = answer;
  // The search starts at the third character so that the two dots of "..\USA" are not taken for an
  // extension; that name becomes "..\USA.MAP".
  if (Instr(3, name, ".") == 0) name += ".MAP";
  return IsFullName(name) ? name : mapsDir + name;
}

// Keeps the closing backslash, because callers append file names directly: "C:\MAPS\USA.MAP" gives
// "C:\MAPS\". A name with no backslash, or with its last one in first place, gives `otherwise`.
std::string DirectoryOf(const std::string& fullName, const std::string& otherwise) {
  const size_t pos = fullName.rfind('\\');
  if (pos == std::string::npos || pos == 0) return otherwise;
  return fullName.substr(0, pos + 1);
}

// Rounds the range down to a power of two: 100 has a log2 of about 6.64, so the result is 2^6 =
// 64, and 64 itself stays 64.
Single ZoomForRange(Single range) {
  // Written as a negated comparison so that a NaN range ends here too, along with ranges below 1,
  // instead of reaching the logarithm.
  if (!(range >= 1)) return 1;
  return static_cast<Single>(std::pow(2.0, std::floor(std::log2(static_cast<double>(range)))));
}

bool ReadAllLines(Editor& ed, const std::string& dosName, std::vector<std::string>& lines) {
  auto& dos = *ed.pf.dos;
  lines.clear();
  // Set before the open, so a trap that fires during it already has the right name.
  ed.map.LastFileName = dosName;
  // A leftover error from earlier work would make the test below reject a file that opened well.
  ed.pf.trap.LastError = 0;
  if (!dos.Open(3, dosName, pc::FileMode::Input) || ed.pf.trap.LastError != 0) {
    // File number 3 is shared with the save, so it is released even after a failed open.
    dos.Close(3);
    return false;
  }
  lines = dos.LineInputAll(3, Capacities::kFileLines);
  dos.Close(3);
  ed.pf.trap.LastError = 0;
  return true;
}

// Takes over the parsed map and makes the view follow its header. MapName, MapsDir and the
// altered-source mark are left to the caller.
void ApplyLoadedMap(Editor& ed, mapfile::MapData data) {
  auto& m = ed.map;
  m.data = std::move(data);
  m.MapFormat = m.data.coding;
  ed.view.Zoom = ed.view.LabelZoom = ZoomForRange(m.H().MapRange());
  ed.view.ViewCentreLat = ed.view.CursorLat = m.H().MapCentreLat();
  ed.view.ViewCentreLong = ed.view.CursorLong = m.H().MapCentreLong();
  m.CurrentPoint = 2;
  m.CurrentFeature = 1;
  m.ChangeCount = 0;
  m.loaded = true;
  // The selected label is an index into the previous map's list, so it must not outlive that list.
  ed.labels = LabelState{};
}

// Must follow ApplyLoadedMap, since the counts in the message are read from the map now held. The
// marks are cleared first, so a load without loss also removes those of the map before.
void ReportAlteredLoad(Editor& ed, const std::string& full, const mapfile::ReadReport& rep) {
  auto& m = ed.map;
  m.alteredSource.clear();
  m.alteredWhy.clear();
  const bool cut = rep.pointsCut || rep.namesCut || rep.labelsCut;
  if (rep.overflows > 0) {
    // A number a 16-bit point cannot hold is an overflow; it is held at the limit.
    ShowLine(ed, 41,
             "OVERFLOW: " + std::to_string(rep.overflows) + " numbers beyond -32768..32767 (first in line " +
                 std::to_string(rep.firstOverflowLine) + "), held at the limit",
             12);
    m.alteredWhy = "CHANGED AT LOAD";
    AskKeyLine(ed, "HIT");
  }
  if (cut) {
    ShowLine(ed, 41,
             "MAP TOO LARGE FOR GRIDLY: only the first " + std::to_string(m.PointCount()) +
                 " records and " + std::to_string(m.LabelCount()) + " labels were loaded",
             12);
    // When numbers overflowed and the file was cut as well, both messages are shown in turn, but
    // this reason replaces the first and is the one quoted at the save.
    m.alteredWhy = "CUT AT LOAD";
    AskKeyLine(ed, "HIT");
  }
  if (cut || rep.overflows > 0) m.alteredSource = full;
}

// Keeps asking until a file is loaded, a new map is made, or Q is given while a map is held. An
// unreadable file leaves the map in memory as it was and brings the prompt back.
bool LoadMapFile(Editor& ed) {
  auto& m = ed.map;
  for (;;) {
    const std::string answer =
        AskLine(ed, " MAP FILENAME, or NEW, ? for list, or Q to quit)" + m.MapsDir);
    if (answer.empty()) continue;
    if (answer == "Q") {
      // The count is tested first because P(1) indexes the list unchecked. A map whose first
      // record has a zero y does not count as held, so Q then goes to QuitEditor.
      const bool held = m.loaded && m.PointCount() >= 1 && m.P(1).y != 0;
      if (held) return false;
      QuitEditor(ed);
      // Whenever QuitEditor returns, there is still no map to go back to, so the question is put
      // again.
      continue;
    }
    if (answer == "?") {
      ListMapsDirectory(ed);
      continue;
    }
    if (answer == "NEW") {
      NewMap(ed);
      return true;
    }
    const double t0 = ed.pf.clock->Timer();
    const std::string full = LoadFileName(answer, m.MapsDir);
    std::vector<std::string> lines;
    if (!ReadAllLines(ed, full, lines)) {
      ed.pf.trap.LastError = 0;
      ed.pf.screen.Print("\n");
      continue;
    }
    // The directory follows the file: after "C:\MAPS\USA", a plain "OHIO" means
    // "C:\MAPS\OHIO.MAP", for saves as well.
    m.MapsDir = DirectoryOf(full, m.MapsDir);
    m.ShownDir = m.MapsDir;
    m.MapName = full;
    ShowLine(ed, 43, " Loading " + full + "...", 10);
    mapfile::ReadOptions opts;
    // These are the editor's own array sizes, larger than the main program's limits (18000 records
    // against 3000 points); SaveMapFile warns about the smaller ones.
    opts.maxPoints = Capacities::kPointRecords;
    opts.maxNames = Capacities::kNames;
    opts.maxLabels = Capacities::kLabelRecords;
    mapfile::ReadReport rep;
    mapfile::MapData data = mapfile::ReadMap(lines, opts, &rep);
    // A file that ends too early is reported through the trap; if Raise returns, the load goes on
    // with what was parsed.
    if (rep.pastEndReads > 0) ed.pf.trap.Raise(pc::err::kInputPastEnd);
    ed.pf.trap.LastError = 0;
    EditorDefaults(ed);
    // Set after EditorDefaults so that the defaults cannot undo it.
    if (mapfile::IsGeneratedMap(data.header.formatLine)) ed.opt.RedrawOn = false;
    ApplyLoadedMap(ed, std::move(data));
    ReportAlteredLoad(ed, full, rep);
    m.LoadTime = ed.pf.clock->Timer() - t0;
    return true;
  }
}

bool SaveMapFile(Editor& ed) {
  auto& m = ed.map;
  auto& s = ed.pf.screen;
  // Only a write-protect failure comes round again, for three tries in all; every other outcome
  // returns from inside the loop.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::string k = AskKeyLine(ed, "Save in Normal, Compressed, or LineFormat [L]");
    if (k == "\x1b") return false;
    // LineFormat is the default: any key but N, C or Escape selects it.
    mapfile::Coding coding = mapfile::Coding::LineFormat;
    if (k == "N") coding = mapfile::Coding::Normal;
    else if (k == "C") coding = mapfile::Coding::Compressed;
    m.MapFormat = coding;
    if (coding != mapfile::Coding::Normal) {
      // Checked before a name is asked for, so an unsuitable map never reaches the file. The
      // offending record numbers are listed and the format falls back to Normal.
      const std::vector<int> bad = mapfile::OutOfRangeRecords(m.data);
      if (!bad.empty()) {
        for (int i : bad) s.Print("Pt" + PrintNumber(static_cast<Single>(i)) + "\n");
        m.MapFormat = mapfile::Coding::Normal;
        s.Locate(20, 10);
        s.Print("POINTS OUT OF RANGE.  CANNOT SAVE AS COMPRESSED\n\n");
        s.Print("All points must be inside the yellow box showing the limits\n");
        s.Print("for point values in the Compressed and LineFormats.\n");
        AskKeyLine(ed, "HIT");
        ShowStatusLine(ed);
        return false;
      }
      if (mapfile::ForceFirstHeader(m.data)) {
        // Both counters move up with the list, to stay on the same point and feature once a header
        // stands in front.
        ++m.CurrentPoint;
        ++m.CurrentFeature;
      }
    }
    // The name changes only with a save that worked.
    const std::string oldName = m.MapName;
    std::string answer = AskLine(ed, "Enter file name to save (" + m.MapName + ")");
    // The comparison ignores case, and an empty alteredSource matches nothing, so maps loaded in
    // full skip this question. Typing the same name at the second prompt is accepted as consent.
    if (answer.empty() && !m.MapName.empty() && SameName(m.MapName, m.alteredSource)) {
      // What was loaded is not the whole file: only a name typed out writes over it.
      ShowLine(ed, 43, "THIS MAP WAS " + m.alteredWhy + ": a plain ENTER will not write it over its file.", 12);
      answer = AskLine(ed, "Type the name to write over " + m.MapName + ", or another name");
      if (answer.empty()) return SaidNotSaved(ed, "No file name given -- map NOT saved");
    }
    if (!answer.empty()) {
      if (Instr(3, answer, ".") == 0) answer += ".map";
      m.MapName = IsFullName(answer) ? answer : m.MapsDir + answer;
    }
    if (m.MapName.empty()) {
      m.MapName = oldName;
      // A new map has no name yet: nothing is written over a file unasked.
      return SaidNotSaved(ed, "No file name given -- nothing was saved");
    }
    ShowLine(ed, 43, "Saving map to file named " + m.MapName + " ...", 10);
    m.LastFileName = m.MapName;
    ed.pf.trap.LastError = 0;
    // The whole text is built before the file is opened, so the write callback has nothing left to
    // do but print it.
    const std::string text = mapfile::WriteMap(m.data, coding);
    int failure = 0;
    {
      // Every failure of the writing comes back here to be told, not to
      // the trap's general report.
      pc::TrapScope scope(ed.pf.trap, [&](int e) -> std::optional<pc::Resume> {
        // Only the first error is kept, since Resume::Next lets the writing run on and later
        // errors may merely follow from it.
        if (failure == 0) failure = e;
        return pc::Resume::Next;
      });
      const bool ok = ed.pf.dos->SaveWhole(3, m.MapName, [&] { ed.pf.dos->Print(3, text); });
      // SaveWhole can report failure without any error having been trapped; that case is told as a
      // full disk.
      if (!ok && failure == 0) failure = pc::err::kDiskFull;
    }
    if (failure != 0) {
      ed.pf.trap.LastError = 0;
      ed.pf.dos->Close(3);
      const std::string name = m.MapName;
      // Restored before the retry or the return, so the next prompt offers the name the map had
      // before.
      m.MapName = oldName;
      if (failure == pc::err::kPermissionDenied || failure == 71) {
        ShowLine(ed, 41, name + ": WRITE PROTECTED!...", 12);
        continue;
      }
      return SaidNotSaved(ed, "*** SAVE FAILED (" + SaveFailure(failure) + ") -- " + name + " NOT saved ***");
    }
    // The file now matches the map in memory, so a later plain ENTER may write over it again.
    if (SameName(m.MapName, m.alteredSource)) m.alteredSource.clear();
    s.Locate(kRows - 1, 1);
    m.ChangeCount = 0;
    // The save has already succeeded here; this is a warning and the result stays true. A map of
    // 3001 points triggers it, one of 3000 does not.
    if (m.PointCount() > Capacities::kPoints || m.LabelCount() > Capacities::kLabels) {
      s.Cls();
      s.Locate(9, 29);
      s.Print("CAUTION!\n\n\n");
      if (m.PointCount() > Capacities::kPoints)
        s.Print("            The number of points," + PrintNumber(static_cast<Single>(m.PointCount())) +
                "is greater than" + PrintNumber(Capacities::kPoints) + "\n");
      if (m.LabelCount() > Capacities::kLabels)
        s.Print("            The number of LABELS," + PrintNumber(static_cast<Single>(m.LabelCount())) +
                "is greater than" + PrintNumber(Capacities::kLabels) + "\n");
      s.Locate(18, 12);
      s.Print(" Therefore this map will not work with QXTO (yet) ");
      AskKeyLine(ed, "HIT");
    }
    return true;
  }
  return SaidNotSaved(ed, "*** SAVE FAILED -- map NOT saved ***");
}

// The path typed is remembered in ShownDir alone. MapsDir does not change, so a file seen in
// another directory has to be loaded by its full name.
void ListMapsDirectory(Editor& ed) {
  auto& s = ed.pf.screen;
  const std::string a = AskLine(ed, "Enter PATH to your maps DIRECTORY (" + ed.map.ShownDir + ")");
  if (!a.empty()) ed.map.ShownDir = a;
  // The pattern "*.*" is appended directly, so the path has to end in a backslash.
  if (ed.map.ShownDir.empty() || ed.map.ShownDir.back() != '\\') ed.map.ShownDir += "\\";
  s.Cls();
  s.Print("Searching " + ed.map.ShownDir + " Directory:\n");
  const auto files = ed.pf.dos->Files(ed.map.ShownDir + "*.*");
  int col = 0;
  for (const auto& f : files) {
    std::string name = f;
    const size_t slash = name.rfind('\\');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    s.Print(basic::Fixed(name, 16));
    // Five names of 16 characters fill an 80-column row.
    if (++col == 5) {
      s.Print("\n");
      col = 0;
    }
  }
  s.Print("\n\n\nHit any GRIDLY command...");
}

// An empty answer leaves `value` untouched, which lets callers pass the current value as the
// default.
void AskLatLong(Editor& ed, const std::string& question, double& value) {
  const std::string a = AskLine(ed, question + "(decimal or deg,min) [" +
                                         basic::Trim(Str(static_cast<Single>(value))) + "]");
  if (a.empty()) return;
  const int comma = Instr(2, a, ",");
  double deg = 0, min = 0;
  if (comma > 0) {
    deg = basic::Val(basic::Left(a, comma - 1));
    min = basic::Val(basic::Mid(a, comma + 1));
  } else {
    deg = basic::Val(a);
  }
  // Minutes take the sign of the degrees, so they lead away from zero: "39,30" gives 39.5 and
  // "-77,15" gives -77.25.
  value = deg + basic::Sgn(deg) * min / 60;
}

// Needs the centre and a nonzero DotsPerDegree in the header already, as the range and the view
// are derived from them.
void NewMapHeader(Editor& ed) {
  auto& m = ed.map;
  auto& h = m.H();
  h.comment[3] = "LAT of CENTER";
  h.comment[4] = "LON of CENTER";
  // The range shrinks as the scale grows: 450 dots per degree give 30000 / 450 = 66.7, which
  // ZoomForRange turns into 64.
  h.MapRange() = static_cast<Single>(30000.0 / h.DotsPerDegree());
  h.comment[5] = "Map range from center";
  h.comment[2] = "Pixels per degree";
  h.Reserved() = 1;
  h.comment[6] = "Reserved";
  h.formatLine = "NEW Map made by GRIDLY...";
  ed.view.Zoom = ed.view.LabelZoom = ZoomForRange(h.MapRange());
  ed.view.ViewCentreLat = ed.view.CursorLat = h.MapCentreLat();
  ed.view.ViewCentreLong = ed.view.CursorLong = h.MapCentreLong();
  // Records count from 1, so element 0 is a filler in each list. The map starts with one zero
  // record, and CurrentPoint 2 stands just past it.
  m.data.points = {MapPoint{}, MapPoint{0, 0}};
  m.data.featureNames = {"", "Labels follow"};
  m.data.labels = {mapfile::MapLabel{}};
  m.CurrentPoint = 2;
  m.CurrentFeature = 1;
}

void NewMap(Editor& ed) {
  auto& s = ed.pf.screen;
  auto& m = ed.map;
  // Read before the old map is discarded, so its origin is offered as the default.
  double lat = m.H().OriginLat(), lon = m.H().OriginLong(), dpd = 0;
  for (;;) {
    s.Cls();
    s.Print("Points are measured to the right and down from the map origin.\n");
    AskLatLong(ed, "Enter the LAT  of the ORIGIN ", lat);
    AskLatLong(ed, "Enter the LONG of the ORIGIN ", lon);
    s.Locate(6, 1);
    s.Print("Choose best dots per degree for your map scale:\n\n");
    s.Print("Scale  Range  Reslutn Dots/Deg\n");
    s.Print("------------- ------- -------\n");
    s.Print("       128 mi 400 yds  240\n");
    s.Print("2M:1    64 mi 200 yds  450\n");
    s.Print("1M:1    32 mi 100 yds  900\n");
    s.Print("100K:1  16 mi 160 ft  1800\n");
    s.Print("4 Quads  8 mi  80 ft  3600\n");
    s.Print("1 Quad   4 mi  40 ft  7200\n\n");
    s.Print("Enter desired Dots/Deg ");
    dpd = basic::Val(ReadTypedLine(ed, false));
    // Dots per degree is a divisor below and in NewMapHeader. An answer that reads as zero repeats
    // all the questions, with the latitude and longitude just given as defaults.
    if (dpd != 0 && std::isfinite(dpd)) break;
  }
  // Only the comments of lines 1 and 2 outlive the map held before.
  EditorDefaults(ed);
  mapfile::MapData fresh;
  // Copied before the move below, which replaces the header they come from.
  fresh.header.comment[0] = m.H().comment[0];
  fresh.header.comment[1] = m.H().comment[1];
  m.data = std::move(fresh);
  m.H().OriginLat() = static_cast<Single>(lat);
  m.H().OriginLong() = static_cast<Single>(lon);
  // Puts the centre 500 dots below and 756 dots to the right of the origin; both are subtracted
  // because north and west are positive. At 450 dots per degree, origin 40, 78 gives a centre near
  // 38.89, 76.32.
  m.H().MapCentreLat() = static_cast<Single>(lat - 500 / dpd);
  m.H().MapCentreLong() = static_cast<Single>(lon - 756 / dpd);
  m.H().DotsPerDegree() = static_cast<Single>(dpd);
  NewMapHeader(ed);
  m.MapFormat = mapfile::Coding::Normal;
  m.data.coding = mapfile::Coding::Normal;
  m.ChangeCount = 0;
  m.loaded = true;
  // A new map has no file yet; the save asks for one.
  m.MapName.clear();
  // The mark belongs to the map just dropped and would otherwise still guard its file name.
  m.alteredSource.clear();
  ed.labels = LabelState{};
  s.Cls();
  s.Print("YOU MAY NOW DRAW A NEW MAP...\n\n\n\n");
  s.Print("YELLOW box shows the maximum values for this ORIGIN and SCALE.\n\n");
  s.Print("WHITE  box shows the current map range to be entered into MAPLIST.xxx.\n\n\n");
  s.Print("USING CURSOR WITHOUT DIGITIZER:  Move coursor to starting point for a NEW\n");
  s.Print("feature and hit EDIT-NEW. Then enter new feature name (not used except for\n");
  s.Print("your own reference) and continue moving cursor and hitting EDIT-ADD.\n\n\n");
  s.Print("USING A DIGITIZER:  First, use FILES-OPEN to OPEN the digitizer COM port. Then\n");
  s.Print("use EDIT-BEGIN to BEGIN each new map feature.  Enter the name and color of the\n");
  s.Print("new feature.  Then use the digitizer mouse to add more points.\n\n\n\n");
  s.Print("Add LABELS on the map at the current cursor location by using LABELS-ADD. \n\n\n");
  s.Print("When you are finished, be sure to do a FILES-SAVE...\n\n\n\n");
  s.Print("FOR HELP, REMEMBER THE  H  KEY!");
  AskKeyLine(ed, "HIT");
}

}  // namespace gridly
