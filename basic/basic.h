// The string and number behaviour the whole system is written against:
// 1-based text positions, VAL, STR$, CINT with halves to even, single
// precision, fixed-width records and -1/0 flags. Every subsystem calls these;
// nobody re-implements them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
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
// As views into `s` (nothing is copied; the view lives as long as the text
// it was taken from).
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
inline std::string_view RightView(std::string_view s, int n) {
  if (n <= 0) return {};
  return s.substr(s.size() - std::min(s.size(), static_cast<size_t>(n)));
}
// The character at 1-based position `p` (MID$(s, p, 1) as one character),
// `none` where the text has none.
inline char CharAt(std::string_view s, int p, char none = '\0') {
  return p >= 1 && static_cast<size_t>(p) <= s.size() ? s[static_cast<size_t>(p - 1)] : none;
}
// The same as texts of their own.
inline std::string Mid(std::string_view s, int start, int length = -1) { return std::string(MidView(s, start, length)); }
inline std::string Left(std::string_view s, int n) { return std::string(LeftView(s, n)); }
inline std::string Right(std::string_view s, int n) { return std::string(RightView(s, n)); }
// The search for a text of two or more characters, behind Instr.
int InstrText(size_t from, std::string_view s, std::string_view find);
// Position of `find` in `s` at or after `start`, 0 when absent. An empty
// `find` gives `start` when it lies within the text.
inline int Instr(int start, std::string_view s, std::string_view find) {
  if (start < 1) start = 1;
  const auto from = static_cast<size_t>(start - 1);
  if (from > s.size()) return 0;
  if (find.size() != 1) {
    if (find.empty()) return from < s.size() ? start : 0;
    return InstrText(from, s, find);
  }
  // One character, the common search, stays small enough to go in line.
  if (from == s.size()) return 0;
  const void* at = std::memchr(s.data() + from, find[0], s.size() - from);
  return at == nullptr ? 0 : static_cast<int>(static_cast<const char*>(at) - s.data()) + 1;
}
inline int Instr(std::string_view s, std::string_view find) { return Instr(1, s, find); }
// MID$(s, start, n) = replacement: overwrites in place, never changes the
// length. The replacement may lie inside `s` (it is moved, not copied over).
inline void MidAssign(std::string& s, int start, std::string_view replacement, int length = -1) {
  if (start < 1) start = 1;
  const auto from = static_cast<size_t>(start - 1);
  if (from >= s.size()) return;
  size_t n = replacement.size();
  if (length >= 0) n = std::min(n, static_cast<size_t>(length));
  n = std::min(n, s.size() - from);
  if (n != 0) std::memmove(s.data() + from, replacement.data(), n);
}

std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
inline std::string_view RTrimView(std::string_view s) {
  // Fixed-width rows end in long runs of blanks: eight at a time first.
  size_t n = s.size();
  while (n >= 8 && std::memcmp(s.data() + n - 8, "        ", 8) == 0) n -= 8;
  while (n != 0 && s[n - 1] == ' ') --n;
  return n == 0 ? std::string_view() : s.substr(0, n);
}
std::string Trim(std::string_view s);
std::string Space(int n);
std::string String(int n, char c);
std::string Chr(int code);
int Asc(std::string_view s);  // 0 for the empty text

// STRING*n: the text cut or padded with blanks to exactly n characters.
std::string Fixed(std::string_view s, int n);
// The same into `out`, reusing its room (`s` must not lie inside `out`).
inline void FixedTo(std::string& out, std::string_view s, int n) {
  const auto width = static_cast<size_t>(std::max(n, 0));
  const size_t kept = std::min(s.size(), width);
  if (out.size() != width) out.resize(width);
  if (kept != 0) std::memmove(out.data(), s.data(), kept);
  std::memset(out.data() + kept, ' ', width - kept);
}
// LSET into a fixed record: left-aligned, padded, cut to the record's length.
void LSet(std::string& record, std::string_view s);
// RSET: right-aligned in the record's length.
void RSet(std::string& record, std::string_view s);

// The general reading behind Val, for every text its short way does not take.
double ValText(std::string_view s);
// VAL: the number the text begins with after leading blanks (sign, digits,
// one decimal point, an E or D exponent), 0 when there is none. Blanks
// inside the number are skipped as BASIC does.
inline double Val(std::string_view s) {
  // A short field of plain digits with at most one point, as most stored
  // columns are ("12", "0000.00"), is read here: the digits as an integer
  // over a power of ten, both exact, so the one rounding gives the double
  // strtod gives. Anything else (blanks, signs, exponents) goes to ValText.
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (s.size() <= 15) {
    uint64_t digits = 0;
    int decimals = 0;
    bool point = false;
    size_t i = 0;
    for (; i < s.size(); ++i) {
      const auto d = static_cast<unsigned>(static_cast<unsigned char>(s[i])) - unsigned{'0'};
      if (d <= 9) {
        digits = digits * 10 + d;
        decimals += point;
      } else if (s[i] == '.' && !point) {
        point = true;
      } else {
        break;
      }
    }
    if (i == s.size()) return static_cast<double>(digits) / kTens[decimals];
  }
  return ValText(s);
}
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
