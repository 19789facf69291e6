// NMEA output: stations handed to a GPS receiver or moving-map device on
// the device port, as waypoints or as the fix of a followed station.
#include <string>

#include "engine/nmea.h"
#include "engine/program.h"
#include "engine/prompts.h"

namespace qxto {

using basic::Instr;
using basic::IsSet;
using basic::Mid;
using basic::Single;

namespace {

// A text from a station row as it may stand in a sentence field: the
// characters that frame NMEA sentences and fields, and anything outside
// printable ASCII, become "_" (an object's name is outside input).
std::string FieldText(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126 || c == ',' || c == '*' || c == '$' || c == '!' || c == '\\' || c == '^' || c == '~')
      c = '_';
  }
  return out;
}

}  // namespace

std::string NmeaSentenceOut(Program& prog, const std::string& body, int fileNumber) {
  const std::string sentence = "$" + body + "*" + NmeaChecksum(body) + "\r\n";
  if (fileNumber != 0 && prog.pf.dos->IsOpen(fileNumber)) prog.pf.dos->Print(fileNumber, sentence);
  return sentence;
}

void NmeaWaypointOut(Program& prog, int row, Single waypoint) {
  Engine& e = prog.eng;
  if (row < 0 || static_cast<size_t>(row) >= e.StationLine.size()) return;
  const std::string line = basic::Fixed(e.StationLine[static_cast<size_t>(row)], 80);
  // The GPS is on the device port (file 2): as the receiver read there, or
  // as the device GGA sentences go to. Nothing here goes to the TNC, where
  // each line would be a packet on the air.
  const bool gpsOnDevicePort = IsSet(e.GpsOnPort) || IsSet(e.GgaOut);
  const int outFile = IsSet(e.GgaOut) ? 2 : 0;

  const pc::DateTime now = prog.pf.clock->Now();
  Single second = basic::Sng(static_cast<int>(now.second));
  const std::string time = Mid(e.UtcStamp, 3, 4) + PadNumber(second, 2) + ",";

  if (Mid(line, 19, 7) == "0000.00" || Instr(line, "vicinity") > 0) return;
  const std::string lat = FieldText(Mid(line, 19, 7)) + "," + basic::UCase(FieldText(Mid(line, 26, 1))) + ",";
  const std::string lon = FieldText(Mid(line, 28, 8)) + "," + basic::UCase(FieldText(Mid(line, 36, 1))) + ",";
  const int a = Instr(45, line, "/A=");
  const std::string altitude = a > 0 ? FieldText(Mid(line, a + 3, 6)) : std::string();

  if (IsSet(waypoint) && gpsOnDevicePort) {
    const std::string call = basic::RTrim(basic::Left(line, 9));
    const std::string name = call.size() > 6 ? call.substr(call.size() - 6) : call;
    NmeaSentenceOut(prog, "GPWPL," + lat + lon + FieldText(name), 2);
    return;
  }
  NmeaSentenceOut(prog, "GPGGA," + time + lat + lon + "4,,," + altitude + ",F,,,,", outFile);
  if (Mid(line, 41, 1) == "/" && Mid(line, 45, 1) == "/") {
    Single pause = 0.2f;
    Pause(prog, pause);
    NmeaSentenceOut(prog, "GPVTG," + FieldText(Mid(line, 38, 3)) + ",T,,M," + FieldText(Mid(line, 42, 3)) + ",N,,K",
                    outFile);
  }
}

}  // namespace qxto
