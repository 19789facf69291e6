#include "engine/zore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/compressed.h"
#include "engine/program.h"
#include "engine/rawwx.h"

namespace qxto {

using basic::Single;

namespace {

constexpr double kMetresPerFoot = 0.3048;

constexpr const char* kMessages =
    "Off duty..Enroute...In ServiceReturning.Committed.Special...Priority..EMERGENCY!";

std::string TwoDigits(int code) {
  const int v = std::abs(code - 28) % 100;
  return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}

}  // namespace

std::string ZorTwoDigits(const std::string& line, int position) {
  return TwoDigits(position < 1 ? 0 : basic::Asc(basic::MidView(line, position, 1)));
}

bool TakeZorEmergency(Program& prog) {
  const bool set = basic::IsSet(prog.eng.zor.ZorEmergency);
  prog.eng.zor.ZorEmergency = 0;
  return set;
}

std::string ZorKind(const std::string& line, int headerEnd) {
  const std::string info = basic::Mid(line, (headerEnd < 0 ? 0 : headerEnd) + 1);
  if (info.size() < 8) return {};
  std::string kind;
  switch (basic::Asc(info)) {
    case 29: kind = "Zor-b"; break;
    case 96: kind = "Zor-E"; break;
    case 28: kind = "Old-b"; break;
    case 39: kind = "Old-E"; break;
    default: return {};  // a ">" or "]" alone never turns a text into a position
  }
  const std::string tenth = basic::Mid(info, 10, 1);
  if (tenth == ">") kind = "TH-D7";
  else if (tenth == "]") kind = "D-700";
  return kind;
}

void DecodeZor(Program& prog, const std::string& destination, std::string& line, int headerEnd,
               std::string& telemetry, std::string& status, const std::string& kind) {
  Engine& e = prog.eng;
  e.LastDecision = kind;
  e.zor.ZorEmergency = 0;
  telemetry.clear();
  status.clear();
  const int he = headerEnd < 0 ? 0 : headerEnd;
  const bool tableForm = kind == "Zor-E" || kind == "Old-E" || kind == "TH-D7" || kind == "D-700";
  auto at = [&](int k) { return basic::MidView(line, he + k, 1); };
  auto code = [&](int k) { return basic::Asc(at(k)); };

  // Destination: one latitude character and one flag bit per character. A
  // destination cut short reads its missing characters as "Z".
  std::string lat;
  int bits[7] = {0, 0, 0, 0, 0, 0, 0};
  bool custom = false;
  for (int i = 1; i <= 6; ++i) {
    const std::string_view ch = basic::MidView(destination, i, 1);
    const int c = ch.empty() ? 'Z' : basic::Asc(ch);
    char out = static_cast<char>(c);
    int bit = 1;
    if (c >= 'A' && c <= 'J') {
      out = static_cast<char>('0' + c - 'A');
      bit = 0;
      custom = true;
    } else if (c == 'K' || c == 'L') {
      out = ' ';
      if (c == 'L' && i <= 3) custom = true;
    } else if (c >= 'P' && c <= 'Y') {
      out = static_cast<char>('0' + c - 'P');
      bit = 0;
    } else if (c == 'Z') {
      out = ' ';
      bit = 0;
    }
    lat += out;
    bits[i] = bit;
  }
  const std::string latText = basic::Left(lat, 4) + "." + basic::Mid(lat, 5, 2) + (bits[4] ? "S" : "N");
  const int msgCode = bits[1] * 4 + bits[2] * 2 + bits[3];

  // Longitude: offset digit, degrees, minutes, hundredths.
  std::string lon = std::string(bits[5] ? "0" : "1") + ZorTwoDigits(line, he + 2) +
                    ZorTwoDigits(line, he + 3) + "." + ZorTwoDigits(line, he + 4) + (bits[6] ? "E" : "W");
  if (basic::LeftView(lon, 2) == "18") basic::MidAssign(lon, 1, "10");
  else if (basic::LeftView(lon, 2) == "19") basic::MidAssign(lon, 1, "00");
  if (basic::MidView(lon, 4, 1) == "6") basic::MidAssign(lon, 4, "0");

  // Speed and course.
  int sp = code(5);
  if (sp > 107) sp -= 80;
  const std::string dc = ZorTwoDigits(line, he + 6);
  std::string course = dc.substr(1, 1) + ZorTwoDigits(line, he + 7);
  if (course[0] > '3') course[0] = static_cast<char>(course[0] - 4);
  const std::string courseSpeed = course + "/" + TwoDigits(sp) + dc.substr(0, 1);

  const std::string symbol = basic::Fixed(at(8), 1);
  const std::string table = tableForm ? basic::Fixed(at(9), 1) : "/";

  // The message: "/" kind "/M" code "/" its text, or "/C" code "/Custom" for
  // a custom one (appended to the record below).
  auto appendMessage = [&](std::string& out) {
    out += '/';
    out += kind;
    out += custom ? "/C" : "/M";
    out += static_cast<char>('0' + msgCode);
    out += '/';
    if (custom) {
      out += "Custom  ";
      out += basic::Str(static_cast<Single>(msgCode));
    } else {
      out += basic::MidView(kMessages, msgCode * 10 + 1, 10);
    }
  };
  if (msgCode == 7 && !custom) e.zor.ZorEmergency = basic::kTrue;

  // Telemetry: raw bytes after CHR$(29), or hex pairs after "'" (five) or a
  // grave accent (two). A block the line ends inside is dropped.
  const int infoLength = static_cast<int>(line.size()) - he;
  int textStart = tableForm ? 10 : 9;
  // At most five channels: kept on the stack.
  Single values[5] = {0, 0, 0, 0, 0};
  int channels = 0;
  auto keep = [&](Single v) {
    if (channels < 5) values[channels++] = v;
  };
  bool twoChannel = false;
  if (!tableForm && at(9) == "\x1d") {
    textStart = 15;
    if (infoLength >= 14)
      for (int k = 10; k <= 14; ++k) keep(static_cast<Single>(code(k)));
  } else if (tableForm && at(10) == "'") {
    textStart = 21;
    if (infoLength >= 20)
      for (int k = 11; k <= 19; k += 2) {
        Single v = 0;
        HexValue(line, he + k, 2, v);
        keep(v);
      }
  } else if (tableForm && at(10) == "`") {
    textStart = 15;
    twoChannel = true;
    if (infoLength >= 14)
      for (int k = 11; k <= 13; k += 2) {
        Single v = 0;
        HexValue(line, he + k, 2, v);
        keep(v);
      }
  }
  std::string& text = e.zor.Text;
  text.assign(basic::MidView(line, he + textStart));

  std::string type = "/", prefix = ">Zor-E:";
  const char first = text.empty() ? '\0' : text[0];
  if (first == '>') {
    type = "@";
    prefix = ">TH-D7:";
  } else if (first == ']') {
    type = "@";
    prefix = ">D-700:";
  } else {
    text.insert(0, 1, ' ');
  }

  std::string altitude;
  if (basic::MidView(text, 5, 1) == "}") {
    Single d1 = 0, d2 = 0, d3 = 0;
    Base91Digit(text, 2, d1);
    Base91Digit(text, 3, d2);
    Base91Digit(text, 4, d3);
    // The stations count metres above a base 10000 m below sea level; the
    // record keeps feet, as every other altitude in "/A=" is.
    const double metres = d1 * 8281.0 + d2 * 91.0 + d3 - 10000;
    double feet = std::round(metres / kMetresPerFoot);
    if (feet > 32700) feet = 32700;
    altitude = "/A=" + PadField(feet, 6);
    text = basic::Left(text, 1) + basic::Mid(text, 6);
  }
  status.assign(prefix);
  status += text;
  if (status.size() == 8) status.clear();

  const std::string sender = basic::Fixed(basic::LeftView(line, basic::Instr(line, ">") - 1), 9);
  // The plain report, written over the line from the header end on.
  line.resize(static_cast<size_t>(std::min<int>(he, static_cast<int>(line.size()))));
  line += type;
  line.append(basic::LeftView(prog.eng.UtcStamp, 7));
  line.append(7 - std::min<size_t>(7, prog.eng.UtcStamp.size()), ' ');
  line += latText;
  line += table;
  line += lon;
  line += symbol;
  line += courseSpeed;
  appendMessage(line);
  line += altitude;
  line.append(16, ' ');

  if (channels == 0) return;
  if (twoChannel) {
    telemetry.assign("T#ZOR,");
    telemetry += PadField(values[0], 3);
    telemetry += ",---,";
    telemetry += PadField(values[1], 3);
    telemetry += ",---,---";
  } else {
    telemetry.assign("T#ZOR");
    for (int k = 0; k < channels; ++k) {
      telemetry += ',';
      telemetry += PadField(values[k], 3);
    }
  }
  std::string_view newest;
  const int n = static_cast<int>(e.LogCount);
  if (n >= 0 && n < static_cast<int>(e.LogBuffer.size())) newest = e.LogBuffer[static_cast<size_t>(n)];
  if (basic::RTrimView(basic::MidView(newest, 18, 25)) != telemetry) {
    std::string& logLine = e.rx.Compose;
    logLine.assign(sender);
    logLine += ' ';
    logLine += prog.eng.LocalStampField;
    logLine += telemetry;
    LogMessageLine(prog, logLine);
  }
}

}  // namespace qxto
