// The information field of an accepted packet: the one-shot texts, raw
// weather, messages, items and objects, the position forms and the status
// text that everything else becomes. Also the receive path's own scalars.
#pragma once

#include <string>

#include "basic/basic.h"

namespace qxto {

struct Program;
using basic::Single;

// Scalars of the receive path and the settings it reads. Settings that the
// configuration file fills keep their defaults here until it is read.
struct Receive {
  // Own station and settings (configuration).
  std::string MYCALL;                 // own callsign without padding
  std::string RelayTrigger;           // path text that asks for a relay echo
  Single DigiPathLimit = 39;          // hop filter, tenths of hops (0 off)
  Single GateFilter = 0, OtherFilter = -1, SpecialMode = 0, GameMode = 0;
  std::string AltNetTo;
  Single SpaceMode = 0, MeteorScatter = 0, AutoSpace = 0;
  std::string SpaceStations;
  Single DgpsOn = 0, GpsOnPort = 0, GpsMode = 0, HspMode = 0, DevicePortOff = 0;
  Single WxStation = 0, DfSpecial = 0, DeviceXmtPeriod = 540, TncModel = 0;
  Single TncDtr = -1;                 // DTR bit of the TNC port's modem-control register
  Single JunkFilter = 0, ShowBorders = 0, ViewDataOnly = 0;
  Single PrintMask = 0, WxLogOn = 0, PosFilter = 0, IgnoreFilter = 0, VicinityOff = 0;
  Single GgaOutAll = 0, DoFilter = 0;
  Single RadarRange = 0;              // degrees of latitude, 0 radar off
  Single RadarOnlyMarked = 0;         // first RadarAlarmMode flag: only "R" rows
  Single RadarEveryReport = 0;        // second flag: every report inside alarms
  Single OwnLat = 0, OwnLon = 0, CosCenterLat = 1;

  // Clock texts (local day-hour-minute, UTC day-hour-minute + "z").
  std::string LocalStamp = "000000", LocalStampField = "000000 ", UtcStamp = "000000z";

  // Beacon timing touched by the decoder.
  Single PosInterval = 600, StatusInterval = 600, MaxBeaconInterval = 1800;
  Single NextPosTime = 0, NextStatusTime = 0;
  Single OwnHeardTime = 0, OwnDigipeated = 0, OwnDigipeatedTime = 0, SpaceHeardTime = 0;

  // NMEA fix state shared with the NMEA input.
  Single NmeaLine2Row = -1, LastFixTime = 0, FixComplete = 0, FixTaken = 0;

  // Duplicate rule and one-shot timers.
  std::string LastSender, LastTypeChar;
  Single LastPacketTime = 0, LastCqTime = 0;
  Single DfJrBearing = 0, DfJrSendTime = 0, ZorTableFlag = 0;

  // Rows other parts keep.
  Single WxWatchRow = -1, AlarmStation = -1, LinkTo = -1, LinkFrom = -1;
  Single NewStationFlag = 0, TncIdCount = 0, StatusIndex = -1;
  Single StatusPending = 0, PositionMoved = 0, PlotShown = 0;

  // Log bookkeeping (status texts and the log).
  std::string LogSavedMark;
  Single LogFlushFlag = 0;
};

// The values of one packet that the header steps hand to the dispatch.
struct RxPacket {
  int senderEnd = 0;     // the sender's length
  int headerEnd = 0;     // position of the header's ":"
  char tag = ' ';        // HeardPath column 1
  std::string sender;    // 9 characters
  std::string destCall;  // 9 characters
  int accepted = 0;
  int cqStar = 0;        // position of "*," in a CQ packet
  std::string zorStatus; // status text of a Zor-E report
  bool zorEmergency = false;
  int row = -1;          // the row F1 writes, -1 none
};

// Steps after the station look-up; the line is rewritten in place.
void DispatchInfoField(Program& prog, std::string& line, RxPacket& pk);

// Object reports: re-files the packet under the object's name.
void ReheadReceived(Program& prog, std::string& line, int senderEnd, int& headerEnd,
                    std::string& sender, Single& objectFlag);

// The status-text list and the received-text log.
void FindStatusText(Program& prog, const std::string& call9);
void AddStatusText(Program& prog, const std::string& call9);
void DeleteStatusText(Program& prog);
void LogMessageLine(Program& prog, const std::string& line);

// The local and UTC stamps of now, from the program's clock.
void RefreshStamps(Program& prog);

// Control characters (below a blank, and DEL) replaced by blanks: received
// text never reaches a stored record or the TNC raw.
std::string NoControlChars(const std::string& text);

}  // namespace qxto
