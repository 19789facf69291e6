#include "engine/zore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/program.h"
#include "engine/rawwx.h"

namespace qxto {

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

void DecodeZor(Program& prog, std::string_view destination, std::string& line, int headerEnd,
               std::string& telemetry, std::string& status, std::string_view kind) {
  Engine& e = prog.eng;
  e.LastDecision.assign(kind);
  e.zor.ZorEmergency = 0;
  telemetry.clear();
  status.clear();
  const int he = headerEnd < 0 ? 0 : headerEnd;
  const bool tableForm = kind == "Zor-E" || kind == "Old-E" || kind == "TH-D7" || kind == "D-700";
  // The character code at position he + k of the line, 0 past its end.
  auto code = [&](int k) {
    const auto i = static_cast<size_t>(he + k - 1);
    return i < line.size() ? static_cast<unsigned char>(line[i]) : 0;
  };
  auto twoDigits = [](char* out, int c) {
    const int v = std::abs(c - 28) % 100;
    out[0] = static_cast<char>('0' + v / 10);
    out[1] = static_cast<char>('0' + v % 10);
  };

  // Destination: one latitude character and one flag bit per character. A
  // destination cut short reads its missing characters as "Z". (It may lie
  // in the line: it is read before the line is rewritten.)
  char lat[6];
  int bits[7] = {0, 0, 0, 0, 0, 0, 0};
  bool custom = false;
  for (int i = 1; i <= 6; ++i) {
    const auto at = static_cast<size_t>(i - 1);
    const int c = at < destination.size() ? static_cast<unsigned char>(destination[at]) : 'Z';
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
    lat[at] = out;
    bits[i] = bit;
  }
  const char latText[8] = {lat[0], lat[1], lat[2], lat[3], '.', lat[4], lat[5], bits[4] ? 'S' : 'N'};
  const int msgCode = bits[1] * 4 + bits[2] * 2 + bits[3];

  // Longitude: offset digit, degrees, minutes, hundredths.
  char lon[9];
  lon[0] = bits[5] ? '0' : '1';
  twoDigits(lon + 1, code(2));
  twoDigits(lon + 3, code(3));
  lon[5] = '.';
  twoDigits(lon + 6, code(4));
  lon[8] = bits[6] ? 'E' : 'W';
  if (lon[0] == '1' && lon[1] == '8') lon[1] = '0';
  else if (lon[0] == '1' && lon[1] == '9') lon[0] = lon[1] = '0';
  if (lon[3] == '6') lon[3] = '0';

  // Speed and course: "ccc/ss" and the speed's hundreds digit.
  int sp = code(5);
  if (sp > 107) sp -= 80;
  char dc[2];
  twoDigits(dc, code(6));
  char courseSpeed[7];
  courseSpeed[0] = dc[1];
  twoDigits(courseSpeed + 1, code(7));
  if (courseSpeed[0] > '3') courseSpeed[0] = static_cast<char>(courseSpeed[0] - 4);
  courseSpeed[3] = '/';
  twoDigits(courseSpeed + 4, sp);
  courseSpeed[6] = dc[0];

  // The character at position he + k, a blank past the line's end.
  auto charOrBlank = [&](int k) {
    const auto i = static_cast<size_t>(he + k - 1);
    return i < line.size() ? line[i] : ' ';
  };
  const char symbol = charOrBlank(8);
  const char table = tableForm ? charOrBlank(9) : '/';
  if (msgCode == 7 && !custom) e.zor.ZorEmergency = basic::kTrue;

  // Telemetry: raw bytes after CHR$(29), or hex pairs after "'" (five) or a
  // grave accent (two). A block the line ends inside is dropped.
  const int infoLength = static_cast<int>(line.size()) - he;
  int textStart = tableForm ? 10 : 9;
  // At most five channels, each 0 to 255.
  int values[5] = {0, 0, 0, 0, 0};
  int channels = 0;
  auto hexPair = [&](int k) {
    int v = 0;
    for (int i = 0; i < 2; ++i) {
      const int c = code(k + i);
      v = v * 16 + (c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0);
    }
    return v;
  };
  bool twoChannel = false;
  if (!tableForm && code(9) == 0x1d) {
    textStart = 15;
    if (infoLength >= 14)
      for (int k = 10; k <= 14; ++k) values[channels++] = code(k);
  } else if (tableForm && code(10) == '\'') {
    textStart = 21;
    if (infoLength >= 20)
      for (int k = 11; k <= 19; k += 2) values[channels++] = hexPair(k);
  } else if (tableForm && code(10) == '`') {
    textStart = 15;
    twoChannel = true;
    if (infoLength >= 14)
      for (int k = 11; k <= 13; k += 2) values[channels++] = hexPair(k);
  }
  // The free text; a blank goes before one that names no Kenwood kind.
  const std::string_view rawText = basic::MidView(line, he + textStart);
  std::string& text = e.zor.Text;
  char type = '/';
  std::string_view prefix = ">Zor-E:";
  const char first = rawText.empty() ? '\0' : rawText[0];
  if (first == '>') {
    type = '@';
    prefix = ">TH-D7:";
  } else if (first == ']') {
    type = '@';
    prefix = ">D-700:";
  }
  if (type == '@') {
    text.assign(rawText);
  } else {
    text.assign(1, ' ');
    text.append(rawText);
  }

  // The altitude: three base-91 digits before a "}" in the text.
  double feet = 0;
  const bool hasAltitude = text.size() >= 5 && text[4] == '}';
  if (hasAltitude) {
    auto digit = [&](size_t i) { return static_cast<double>(static_cast<unsigned char>(text[i]) - 33); };
    // The stations count metres above a base 10000 m below sea level; the
    // record keeps feet, as every other altitude in "/A=" is.
    const double metres = digit(1) * 8281.0 + digit(2) * 91.0 + digit(3) - 10000;
    feet = std::round(metres / kMetresPerFoot);
    if (feet > 32700) feet = 32700;
    text.erase(1, 4);
  }
  status.assign(prefix);
  status += text;
  if (status.size() == 8) status.clear();

  // The sender (up to the line's first ">"), for the telemetry log; taken
  // before the line is rewritten.
  char sender[9];
  if (channels > 0) {
    const size_t gt = line.find('>');
    const std::string_view call = basic::LeftView(line, gt == std::string::npos ? 0 : static_cast<int>(gt));
    std::fill(sender, sender + 9, ' ');
    std::copy_n(call.data(), std::min<size_t>(call.size(), 9), sender);
  }

  // The plain report, written over the line from the header end on.
  line.resize(static_cast<size_t>(std::min<int>(he, static_cast<int>(line.size()))));
  // Type, stamp, position, symbol, course/speed and the "/" before the
  // kind: 35 characters at once.
  char head[35];
  head[0] = type;
  const std::string_view stamp = basic::LeftView(e.UtcStamp, 7);
  std::fill(head + 1, head + 8, ' ');
  stamp.copy(head + 1, stamp.size());
  std::copy_n(latText, 8, head + 8);
  head[16] = table;
  std::copy_n(lon, 9, head + 17);
  head[26] = symbol;
  std::copy_n(courseSpeed, 7, head + 27);
  head[34] = '/';
  line.append(head, sizeof head);
  line.append(kind);
  // The message: "/M" code "/" its ten-character text, or "/C" code
  // "/Custom" and the code as STR$ prints it (" 0" to " 7") for a custom
  // one; then the altitude part and 16 blanks.
  char rest[30];
  rest[0] = '/';
  rest[1] = custom ? 'C' : 'M';
  rest[2] = static_cast<char>('0' + msgCode);
  rest[3] = '/';
  if (custom) {
    std::copy_n("Custom   ", 9, rest + 4);
    rest[13] = static_cast<char>('0' + msgCode);
  } else {
    std::copy_n(kMessages + msgCode * 10, 10, rest + 4);
  }
  std::fill(rest + 14, rest + 30, ' ');
  if (hasAltitude) {
    line.append(rest, 14);
    line.append("/A=");
    line.append(PadField(feet, 6));
    line.append(rest + 14, 16);
  } else {
    line.append(rest, 30);
  }

  if (channels == 0) return;
  // Each value three digits wide (they are 0 to 255).
  auto appendValue = [&](int v) {
    const char digits[3] = {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10),
                            static_cast<char>('0' + v % 10)};
    telemetry.append(digits, 3);
  };
  if (twoChannel) {
    telemetry.assign("T#ZOR,");
    appendValue(values[0]);
    telemetry += ",---,";
    appendValue(values[1]);
    telemetry += ",---,---";
  } else {
    telemetry.assign("T#ZOR");
    for (int k = 0; k < channels; ++k) {
      telemetry += ',';
      appendValue(values[k]);
    }
  }
  std::string_view newest;
  const int n = static_cast<int>(e.LogCount);
  if (n >= 0 && n < static_cast<int>(e.LogBuffer.size())) newest = e.LogBuffer[static_cast<size_t>(n)];
  if (basic::RTrimView(basic::MidView(newest, 18, 25)) != telemetry) {
    std::string& logLine = e.rx.Compose;
    logLine.assign(sender, 9);
    logLine += ' ';
    logLine += prog.eng.LocalStampField;
    logLine += telemetry;
    LogMessageLine(prog, logLine);
  }
}

}  // namespace qxto
