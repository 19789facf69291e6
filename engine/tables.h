// The packet engine's program-wide tables and the scalars every subsystem
// shares. Allocated once at start-up from the edition's capacities; they
// live until the program ends.
#pragma once

#include <string>
#include <vector>

#include "basic/basic.h"
#include "engine/ports.h"

namespace qxto {

using basic::Single;

struct Engine {
  // Tables, lower bound 0, upper bound as allocated by AllocateTables.
  std::vector<std::string> ReadList;        // msgs
  std::vector<Single> ReadDupCount;         // msgs
  std::vector<std::string> OutgoingQueue;   // msgs
  std::vector<Single> OutgoingNextSend;     // msgs
  std::vector<Single> OutgoingInterval;     // msgs
  std::vector<std::string> StatusList;      // STRING*80, lines + 1
  std::vector<std::string> StationLine;     // STRING*80, cap + 1; row 0 the own station
  std::vector<std::string> HeardPath;       // STRING*50 (QXTOmax 60), cap + 1
  std::vector<std::string> LogBuffer;       // STRING*80, lines + 1
  std::vector<std::string> HeardHistory;    // STRING*23, cap + 2 (row cap + 2 counts queries)
  std::vector<std::string> DxSpotList;      // STRING*70, 9
  std::vector<std::string> RawLineRing;     // 14
  std::vector<std::string> BltnList;        // STRING*86, msgs + 1
  std::vector<Single> StationNextSend;      // cap
  std::vector<basic::Integer> StationSendCount;  // cap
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

  // The station table's flags and the row numbers that follow its deletions
  // (-1 none).
  Single NewStationFlag = 0, FullNoticeShown = 0, TncIdCount = 0, DfBeamTime = 0, WarMode = 0;
  Single WxWatchRow = -1, LinkFrom = -1, LinkTo = -1, PendingRow = -1, DecodedRow = -1;
  // Line reception: flags cleared before every TNC line, and the record the
  // NMEA input leaves for the station update.
  Single StatusPending = 0, OwnFixPending = 0, ShowBorders = 0;
  std::string PendingRecord;
  TncPorts ports;  // the serial ports and the TNC dialogue

  // STATIONS-SHARED: settings and scalars of the configuration, clock and
  // main loop that the station table, the ports and the first-time set-up
  // use, declared as the configuration declares them. When that lands this
  // block goes.
  std::string TncPortName, TncKind = "TNC";
  Single TncModel = 0, DualBandTnc = 0, TncPortOn = 0, TncBaud = 0;
  std::string HfAlias = "ECHO";
  Single MapCenterLat = 0, MapCenterLon = 0, MapRange = 0;  // longitude positive west
  std::string UnprotoPath = " VIA WIDE2-2";
  Single HfBand = 0, GpsOnPort = 0;
  std::string DevicePortName;
  Single GpsMode = 0, HspMode = 0, DeviceBaud = 0;
  Single WxStation = 0, RainGaugeFactor = 0, DfUnit = 0;
  Single GgaOut = 0;
  Single DeviceRefreshPeriod = 30, DeviceXmtPeriod = 540;
  Single TimeZone = 0, PcClockZulu = 0;
  std::string VhfAlias, AltNetTo;
  Single ZipLan = 0;
  Single JunkFilter = 0;
  std::string NameAddress;
  Single SpecialMode = 0, ModemOn = 0, DigiPathLimit = 39;
  Single MapForeColor = 15, MapBackColor = 0, DstOn = 0;
  std::string SpaceStations;
  Single StartViewLat = 0, StartViewLon = 0, StartViewRange = 0;
  std::string MYCALL, TncDigiPath = " VIA WIDE2-2";
  Single OneShotPending = 0, XmtOn = -1, AlarmStation = -1;
  std::string LocalStamp = "000000", LocalStampField = "000000 ", UtcStamp = "000000z";
  Single LastFixTime = 0, NmeaLine2Row = -1, FixTaken = 0;
  std::string OwnFixRecord;
  Single DevicePortOff = 0, LastGoodFixTime = 0, LastAlarmed = -1;
  Single ObjectCycleRow = 0;
  Single ChannelPacketCount = 0;
  Single NextStatusTime = 0, NextPosTime = 0, LastRxTime = 0, MeteorScatter = 0;
  Single LastTxTime = 0;
  // STATIONS-SHARED end.
};

}  // namespace qxto
