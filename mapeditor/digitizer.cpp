// The digitizer tablet on COM1 or COM2 as file 1: opening it with its
// test loop and the two-point calibration, and the records that move the
// cursor and add points. Every wait for the tablet ends after a while or
// with Escape, so a missing tablet, a wrong port or speed, or a stream
// that never sends CR cannot hold the editor.
#include <algorithm>
#include <cmath>

#include "mapeditor/editor.h"

namespace gridly {

using basic::PrintNumber;

namespace {

// A record is a few digits and two commas; anything much longer that has
// not ended is noise (a wrong speed or word length).
constexpr size_t kLongestRecord = 80;
// How long the edit loop waits for the end of a record that has begun.
constexpr double kRecordEndSeconds = 1;

constexpr const char* kNoRecord =
    "No record came from the digitizer: check its port, 9600 baud, bits and cable.";

// Prints a line of the text page at a row, cleared to its end.
void At(Editor& ed, int row, const std::string& text) {
  ed.pf.screen.Locate(row, 1);
  ed.pf.screen.Print(basic::Fixed(text, 80));
}

void PrintLines(Editor& ed, std::initializer_list<const char*> lines) {
  for (const char* l : lines) ed.pf.screen.Print(std::string(l) + "\n");
}

// The reason the opening ended early, on the page until a key.
void GiveUp(Editor& ed, const std::string& why) {
  CloseDigitizer(ed);
  At(ed, 38, why);
  At(ed, 39, "DIGITIZER NOT OPENED.");
  AskKeyLine(ed, "HIT");
}

// A record with a position, the others skipped, within `seconds`.
TabletRead ReadPosition(Editor& ed, double seconds) {
  const double start = ed.pf.clock->Timer();
  for (;;) {
    const double left = seconds - pc::TimerAge(ed.pf.clock->Timer(), start);
    if (left <= 0) return TabletRead::TimedOut;
    TabletRecord r;
    const TabletRead got = ReadDigitizerRecord(ed, r, left);
    if (got != TabletRead::Record) return got;
    if (r.position) return got;
  }
}

// The raw position of a reference point, shown on its row; false when the
// operator or the tablet gave up.
bool ReadReference(Editor& ed, int row, const std::string& ask, double& x, double& y) {
  At(ed, row, ask);
  const TabletRead got = ReadPosition(ed, kTabletWaitSeconds);
  if (got != TabletRead::Record) {
    GiveUp(ed, got == TabletRead::Aborted ? "Calibration stopped." : kNoRecord);
    return false;
  }
  x = ed.dig.rawX;
  y = ed.dig.rawY;
  At(ed, row, "Digitizer reads " + PrintNumber(static_cast<float>(x)) + PrintNumber(static_cast<float>(y)) +
                  " for this point.");
  return true;
}

// The calibration by two reference points; false when the operator or the
// tablet gave up.
bool Calibrate(Editor& ed) {
  auto& s = ed.pf.screen;
  auto& cal = ed.dig.cal;
  for (;;) {
    s.Cls();
    PrintLines(ed, {"NEXT YOU MUST ESTABLISH THE SCALE OF YOUR DIGITIZER.",
                    "Both the HORZ and VERT scale are established by two points, the first near the",
                    "top, the second near the bottom.  THese points must also be WIDELY separated",
                    "both Vertically AND Horizontally.",
                    "If the map is not exactly MERCATOR, use points within the area where you are",
                    "working, not on the extreme corners.  IE:  choose points in the center of the",
                    "upper left quadrant and the lower right quadrant. (or the opposite diagonal)", ""});
    s.Print("To establish the upper reference point:\n");
    TabletCalibration next = cal;
    AskLatLong(ed, "Enter lat ", next.lat1);
    AskLatLong(ed, "Enter long ", next.lon1);
    if (!ReadReference(ed, 12, "Place mouse/pen on the upper point and press the 0 button.", next.x1, next.y1))
      return false;
    s.Locate(13, 1);
    s.Print("NOW Establish the lower reference point:\n");
    AskLatLong(ed, "Enter LAT ", next.lat2);
    AskLatLong(ed, "Enter LONG ", next.lon2);
    if (!ReadReference(ed, 14, "Place mouse/pen on lower point and press the 0 button.", next.x2, next.y2))
      return false;
    if (next.Solve()) {
      cal = next;
      return true;
    }
    // Equal counts across or down give no scale: both points again.
    At(ed, 16, "The two points read the same X or Y on the tablet: no scale can be formed.");
    At(ed, 17, "Choose points WIDELY separated both Vertically AND Horizontally.");
    if (AskKeyLine(ed, "HIT") == "\x1b") {
      GiveUp(ed, "Calibration stopped.");
      return false;
    }
  }
}

}  // namespace

TabletRecord ParseTabletRecord(std::string_view line) {
  TabletRecord r;
  const size_t c1 = line.find(',');
  if (c1 == std::string_view::npos) return r;
  const size_t c2 = line.find(',', c1 + 1);
  const double first = basic::Val(line.substr(0, c1));
  const double second = basic::Val(line.substr(c1 + 1, c2 == std::string_view::npos ? std::string_view::npos : c2 - c1 - 1));
  // Counts far beyond any tablet are noise, not a place.
  if (!std::isfinite(first) || !std::isfinite(second) || std::fabs(first) > 1e7 || std::fabs(second) > 1e7)
    return r;
  r.position = true;
  r.x = 5000 - first;
  r.y = second;
  if (c2 != std::string_view::npos) {
    r.hasButton = true;
    const char last = line.back();
    r.button = last >= '0' && last <= '9' ? last - '0' : 0;
  }
  return r;
}

bool TabletCalibration::Solve() {
  if (x1 == x2 || y1 == y2) return false;
  const double px = (lon1 - lon2) / (x1 - x2), py = (lat1 - lat2) / (y1 - y2);
  if (!std::isfinite(px) || !std::isfinite(py)) return false;
  perCountX = px;
  perCountY = py;
  return true;
}

void TabletCalibration::ToLatLong(double x, double y, double& lat, double& lon) const {
  // A tablet far off its calibration is held to a whole turn of the globe.
  lat = std::clamp((y - y2) * perCountY + lat2, -360.0, 360.0);
  lon = std::clamp((x - x2) * perCountX + lon2, -360.0, 360.0);
}

void CloseDigitizer(Editor& ed) {
  ed.pf.dos->Close(1);
  ed.dig.open = false;
  ed.dig.partial.clear();
}

TabletRead ReadTabletLine(Editor& ed, std::string& line, double seconds, std::string* key) {
  auto& d = ed.dig;
  auto& dos = *ed.pf.dos;
  line.clear();
  // Keys typed meanwhile (but Escape) are kept for what comes next, in
  // their order.
  std::vector<std::string> typed;
  struct GiveBack {
    Editor& ed;
    std::vector<std::string>& keys;
    ~GiveBack() {
      std::vector<std::string> rest;
      while (ed.pf.input.KeyWaiting()) rest.push_back(ed.pf.input.Inkey());
      for (auto& k : keys) ed.pf.input.PushKey(std::move(k));
      for (auto& k : rest) ed.pf.input.PushKey(std::move(k));
    }
  } giveBack{ed, typed};
  const double start = ed.pf.clock->Timer();
  for (;;) {
    if (dos.IsOpen(1)) {
      const int n = dos.ComWaiting(1);
      if (n > 0) d.partial += dos.ComRead(1, n);
    }
    const size_t cr = d.partial.find('\r');
    if (cr != std::string::npos) {
      line = d.partial.substr(0, cr);
      d.partial.erase(0, cr + 1);
      // A record is plain text: the LF of a tablet that ends its lines with
      // CR LF, and bytes a wrong speed or word length makes, are no part of it.
      std::erase_if(line, [](char c) { return static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126; });
      return TabletRead::Record;
    }
    if (d.partial.size() > kLongestRecord) d.partial.erase(0, d.partial.size() - kLongestRecord);
    for (std::string k = ed.pf.input.Inkey(); !k.empty(); k = ed.pf.input.Inkey()) {
      if (k == "\x1b") return TabletRead::Aborted;
      if (key) {
        *key = k;
        return TabletRead::Key;
      }
      typed.push_back(std::move(k));
    }
    if (!dos.IsOpen(1) || pc::TimerAge(ed.pf.clock->Timer(), start) >= seconds) return TabletRead::TimedOut;
    IdleTurn(ed);
  }
}

TabletRead ReadDigitizerRecord(Editor& ed, TabletRecord& record, double seconds) {
  std::string line;
  const TabletRead got = ReadTabletLine(ed, line, seconds);
  if (got != TabletRead::Record) return got;
  Beeps(ed, 2);
  record = ParseTabletRecord(line);
  if (record.position) {
    ed.dig.rawX = record.x;
    ed.dig.rawY = record.y;
  }
  return got;
}

TabletRead DigitizerInput(Editor& ed, double seconds) {
  auto& d = ed.dig;
  TabletRecord r;
  const TabletRead got = ReadDigitizerRecord(ed, r, seconds);
  if (got != TabletRead::Record) return got;
  if (r.hasButton) d.button = r.button;
  if (d.penMode) d.button = 0;
  d.cal.ToLatLong(d.rawX, d.rawY, ed.view.CursorLat, ed.view.CursorLong);
  // Further records stay on the port: the next passes take them one by
  // one, so quick clicks are not lost.
  return got;
}

bool PollDigitizer(Editor& ed) {
  auto& d = ed.dig;
  if (!d.open || !ed.pf.dos->IsOpen(1)) return false;
  const int waiting = ed.pf.dos->ComWaiting(1);
  if (waiting + static_cast<int>(d.partial.size()) <= 9 && d.partial.find('\r') == std::string::npos)
    return false;
  const TabletRead got = DigitizerInput(ed, kRecordEndSeconds);
  if (got == TabletRead::TimedOut) {
    // The rest of the record never came: what there is cannot be a record.
    d.partial.clear();
    ShowLine(ed, 43, "Digitizer sent a record without its end (CR): dropped.", 12);
  }
  return got == TabletRead::Record;
}

void OpenDigitizer(Editor& ed) {
  auto& s = ed.pf.screen;
  auto& d = ed.dig;
  s.Cls();
  CloseDigitizer(ed);
  PrintLines(ed, {"DIGITIZER INITIALIZATION:", "",
                  "Only Mercator projection charts will give absolutely accurate results.", "",
                  "The digitizr should operate at 9600,N,8,1 in POINT mode with 200 LPI resolution.",
                  "The FORMAT outputs X,Y,C values separated by commas (C is for button pressed.", "",
                  "Set up the digitizer according to your model's instructions.  For the model",
                  "23360, use the drawing board menu by pressing the mouse button 0 on the SETUP",
                  "label so that the LED is ON.  Then move the mouse to each other label and",
                  "use the 0 button to toggle the value ON or off as follows:", "",
                  "POINT is ON                             PARITY 7/8 and 1 are ON ",
                  "BAUDRATE 3 is ON                        FORMAT is ON ON off ON",
                  "DATA RATE doesn't matter                RESOLUTION off off ON", ""});
  s.Print("DIGITIZER connected to COM1 or COM2 (1) ");
  const std::string port = ReadTypedLine(ed, false) == "2" ? "COM2" : "COM1";
  s.Print("\n9600 baud.  Is digitizer 7 or 8 bits (8) ");
  const std::string bits = ReadTypedLine(ed, false) == "7" ? "E,7" : "N,8";
  s.Print("\n");
  ed.map.LastFileName = port;
  ed.pf.trap.LastError = 0;
  if (!ed.pf.dos->OpenCom(1, port + ":9600," + bits + ",1,cs0,ds0,cd0") || ed.pf.trap.LastError != 0) {
    ed.pf.trap.LastError = 0;
    GiveUp(ed, "The port " + port + " could not be opened.");
    return;
  }
  d.open = true;
  // F3 and F4 start features again instead of changing the border threshold.
  ed.maplist.read = false;

  s.Cls();
  PrintLines(ed, {"FIRST, TEST THE DIGITIZER, AND GET THE MAP ON STRAIGHT.",
                  "Move mouse/pen and hit the 0 button (or touch tablet) to see if the ouput",
                  "is in the desired format.  While doing this, verify that your map is on",
                  "straight.  The Y values should be the same for any LATITUDE line on both the",
                  "right and left edges of the map.  If not, move your map to get it horizontal.",
                  "Play with this until you get the map on straight & the right format.",
                  "OUTPUT FORMAT:",
                  "XXXXX,YYYYY,APn (Only the X and Y values are important (4 or 5 digits are OK)",
                  "                (APn usually represents the buttons.  A four button mouse will",
                  "                (output a 0,1,2, or 3.  The 0 ADDS a point, the 1 begins a RED",
                  "                (road, a 2 begins a GRAY road and the 3 only moves the cursor.",
                  "                If your mouse is not putting out these numbers (Especially 0),",
                  "                then select ONE BUTTON mode when asked."});
  At(ed, kRows, "Hit ENTER and press 0 button on mouse to continue...");
  // The raw records as they come, until a key; the first record after the
  // key ends the test (hence "press 0 button").
  int row = 14;
  double keyAt = -1;
  for (;;) {
    std::string line, key;
    const TabletRead got = ReadTabletLine(ed, line, 0.25, keyAt < 0 ? &key : nullptr);
    if (got == TabletRead::Aborted) {
      GiveUp(ed, "Digitizer test stopped.");
      return;
    }
    if (got == TabletRead::Key) keyAt = ed.pf.clock->Timer();
    if (got == TabletRead::Record) {
      At(ed, row, line);
      row = row >= 40 ? 14 : row + 1;
      if (keyAt >= 0) break;
    }
    if (keyAt >= 0 && pc::TimerAge(ed.pf.clock->Timer(), keyAt) >= kTabletWaitSeconds) {
      GiveUp(ed, kNoRecord);
      return;
    }
  }
  const std::string buttons = AskKeyLine(ed, "Is your digitizer FOUR (4) or more buttons, OR a PEN (1). [1]");
  d.penMode = buttons == "\r" || buttons == "1";
  if (!Calibrate(ed)) return;
  s.Cls();
  PrintLines(ed, {"***** YOU ARE NOW READY TO USE THE DIGITIZER  *****", "",
                  "The digitizer works like the cursor and EDIT-ADD command.  Each point click",
                  "adds a point to the current feature just as if you had hit EDIT-ADD.  The",
                  "new point is added after the current MapPoint identified by the white circle. ",
                  "With the digitizer, do NOT use the EDIT-NEW command which always begins at the",
                  "current cursor location.  For the digitizer, use EDIT-BEGIN to BEGIN a new",
                  "feature.  You will be asked to identify the name and color of the new feature.",
                  "From then on, just move the digitizer mouse (or pen) to ADD new points.  ",
                  "If your digitizer mouse has 4 buttons, use the first (left) button for ADDing ",
                  "points, use the 4th (right) button to just move the cursor with no action.",
                  "With point-pens or single button mice, press F1 and the next use of the Pen ",
                  "will just move the cursor, NOT add a point.",
                  "On a four button mouse, the 2nd will BEGIN a RED #4 line, and the 3rd will",
                  "begin a gray color #7 line."});
  AskKeyLine(ed, "HIT");
}

}  // namespace gridly
