// The map editor's state and routines. One Editor object owns everything
// the editor knows; every routine takes it first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mapeditor/digitizer.h"
#include "mapeditor/mapfile/mapfile.h"
#include "mapeditor/mapfile/maplist.h"
#include "platform/platform.h"

namespace gridly {

using basic::Single;
using mapfile::MapPoint;

// Capacities: the main program's limits and the editor's arrays.
struct Capacities {
  static constexpr int kMaps = 170;
  static constexpr int kMapListEntries = 340;
  static constexpr int kPoints = 3000;
  static constexpr int kPointRecords = 18000;
  static constexpr int kLabels = 199;
  static constexpr int kLabelRecords = 398;
  static constexpr int kNames = 1900;
  static constexpr int kTrack = 1000;
  // The lines of the largest map the editor holds (header, a line per
  // record, the feature names, the labels): a file is read no further.
  static constexpr int kFileLines = 8 + kPointRecords + kNames + kLabelRecords + 2;
};

inline constexpr const char* kVersionText = "41";
inline constexpr int kScreenCentreX = 320;
inline constexpr int kScreenCentreY = 175;
inline constexpr int kRows = 43;

// The map in memory: the file's contents plus the editing counters.
struct MapState {
  mapfile::MapData data;  // header, point list, feature names, labels
  int CurrentPoint = 0;
  int CurrentFeature = 0;
  int ChangeCount = 0;
  int CurColour = 0;
  mapfile::Coding MapFormat = mapfile::Coding::Normal;
  std::string MapName;
  std::string MapsDir = "MAPS\\";
  std::string ShownDir = "MAPS\\";   // the directory FILES-Directory offers
  std::string LastFileName;          // the trap names it in its marks
  double LoadTime = 0;
  bool loaded = false;               // a map (loaded or new) is held
  // What the load could not hold as the file has it (too large, numbers
  // beyond 16 bits); a plain ENTER at the save does not write over
  // `alteredSource` then.
  std::string alteredSource;
  std::string alteredWhy;

  int PointCount() const { return data.PointCount(); }
  int FeatureCount() const { return data.FeatureCount(); }
  int LabelCount() const { return data.LabelCount(); }
  MapPoint& P(int i) { return data.points[static_cast<size_t>(i)]; }
  const MapPoint& P(int i) const { return data.points[static_cast<size_t>(i)]; }
  mapfile::MapHeader& H() { return data.header; }
  const mapfile::MapHeader& H() const { return data.header; }
};

// Scale, projection, cursor and drawing state of the map page.
struct ViewState {
  Single Zoom = 64, LabelZoom = 64;
  double PixelsPerDegree = 10000.0 / 64, YPerUnit = 1, XAspect = 1.3714286, XPerUnit = 1;
  double CentreX = 0, CentreY = 0;
  double ViewCentreLat = 0, ViewCentreLong = 0;
  double CursorLat = 0, CursorLong = 0;
  int CursorX = -100, CursorY = -100;      // pixel of the sprite drawn (for erasing)
  bool cursorDrawn = false;
  int markerX = -100, markerY = -100;      // current-point marker
  int markerColour = 15;
  bool markerDrawn = false;
  int drawColour = 15;
  uint16_t style = 0xFFFF;
  bool penUp = false;
  pc::Screen::Image cursorImage;
};

struct Options {
  bool ShowEndpoints = true;
  bool ShowPoints = false;
  bool WhiteRR = false;
  bool LabelsOn = true;
  bool RedrawOn = true;
  bool AutoCntr = false;
  bool EditLock = false;
  bool BeepsOff = false;
  bool RangeRingSetting = true;  // SETUP-S; no command reads it
  int lockFrameColour = 15;
};

struct LoopState {
  std::string K;        // key of this pass
  std::string ext;      // extended-key text
  double StepX = 0, StepY = 0;
  double lastRightTime = -10;
  int mouseX = -1, mouseY = -1;
  bool mousePresent = false;
  bool buttonsHeld = false;  // the left or right button was down at this pass
  int ErrorCount = 0;
  std::string Mode = "UNKnown";
  bool mapPageShown = false;
  std::string lastKey;  // the last dispatched key (direction of CheckCurrentPoint)
};

struct MapListState {
  std::vector<mapfile::MapListEntry> entries;  // element 0 is entry 1
  bool read = false;
  std::string MaplistSpec = "MAPLISTS\\MAPLIST.USA";
  Single BorderThreshold = 256;
};

struct LabelState {
  int selected = 0;
  bool moveArmed = false;
};

struct TrackState {
  std::vector<double> lat{0.0}, lon{0.0};  // points from element 1
  bool shown = false;
  bool slowReplay = false;
  int Count() const { return static_cast<int>(lat.size()) - 1; }
};

// The tablet on file 1 once FILES-OpenDgtzrCom has opened and calibrated it.
struct DigitizerState {
  bool open = false;
  bool f1Armed = false;  // the next click only moves the cursor
  bool penMode = true;   // one button or a pen: every record adds a point
  int button = 0;        // of the last record
  double rawX = 0, rawY = 0;
  TabletCalibration cal;
  std::string partial;   // what came of a record not yet ended by CR
};

// The import and overlay task (TASKS-I, TASKS-O, LABELS-I).
struct ImportState {
  bool overlay = false;  // the other map's features are only drawn
  bool labels = false;   // its labels are added and every colour is taken
  std::string dir;       // of the last imported file
  std::string name;      // offered at the next import
  mapfile::Coding coding = mapfile::Coding::Normal;  // of the file being read
};

// Bounds on repeats so a persistent fault never hangs the editor.
struct TrapState {
  int retries = 0;        // repeats of the same failing call (57, 69)
  int lastRetryError = 0;
  int resumes = 0;        // resumes at EditorResume without a good pass between
  static constexpr int kMaxRetries = 5;
  static constexpr int kMaxResumes = 3;
};

struct EditorSettings {
  // Tests: end the run (EndProgram) after this many idle turns in a row
  // with no key waiting; 0 waits for ever.
  int maxIdleTurns = 0;
};

// Thrown by the trap to resume at EditorResume.
struct EditorResumeSignal {};

struct Editor {
  Editor(pc::Platform& platform, EditorSettings settings = {});
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  pc::Platform& pf;
  EditorSettings settings;
  MapState map;
  ViewState view;
  Options opt;
  LoopState loop;
  MapListState maplist;
  LabelState labels;
  TrackState track;
  DigitizerState dig;
  ImportState imports;
  TrapState trapState;
  int idleTurns = 0;
  pc::ErrorTrap::Handler previousTrap;
};

// --- start-up, loop, trap (gridly.cpp) ------------------------------------
int EditorStartup(Editor& ed);
// Graphics mode, text rows, palette and the cursor sprite.
void SetUpScreen(Editor& ed);
void EditorDefaults(Editor& ed);
void EditorReload(Editor& ed);
void EditLoop(Editor& ed);
// One pass; false when no input was there.
bool EditLoopPass(Editor& ed);
void DispatchKey(Editor& ed);
// False when the operator stayed in the editor.
bool QuitEditor(Editor& ed);
// True when it is safe to go on (nothing to save, saved, or declined).
bool AskSaveChanges(Editor& ed);
void ArmEditorTrap(Editor& ed);
pc::Resume EditorErrorTrap(Editor& ed, int error);
void EditorResume(Editor& ed);
void VersionScreen(Editor& ed);
// One turn of every wait: presents, takes input, gives up the slice.
void IdleTurn(Editor& ed);
std::string WaitKey(Editor& ed);

// --- prompts, menus, help (menus.cpp) -----------------------------------
void ShowLine(Editor& ed, int row, const std::string& text, int colour);
std::string AskKeyLine(Editor& ed, const std::string& question);
std::string AskLine(Editor& ed, const std::string& question);
// Reads a line typed at the text cursor; keepCase for label names.
std::string ReadTypedLine(Editor& ed, bool keepCase);
void Beeps(Editor& ed, int n);
void EditorHelp(Editor& ed);
void EditorFilesMenu(Editor& ed);
void TasksMenu(Editor& ed);
void EditorSetupMenu(Editor& ed);
void ChangeMenu(Editor& ed);
void UsgsNotice(Editor& ed);
extern const char* const kHelpLines[38];

// --- display (display.cpp) ----------------------------------------------
void ComputeScale(Editor& ed);
void RedrawMap(Editor& ed);
void RedrawFrom(Editor& ed, int start);
void DrawLabels(Editor& ed);
void CentreViewOnCursor(Editor& ed);
void RedrawAtCentre(Editor& ed);
void ShowCursor(Editor& ed);
void NudgeCursor(Editor& ed);
void ShowStatusLine(Editor& ed);
void ShowCounts(Editor& ed);
void DrawRangeBox(Editor& ed);
void ShowEditLock(Editor& ed);
void RangeRings(Editor& ed);
void SetStyleForColour(Editor& ed, int colour);
// Pixel of a map point and of a latitude and longitude.
void UnitToPixel(const Editor& ed, double X, double Y, double& x, double& y);
void LatLongToPixel(const Editor& ed, double lat, double lon, double& x, double& y);

// --- point and feature editing (editing.cpp) ---------------------------
int CursorMapX(const Editor& ed);
int CursorMapY(const Editor& ed);
void FindNearestPoint(Editor& ed, bool fromStart);
void AddPoint(Editor& ed);
bool MovePoint(Editor& ed);
void DeletePoint(Editor& ed);
void RemoveRecords(Editor& ed, int count);
void RemoveFeatureName(Editor& ed);
void SplitFeature(Editor& ed);
void KillFeature(Editor& ed);
void StartNewFeature(Editor& ed, bool digitizerMode);
void StartHotkeyFeature(Editor& ed, int colour, const std::string& name);
bool AskFeatureColour(Editor& ed);
bool AppendFeatureHeader(Editor& ed, const std::string& name);
void AddRefMarker(Editor& ed);
void RecolourFeature(Editor& ed);
void SetFeatureColour(Editor& ed);
void ReplaceColour(Editor& ed);
void TrimToYellowBox(Editor& ed);
void NextFeature(Editor& ed);
void PrevFeature(Editor& ed);
void CheckCurrentPoint(Editor& ed);
void ShowPointMarker(Editor& ed);
void CursorToPoint(Editor& ed);
void SetMapCentre(Editor& ed);
void SetMapRange(Editor& ed);
void ToggleEditLock(Editor& ed);
int FindFeatureStart(const Editor& ed);
void EditMenu(Editor& ed);
// Refuses a point, feature or label that would pass the list's capacity.
void SayMapFull(Editor& ed, const std::string& what);

// --- map files (files.cpp) ---------------------------------------------
// False when the load prompt was left with Q and a map is still held.
bool LoadMapFile(Editor& ed);
bool SaveMapFile(Editor& ed);
void ListMapsDirectory(Editor& ed);
void NewMap(Editor& ed);
void NewMapHeader(Editor& ed);
void AskLatLong(Editor& ed, const std::string& question, double& value);
// Name rules of loading and saving.
std::string LoadFileName(const std::string& answer, const std::string& mapsDir);
std::string DirectoryOf(const std::string& fullName, const std::string& otherwise);
// Every line of a DOS file through file number 3; false when it would not open.
bool ReadAllLines(Editor& ed, const std::string& dosName, std::vector<std::string>& lines);
void ApplyLoadedMap(Editor& ed, mapfile::MapData data);
// Tells what a load could not keep as the file has it, and marks the map
// so a plain ENTER does not save it over its source.
void ReportAlteredLoad(Editor& ed, const std::string& full, const mapfile::ReadReport& rep);
Single ZoomForRange(Single range);

// --- MAPLIST (maplist.cpp) -----------------------------------------------
bool ReadMapList(Editor& ed);
void ViewMapList(Editor& ed);
void MapListHeading(Editor& ed);
void ShowMapBorders(Editor& ed);
void DrawMapBorders(Editor& ed);
int BorderColour(Single range);

// --- labels (labels.cpp) -----------------------------------------------
void LabelsMenu(Editor& ed);
void SelectNearLabel(Editor& ed);
void AddLabel(Editor& ed);
void KillLabel(Editor& ed);
void DrawWxCircles(Editor& ed);

// --- whole-map tasks (tasks.cpp) ---------------------------------------
void TrimToBox(Editor& ed);
void ClearSinglePoints(Editor& ed);
void ScrunchMap(Editor& ed);
void JoinLines(Editor& ed);
void ChangeOrigin(Editor& ed);
// TASKS-I, TASKS-O and LABELS-I, as ed.imports says.
void ImportFeatures(Editor& ed);

// --- GPS track overlay (gpstrack.cpp) ------------------------------------
void LoadGpsTrack(Editor& ed);
void ListHistoryFiles(Editor& ed);
void DrawGpsTrack(Editor& ed);
// The position of a history line (degrees, + North, + West).
void HistoryPosition(std::string_view line, double& lat, double& lon);

// --- digitizer tablet (digitizer.cpp) ---------------------------------------
void OpenDigitizer(Editor& ed);
void CloseDigitizer(Editor& ed);
enum class TabletRead { Record, TimedOut, Aborted, Key };
// One line from the tablet, up to CR, within `seconds`; Escape aborts.
// Other keys are passed over, or end the wait (Key) when `key` is given.
TabletRead ReadTabletLine(Editor& ed, std::string& line, double seconds, std::string* key = nullptr);
// One record: the raw position (when it holds a comma) and a beep.
TabletRead ReadDigitizerRecord(Editor& ed, TabletRecord& record, double seconds);
// One record moves the cursor and sets the button.
TabletRead DigitizerInput(Editor& ed, double seconds);
// The edit loop's look at the tablet: a record when more than 9
// characters wait; true when one moved the cursor.
bool PollDigitizer(Editor& ed);
// How long a read waits for the operator's click.
inline constexpr double kTabletWaitSeconds = 30;

}  // namespace gridly
