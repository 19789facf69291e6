/*
 * Converts text between code page 437 and UTF-8, one character at a time, with a reverse map built
 * on first use.
 */
#include "platform/font.h"

#include "platform/cp437.h"

#include <array>
#include <unordered_map>

namespace pc::font {

namespace {


// Writes at most three bytes, so u must lie below 0x10000; 0x2665 becomes E2 99 A5.
void PutUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

char32_t ToUnicode(unsigned char code) { return kCp437[code]; }

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // Line ends and tabs stay what they are in a dump.
    if (code == '\n' || code == '\r' || code == '\t') out += c;
    else PutUtf8(out, code == 0 ? U' ' : kCp437[code]);
  }
  return out;
}

int FromUnicode(char32_t u) {
  static const auto* table = [] {
    auto* t = new std::unordered_map<char32_t, int>;
    // Counting down lets the lowest code win should two codes share a character; code 0 stays out.
    for (int i = 255; i >= 1; --i) (*t)[kCp437[static_cast<size_t>(i)]] = i;
    return t;
  }();
  // ASCII skips the map, so a line feed gives 10 and control characters keep their own codes.
  if (u < 0x80) return static_cast<int>(u);
  auto it = table->find(u);
  return it == table->end() ? -1 : it->second;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length and its payload mask: 0xE2 means three bytes, and 0xFF >> 4
    // keeps the low four bits.
    const size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t u = len == 1 ? b : b & (0xFF >> (len + 1));
    for (size_t k = 1; k < len && i + k < text.size(); ++k)
      u = u << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += len;
    const int code = FromUnicode(u);
    if (code >= 0) out += static_cast<char>(code);
  }
  return out;
}

}  // namespace pc::font
