// The packet engine's program-wide tables and the scalars every subsystem
// shares. Allocated once at start-up from the edition's capacities; they
// live until the program ends.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "basic/basic.h"
#include "engine/bulletins.h"
#include "engine/callrows.h"
#include "engine/dispatch.h"
#include "engine/messages.h"
#include "engine/ports.h"
#include "engine/queries.h"
#include "engine/scheduler.h"
#include "engine/statefile.h"
#include "engine/zore.h"

namespace qxto {

using basic::Single;

// A list whose rows 1..last scroll up by one as each new line comes in at
// the foot. The rows are read through a moving start, so a scroll moves no
// text: row 1's room becomes row `last`, ready to be written over. Row 0
// and the rows after `last` stay where they are.
class ScrollRows {
 public:
  size_t size() const { return rows_.size(); }
  void assign(size_t rows, const std::string& text) {
    rows_.assign(rows, text);
    span_ = start_ = 0;
  }
  std::string& operator[](size_t row) { return rows_[Slot(row)]; }
  const std::string& operator[](size_t row) const { return rows_[Slot(row)]; }

  void ScrollUp(size_t last) {
    if (rows_.size() < 2) return;
    last = std::min(last, rows_.size() - 1);
    if (last != span_) {
      // A new span: the rows are laid out from slot 1 again first.
      std::rotate(rows_.begin() + 1, rows_.begin() + 1 + static_cast<std::ptrdiff_t>(start_),
                  rows_.begin() + 1 + static_cast<std::ptrdiff_t>(span_));
      span_ = last;
      start_ = 0;
    }
    if (span_ < 2) return;
    start_ = start_ + 1 == span_ ? 0 : start_ + 1;
  }

 private:
  size_t Slot(size_t row) const {
    if (row == 0 || row > span_) return row;
    const size_t s = row - 1 + start_;
    return 1 + (s >= span_ ? s - span_ : s);
  }

  std::vector<std::string> rows_;
  size_t span_ = 0;   // the rows 1..span_ turn; the others never move
  size_t start_ = 0;  // the slot, counted from 1, that row 1 reads
};

struct Engine {
  // Tables, lower bound 0, upper bound as allocated by AllocateTables.
  std::vector<std::string> ReadList;        // msgs
  std::vector<Single> ReadDupCount;         // msgs
  std::vector<std::string> OutgoingQueue;   // msgs
  std::vector<Single> OutgoingNextSend;     // msgs
  std::vector<Single> OutgoingInterval;     // msgs
  // The status list and the station table are looked up by call; their
  // rows change only through CallRows, which keeps the index. The station
  // table's per-row records move with its rows.
  CallRows StatusList;                      // STRING*80, lines + 1
  CallRows StationLine;                     // STRING*80, cap + 1; row 0 the own station
  PerRowRecord<std::string> HeardPath{StationLine};  // STRING*50 (QXTOmax 60), cap + 1
  ScrollRows LogBuffer;                     // STRING*80, lines + 1
  PerRowRecord<std::string> HeardHistory{StationLine};  // STRING*23, cap + 2 (row cap + 2 counts queries)
  std::vector<std::string> DxSpotList;      // STRING*70, 9
  std::vector<std::string> RawLineRing;     // 14
  std::vector<std::string> BltnList;        // STRING*86, msgs + 1
  PerRowRecord<Single> StationNextSend{StationLine};             // cap
  PerRowRecord<basic::Integer> StationSendCount{StationLine};  // cap
  std::vector<std::string> HistoryBuffer;   // STRING*80, 160
  std::vector<std::string> VectorFont;      // 36, glyphs of SYSTEM\CHARS.SYS

  Single ReadCount = 0, OutgoingCount = 0, StatusCount = 0, StationCount = 0, LogCount = 0,
         BltnCount = 0, HistoryCount = 0;
  int RawLineIndex = 0, DxSpotIndex = 0;

  // Start-up state and the screen state shared with all drawing code.
  Single RestoreAtStart = -1, NoHomePosition = 0, MousePresent = 0;
  Single ScreenMode = 9, TextRows = 43, RowsSetting = 25, RowHeight = 14, MapCenterY = 175,
         MapYFactor = 1, SecondFactor = 1, SecondPage = 0, VisiblePage = 0, DisplaySuppressed = 0;
  std::string CfgFileName, MapListExt, PageCode = "OTHR", FileName, CurrentRoutine;
  Single HookedStation = -1, LastKeyTime = 0;

  // The work record of the station update.
  std::string WorkLine = std::string(80, ' '), DecodedLine;
  Single StationReady = 0, CurrentStation = 0;
  std::string LastDecision;  // four-character code of the last TNC line
  std::string KeyBuffer, CommandBuffer;  // A$ and C$, shown in the error report
  Receive rx;        // the receive path
  StateFiles files;  // the saved state
  Bulletins bltn;    // the bulletin list's flags

  // The station table's flags and the row numbers that follow its deletions
  // (-1 none; ObjectCycleRow 0 off).
  Single NewStationFlag = 0, FullNoticeShown = 0, TncIdCount = 0, DfBeamTime = 0, WarMode = 0;
  Single WxWatchRow = -1, LinkFrom = -1, LinkTo = -1, PendingRow = -1, DecodedRow = -1;
  // Line reception: flags cleared before every TNC line, and the records the
  // NMEA input leaves for the station update.
  Single StatusPending = 0, OwnFixPending = 0, ShowBorders = 0;
  std::string PendingRecord;
  TncPorts ports;  // the serial ports and the TNC dialogue

  // Settings of the configuration file, in the order of its lines, with
  // the start values of SetDefaults where they differ from 0 or empty.
  std::string TncPortName, TncKind = "TNC";
  Single TncModel = 0, DualBandTnc = 0, TncPortOn = 0, TncBaud = 0;
  std::string HfAlias = "ECHO";
  Single MapCenterLat = 0, MapCenterLon = 0, MapRange = 0;  // longitude positive west
  Single MaxBeaconInterval = 1800;
  std::string UnprotoPath = " VIA WIDE2-2";
  std::string Line10Reserved;
  Single HfBand = 0, GpsOnPort = 0;
  std::string DevicePortName;
  Single GpsMode = 0, HspMode = 0, DeviceBaud = 0;
  Single WxStation = 0, RainGaugeFactor = 0, WxLogOn = 0, DfUnit = 0, DfSpecial = 0;
  Single KlynasMode = 0, GgaOut = 0, AutoSpace = 0, SpaceMode = 0;
  Single DeviceRefreshPeriod = 30, DeviceXmtPeriod = 540, DgpsOn = 0, Line18Reserved = 0;
  // Line 19: four reserved numbers, and in QXTOmax the callsign-alias switch
  // (MaxEdition::AliasesOn).
  Single Line19Reserved[5] = {0, 0, 0, 0, 0};
  Single TimeZone = 0, PcClockZulu = 0, OtherFilter = -1, BeepsOff = 0, ScreenSaverOn = 0;
  Single Line22Reserved = 0, CwWpm = 20, LogOn = 0, FreqOn = 0, PositionFormat = 0;
  Single RedrawPeriod = 0, MagVar = 0, GroundLevel = 0;
  Single WxAlarmHighTemp = 999, WxAlarmLowTemp = -99, WxAlarmRain = 99, WxAlarmWind = 999,
         MetricOn = 0, WxAlarmRange = 1024;
  std::string VhfAlias, AltNetTo;
  Single MapLock = 0, RedrawOn = 0, LabelStyle = 9, JustWxAlways = 0;
  Single ZipLan = 0, NetworkPeriod = 0;
  std::string NetworkPath;
  Single Line29Reserved[2] = {0, 0};
  std::string NetworkMode;
  Single GgaOutAll = 0, DrOn = -1, JunkFilter = 0, TwoPort = 0, GateFilter = 0;
  Single NmeaSentence = 0, PrintMask = 0;
  std::string NameAddress, BltnGroups, MsgGroups = "ALL, CQ, QST, DOS";
  Single SpecialMode = 0, ModemOn = 0, DigiPathLimit = 39;
  Single CapGridMode = 0, LabelColor = 1, MapForeColor = 15, MapBackColor = 0, NoStartMap = 0,
         DstOn = 0;
  std::string SpaceStations, Line38Reserved, RelayTrigger;
  Single ConfigDamaged = 0;  // -1: the configuration file read held binary data
  Single VicinityOff = 0, MidnightSave = 0;
  // Views under the digit keys (index 0-10; 3, 5, 7, 9 saved in the file,
  // 1 the map list's default) and the view the End key returns to.
  std::vector<Single> SavedViewLat = std::vector<Single>(11, 0),
                      SavedViewLon = std::vector<Single>(11, 0),
                      SavedViewRange = std::vector<Single>(11, 0);
  Single StartViewLat = 0, StartViewLon = 0, StartViewRange = 0;

  // Other start values of SetDefaults.
  std::string MYCALL, TncDigiPath = " VIA WIDE2-2", OneShotText;
  Single OneShotPending = 0, OwnLat = 0, OwnLon = 0;
  Single StatusInterval = 300, PosInterval = 30, PosFilter = 0, XmtOn = -1, WaypointsOn = -1,
         FadeTime = 80, AlarmStation = -1, MsgNumber = 10, IgnoreFilter = 0;
  Single MapLinesOn = -1, FeatureRoads = -1, FeatureWater = -1, FeatureBorders = -1,
         FeatureRail = -1;
  Single PixelsPerDegree = 40, CosCenterLat = 1, LonScaleFactor = 1;

  // Screen geometry from SetRowGeometry, in pixel lines (h = RowHeight,
  // r = TextRows): h, 2h, 3h, 5h, h(r-7), h(r-6), h(r-4), the prompt box's
  // upper line h(r-3), h(r-2), h(r-1) and that minus 1, hr - 1.
  Single Row1Line = 14, Row2Line = 28, Row3Line = 42, Row5Line = 70, LineRm7 = 0, LineRm6 = 0,
         LineRm4 = 0, PromptBoxTop = 0, LineRm2 = 0, LineRm1 = 0, LineRm1Less1 = 0,
         BottomLine = 0, PageLength = 0, TextScale = 1;
  // Perspective view constants fixed at start-up.
  Single PerspCenterRow = 175, PerspB = 700, PerspA = 0, PerspXScale = 1;

  // Clock and time stamps.
  std::string LocalStamp = "000000", LocalStampField = "000000 ", UtcStamp = "000000z";
  Single LocalHour = 0;

  // Main loop and housekeeping.
  Single NextTickTime = 0, LastFixTime = 0, NmeaLine2Row = -1, FixTaken = 0, FixComplete = 0;
  std::string OwnFixRecord;
  Single DevicePortOff = 0, DeviceReadTime = 0, GpsReadTime = 0;  // TIMER of the last device and GPS reads
  Single ObjectCycleRow = 0, ObjectCyclePeriod = 0, ObjectCycleTime = 0;
  std::string LastAckPacket;
  Single AckRepeatCount = 0, ChannelPacketCount = 0, ChannelPeriodStart = 0, FadeOffTime = 0;
  Single OwnDigipeated = 0, OwnDigipeatedTime = 0, SpaceHeardTime = 0, NextStatusTime = 0,
         NextPosTime = 0, LastRxTime = 0, LastNetworkTime = 0, LastAlarmed = -1,
         BandFactor = 1, LogFlushRequest = 0, MeteorScatter = 0;
  Single LastGoodFixTime = 0, LabelZoom = 0;  // the own receiver's last good fix; the display's working range
  std::string CommandLine;                     // the program's command line as DOS gave it

  // Status box.
  Single ObjectsDueTime = 0, ObjectsQueued = 0, MessageDueTime = 0, MessagesPending = 0,
         LastTxTime = 0, OwnHeardTime = 0, TimeSyncPending = 0, NmeaLogOpen = 0,
         ScatterSector = 0, ScatterDutyCycle = 0, GridFormat = 0;
  std::string OwnGridSquare;

  // Error trap: the number of errors reported and resumed, and the bounded
  // repeats of an I/O glitch.
  Single ErrorsResumed = 0;
  int GlitchRepeats = 0;
  double GlitchTime = -1;

  ZorState zor;  // what the last Zor-E decode leaves for the receive path
  Scheduler sched;  // the own reports' schedule
  Messages msg;     // the message family
};

// The last index of a table that is in use (its count), within what is
// allocated: a count read from a file or a stale one never reaches past it.
template <typename Table>
int LastInUse(const Table& table, Single count) {
  return std::clamp(static_cast<int>(count), 0, std::max(0, static_cast<int>(table.size()) - 1));
}

}  // namespace qxto
