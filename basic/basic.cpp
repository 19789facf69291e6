#include "basic/basic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace basic {

int InstrText(size_t from, std::string_view s, std::string_view find) {
  // Each place of the first character, found by memchr, then the rest
  // compared in place: the texts searched for are a few characters long.
  const size_t n = find.size();
  if (n > s.size() - from) return 0;
  const char* p = s.data() + from;
  const char* const last = s.data() + (s.size() - n);  // the last place it can start
  while (p <= last) {
    p = static_cast<const char*>(std::memchr(p, find[0], static_cast<size_t>(last - p) + 1));
    if (p == nullptr) return 0;
    size_t k = 1;
    while (k < n && p[k] == find[k]) ++k;
    if (k == n) return static_cast<int>(p - s.data()) + 1;
    ++p;
  }
  return 0;
}

std::string UCase(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

std::string LCase(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string LTrim(std::string_view s) {
  const auto at = s.find_first_not_of(' ');
  return at == std::string_view::npos ? std::string() : std::string(s.substr(at));
}

std::string RTrim(std::string_view s) { return std::string(RTrimView(s)); }

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string Space(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

std::string String(int n, char c) { return std::string(static_cast<size_t>(std::max(n, 0)), c); }

std::string Chr(int code) { return std::string(1, static_cast<char>(code & 0xFF)); }

int Asc(std::string_view s) { return s.empty() ? 0 : static_cast<unsigned char>(s[0]); }

std::string Fixed(std::string_view s, int n) {
  // Made at its width in one go: the blanks, then the text over them.
  const auto width = static_cast<size_t>(std::max(n, 0));
  std::string r(width, ' ');
  const size_t kept = std::min(s.size(), width);
  if (kept != 0) std::memcpy(r.data(), s.data(), kept);
  return r;
}

void LSet(std::string& record, std::string_view s) { record = Fixed(s, static_cast<int>(record.size())); }

void RSet(std::string& record, std::string_view s) {
  const auto n = record.size();
  if (s.size() >= n) {
    record = std::string(s.substr(0, n));
  } else {
    record = std::string(n - s.size(), ' ') + std::string(s);
  }
}

namespace {

// VAL of a plain decimal (no exponent, at most 15 significant digits and 22
// after the point): the digits as an integer divided by a power of ten, both
// exact in a double, so the one rounding of the division gives the same
// nearest double as strtod. False when the text needs the general reading.
bool PlainVal(std::string_view s, double& value) {
  static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p < end && blank(*p)) ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  uint64_t digits = 0;
  int significant = 0, decimals = 0;
  bool any = false, point = false;
  for (; p < end; ++p) {
    const char c = *p;
    const auto d = static_cast<unsigned>(static_cast<unsigned char>(c) - '0');
    if (d <= 9) {
      any = true;
      decimals += point;
      significant += digits != 0 || d != 0;
      digits = digits * 10 + d;
      if (significant > 15 || decimals > 22) return false;
    } else if (c == '.' && !point) {
      point = true;
    } else if (!blank(c)) {
      break;
    }
  }
  if (!any) {
    value = 0.0;
    return true;
  }
  if (p < end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) return false;
  const double v = static_cast<double>(digits) / kTens[decimals];
  value = negative ? -v : v;
  return true;
}

}  // namespace

double ValText(std::string_view s) {
  double plain = 0;
  if (PlainVal(s, plain)) return plain;
  return ValByStrtod(s);
}

double ValByStrtod(std::string_view s) {
  // Blanks, tabs and line feeds are skipped anywhere in the number.
  std::string t;
  size_t i = 0;
  auto skip = [&] {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n')) ++i;
  };
  skip();
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) t += s[i++];
  bool digits = false, point = false;
  for (;; ++i) {
    skip();
    if (i >= s.size()) break;
    const char c = s[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      t += c;
      digits = true;
    } else if (c == '.' && !point) {
      t += c;
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  skip();
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::string e = "e";
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) e += s[j++];
    bool expDigits = false;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
      e += s[j++];
      expDigits = true;
    }
    if (expDigits) t += e;
  }
  return std::strtod(t.c_str(), nullptr);
}

namespace {

// The PRINT form with `significant` digits: fixed when the unscaled form
// needs no more digits than that, else mantissa and a signed two-digit
// exponent marked with `expChar`.
std::string FormatNumber(double v, int significant, char expChar) {
  if (v == 0.0 || !std::isfinite(v)) return std::string(" 0");
  const bool negative = v < 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
  // buf is d.ddddde[+-]xx
  std::string mant;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') mant += *p;
  const int exp10 = std::atoi(p + 1);  // value = d.ddd * 10^exp10
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
  const int nd = static_cast<int>(mant.size());
  const int e = exp10 + 1;  // value = 0.ddd * 10^e

  std::string body;
  if (e > 0 && e <= significant) {
    if (nd <= e) {
      body = mant + std::string(static_cast<size_t>(e - nd), '0');
    } else {
      body = mant.substr(0, static_cast<size_t>(e)) + "." + mant.substr(static_cast<size_t>(e));
    }
  } else if (e <= 0 && nd - e <= significant) {
    body = "." + std::string(static_cast<size_t>(-e), '0') + mant;
  } else {
    body = mant.substr(0, 1);
    if (nd > 1) body += "." + mant.substr(1);
    char ebuf[16];
    std::snprintf(ebuf, sizeof ebuf, "%c%c%02d", expChar, exp10 < 0 ? '-' : '+', std::abs(exp10));
    body += ebuf;
  }
  return (negative ? "-" : " ") + body;
}

}  // namespace

std::string Str(Single v) { return FormatNumber(static_cast<double>(v), 7, 'E'); }

std::string StrDouble(double v) { return FormatNumber(v, 16, 'D'); }

std::string PrintNumber(Single v) { return Str(v) + " "; }

std::string WriteNumber(Single v) { return LTrim(Str(v)); }

std::string Hex(long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lX", static_cast<unsigned long>(v) & 0xFFFFFFFFul);
  return buf;
}

// Out-of-range values (an overflow to BASIC) and NaN would be undefined
// behaviour in the conversion; they are held at the limits (NaN gives 0).
int Cint(double v) {
  if (!(v == v)) return 0;
  const double r = std::nearbyint(v);
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(r);
}

long Clng(double v) {
  if (!(v == v)) return 0;
  const double r = std::nearbyint(v);
  if (r >= 9.2233720368547748e18) return std::numeric_limits<long>::max();
  if (r <= -9.2233720368547758e18) return std::numeric_limits<long>::min();
  return static_cast<long>(r);
}

double Int(double v) { return std::floor(v); }

double Fix(double v) { return std::trunc(v); }

int Sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

void Random::Randomize(double seed) {
  // Mix the seed's bits so nearby TIMER values give unrelated sequences.
  // Any seed (huge, negative, NaN) gives a defined state.
  double m = std::round(std::fabs(seed) * 65536.0);
  if (!(m < 9.2e18)) m = m == m ? std::fmod(m, 9.2e18) : 0;
  uint64_t bits = static_cast<uint64_t>(m);
  bits ^= bits >> 17;
  bits *= 0x9E3779B97F4A7C15ull;
  state_ = static_cast<uint32_t>(bits >> 32) | 1u;
}

Single Random::Rnd() {
  // A 24-bit linear congruential generator, as the BASIC run time keeps.
  state_ = (state_ * 16598013u + 12820163u) & 0xFFFFFFu;
  return static_cast<Single>(state_) / 16777216.0f;
}

bool RTrimEqual(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  if (a.substr(0, n) != b.substr(0, n)) return false;
  // The rest is held against blanks a block at a time.
  static constexpr std::string_view kBlanks = "                                                                ";
  for (std::string_view rest = a.size() > n ? a.substr(n) : b.substr(n); !rest.empty();) {
    const size_t k = std::min(rest.size(), kBlanks.size());
    if (rest.substr(0, k) != kBlanks.substr(0, k)) return false;
    rest.remove_prefix(k);
  }
  return true;
}

}  // namespace basic
