#include "engine/compressed.h"

#include <cmath>

#include "engine/program.h"
#include "engine/rawwx.h"
#include "engine/stations.h"
#include "mapdisplay/circles.h"
#include "mapdisplay/projection.h"

namespace qxto {

using basic::Single;

namespace {

constexpr const char* kOrigins = "/0000/BTxt/QXTO/3333/KPC3/Pico/Trkr/Cngd/";
constexpr const char* kSources = "GLL fix8GGA fix6RMC fix";

bool IsTableChar(int c) {
  return c == '/' || c == '\\' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'j');
}

bool IsDigit91(int c) { return c >= 33 && c <= 123; }

// ASC(MID$(text, position, 1)), read in place: 0 beyond the end, and a
// position below 1 reads the first character.
int Code(const std::string& text, int position) {
  const size_t at = position < 1 ? 0 : static_cast<size_t>(position - 1);
  return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
}

// The value of the three used base-91 digits from `position`.
double Coordinate(const std::string& text, int position) {
  return (Code(text, position) - 33) * 8281.0 + (Code(text, position + 1) - 33) * 91.0 +
         (Code(text, position + 2) - 33);
}

std::string ThreeDigits(long v) {
  return basic::Chr(static_cast<int>(v / 8281) + 33) + basic::Chr(static_cast<int>(v % 8281 / 91) + 33) +
         basic::Chr(static_cast<int>(v % 91) + 33);
}

long Scaled(double degrees, double top, double perDegree) {
  if (!std::isfinite(degrees)) degrees = 0;
  double v = (top - degrees) * perDegree;
  if (v < 0) v = 0;
  if (v > 753570) v = 753570;
  return basic::Clng(v);
}

int Clamp91(double v) {
  if (!std::isfinite(v) || v < 0) return 0;
  if (v > 90) return 90;
  return basic::Cint(v);
}

}  // namespace

void Base91Digit(const std::string& text, int position, Single& value) {
  const bool present = position >= 1 && static_cast<size_t>(position) <= text.size();
  value = present ? static_cast<Single>(static_cast<unsigned char>(text[static_cast<size_t>(position - 1)]) - 33) : -1;
}

bool CompressedBodyValid(const std::string& line, int base) {
  if (base < 0 || static_cast<int>(line.size()) < base + 14) return false;
  if (!IsTableChar(Code(line, base + 2))) return false;
  for (int k : {3, 4, 5, 7, 8, 9})
    if (!IsDigit91(Code(line, base + k))) return false;
  const double lat = 90 - Coordinate(line, base + 3) / 4186;
  const double lon = 180 - Coordinate(line, base + 7) / 2093;
  return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180;
}

void DecodeCompressed(Program& prog, const std::string& table, std::string& line, int base) {
  DecodeCompressed(prog, table.empty() ? '\0' : table[0], line, base);
}

void DecodeCompressed(Program& prog, char table, std::string& line, int base) {
  if (!CompressedBodyValid(line, base)) return;
  int t = static_cast<unsigned char>(table);
  if (!IsTableChar(t)) t = Code(line, base + 2);
  if (t >= 'a' && t <= 'j') t = '0' + (t - 'a');
  const Single lat = static_cast<Single>(90 - Coordinate(line, base + 3) / 4186);
  const Single lon = static_cast<Single>(180 - Coordinate(line, base + 7) / 2093);
  std::string& plain = prog.eng.rx.PositionText;
  PosText(lat, lon, basic::Chr(t), plain);

  Single c = 0, s = 0, type = 0;
  Base91Digit(line, base + 12, c);
  Base91Digit(line, base + 13, s);
  Base91Digit(line, base + 14, type);
  const std::string_view comment = basic::MidView(line, base + 15);  // read before the line is rewritten
  const double sv = s < 0 ? 0 : (s > 90 ? 90 : s);  // beyond base 91 reads as its top digit
  // Made up beside the line and swapped in, so both texts keep their room:
  // the line to the body, the position, the symbol code, the extension,
  // the separator and the comment.
  std::string& out = prog.eng.rx.Compose;
  out.assign(basic::LeftView(line, base + 1));
  out += plain;
  out += basic::MidView(line, base + 11, 1);
  if (c < 0) {
    // No course/speed bytes: no extension, no separator, no type byte.
    out += comment;
  } else {
    const int tv = type < 0 ? 0 : static_cast<int>(type);
    const int origin = tv & 7, source = tv & 0x18;
    if (source == 16) {
      out += "/A=";
      out += PadField(std::pow(1.0023, c * 91.0 + sv), 6);
      out += ' ';
    } else if (c < 90) {
      const int course = static_cast<int>(c) * 4;
      const int speed = basic::Cint(std::pow(1.08, sv) - 1);
      out += PadField(course, 3);
      // Above 999 knots the StationLine's "1" separator carries the thousand.
      out += speed >= 1000 ? '1' : '/';
      out += PadField(speed >= 1000 ? speed - 1000 : speed, 3);
    } else if (c == 90) {
      out += "Rng";
      out += PadField(2 * std::pow(1.08, sv), 4);
    }
    out += '/';
    if (origin > 3 && source != 0) {
      // The fix source stands for the comment.
      out += basic::MidView(kOrigins, origin * 5 + 1, 6);
      out += tv > 63 ? "Good " : "Last ";
      out += basic::MidView(kSources, source - 7, 7);
    } else {
      out += comment;
    }
  }
  line.swap(out);
}

void EncodeCompressed(Program& prog, const std::string& record, std::string& body) {
  const StationPos pos = ParseStationPos(record);
  const std::string lat = ThreeDigits(Scaled(pos.lat, 90, 4186)) + "!";
  const std::string lon = ThreeDigits(Scaled(pos.lon, 180, 2093)) + "!";
  std::string table = basic::Mid(record, 27, 1);
  const std::string code = basic::Fixed(basic::Mid(record, 37, 1), 1);
  // An overlay digit travels as "a"-"j", so the body never reads as a plain
  // position; anything that is no table character goes as the primary table.
  const int tc = basic::Asc(table);
  if (tc >= '0' && tc <= '9') table = basic::Chr('a' + (tc - '0'));
  else if (!(tc == '/' || tc == '\\' || (tc >= 'A' && tc <= 'Z'))) table = "/";

  const StationExtension ext = ParseExtension(prog, record, basic::Mid(record, 27, 1) + code);
  Single direction = 0, range = 10, range2 = 0;
  DecodePHG(prog, ext.phgText, direction, range, range2);

  std::string cst = "!!!";
  if (ext.commentColumn <= 38) {
    cst = "  !";
  } else if (ext.course + ext.speed > 0) {
    double course = std::isfinite(ext.course) ? std::fmod(static_cast<double>(ext.course), 360.0) : 0;
    if (course < 0) course += 360;
    // Courses of 358 and over round to 90, the range marker: they wrap to 0.
    const int c = basic::Cint(course / 4) % 90;
    const double sp = ext.speed;
    const int s = sp > 0 ? Clamp91(std::log(sp + 1) / std::log(1.08)) : 0;
    cst = basic::Chr(c + 33) + basic::Chr(s + 33) + "!";
  } else if (range != 10 && std::isfinite(range) && range > 2) {
    // Two miles or less has no range byte (the logarithm would not be above 0).
    cst = "{" + basic::Chr(Clamp91(std::log(range / 2.0) / std::log(1.08)) + 33) + "!";
  }
  body = table + lat + lon + code + cst + basic::Mid(record, ext.commentColumn < 38 ? 38 : ext.commentColumn);
}

}  // namespace qxto
