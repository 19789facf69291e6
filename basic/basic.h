// The string and number behaviour the whole system is written against:
// 1-based text positions, VAL, STR$, CINT with halves to even, single
// precision, fixed-width records and -1/0 flags. Every subsystem calls these;
// nobody re-implements them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace basic {

using Single = float;     // the system's numbers are single precision
using Integer = int16_t;  // the few 16-bit tables (send counts, map points)

// -1 for true, 0 for false, as every flag in the system is stored.
constexpr Single kTrue = -1.0f;
constexpr Single kFalse = 0.0f;
inline Single Flag(bool b) { return b ? kTrue : kFalse; }
inline bool IsSet(Single flag) { return flag != 0.0f; }
// v := NOT v on a -1/0 flag.
inline Single Toggle(Single flag) { return IsSet(flag) ? kFalse : kTrue; }

// A table subscript, held as a whole number or a Single, as an index.
template <typename T>
constexpr size_t Index(T subscript) {
  return static_cast<size_t>(subscript);
}

// Texts, positions counted from 1. A start beyond the end gives the empty text;
// a start below 1 counts as 1; a negative length means "to the end".
std::string Mid(std::string_view s, int start, int length = -1);
std::string Left(std::string_view s, int n);
std::string Right(std::string_view s, int n);
// The same, as views into `s` (nothing is copied; the view lives as long as
// the text it was taken from).
inline std::string_view MidView(std::string_view s, int start, int length = -1) {
  if (start < 1) start = 1;
  const auto from = static_cast<size_t>(start - 1);
  if (from >= s.size() || length == 0) return {};
  if (length < 0) return s.substr(from);
  return s.substr(from, static_cast<size_t>(length));
}
inline std::string_view LeftView(std::string_view s, int n) {
  if (n <= 0) return {};
  return s.substr(0, static_cast<size_t>(n));
}
std::string_view RightView(std::string_view s, int n);
// Position of `find` in `s` at or after `start`, 0 when absent. An empty
// `find` gives `start` when it lies within the text.
inline int Instr(int start, std::string_view s, std::string_view find) {
  if (start < 1) start = 1;
  const auto from = static_cast<size_t>(start - 1);
  if (from > s.size()) return 0;
  if (find.empty()) return from < s.size() ? start : 0;
  const auto at = find.size() == 1 ? s.find(find[0], from) : s.find(find, from);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}
inline int Instr(std::string_view s, std::string_view find) { return Instr(1, s, find); }
// MID$(s, start, n) = replacement: overwrites in place, never changes the length.
void MidAssign(std::string& s, int start, std::string_view replacement, int length = -1);

std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string_view RTrimView(std::string_view s);
std::string Trim(std::string_view s);
std::string Space(int n);
std::string String(int n, char c);
std::string Chr(int code);
int Asc(std::string_view s);  // 0 for the empty text

// STRING*n: the text cut or padded with blanks to exactly n characters.
std::string Fixed(std::string_view s, int n);
// The same into `out`, reusing its room (`s` must not lie inside `out`).
void FixedTo(std::string& out, std::string_view s, int n);
// LSET into a fixed record: left-aligned, padded, cut to the record's length.
void LSet(std::string& record, std::string_view s);
// RSET: right-aligned in the record's length.
void RSet(std::string& record, std::string_view s);

// VAL: the number the text begins with after leading blanks (sign, digits,
// one decimal point, an E or D exponent), 0 when there is none. Blanks
// inside the number are skipped as BASIC does.
double Val(std::string_view s);
// The same by gathering the number's characters and reading them with
// strtod: what Val does for exponents and long numbers, and gives the same
// double for every other text too.
double ValByStrtod(std::string_view s);

// STR$ of a single: a blank before positives, at most 7 significant digits,
// no zero before a leading decimal point, exponent form ("1E+07") when the
// fixed form would need more than 7 digits.
std::string Str(Single v);
// STR$ of a double-precision value: up to 16 significant digits, "D" exponent.
std::string StrDouble(double v);
// PRINT of a number: STR$ followed by one blank.
std::string PrintNumber(Single v);
// WRITE # of a number: STR$ without its leading blank.
std::string WriteNumber(Single v);
// HEX$ of an integer.
std::string Hex(long v);

// CINT: nearest integer, halves to even. Values outside -32768..32767 are an
// overflow (error 6) in BASIC; callers that can see such values clamp first.
// Here they are never undefined: beyond the int range they stop at its
// limits, and NaN gives 0.
int Cint(double v);
// CLNG: the same to 32 bits.
long Clng(double v);
// INT: the largest integer not above v.
double Int(double v);
// FIX: v with its fraction dropped.
double Fix(double v);
int Sgn(double v);

// Rounds a value to single precision the way storing it in a SINGLE does.
inline Single Sng(double v) { return static_cast<Single>(v); }

// RND and RANDOMIZE: a uniform generator in [0, 1) that the program owns,
// so a test can seed it and get the same run twice.
class Random {
 public:
  explicit Random(uint32_t seed = 0x50000u) : state_(seed) {}
  void Randomize(double seed);
  Single Rnd();

 private:
  uint32_t state_;
};

// RTRIM$(a) = RTRIM$(b), compared in place: the common length matches and
// the rest of the longer text is blanks.
bool RTrimEqual(std::string_view a, std::string_view b);

}  // namespace basic
