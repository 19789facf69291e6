// Build-time tool: reads PC console fonts (PSF1 or PSF2, gzip-compressed)
// and writes a C++ source with one 8-pixel-wide glyph per code of the IBM PC
// character set (code page 437), for 8-line and 14-line cells.
//
//   qxto_fontgen OUT.cpp 8 FONT... -- 14 FONT...
//
// For each size the fonts are searched in the order given; the first that
// has a glyph for a code's character (by its unicode table) gives it.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Code page 437 as unicode, with the display glyphs of the control codes.
constexpr char32_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0};

// Near equivalents tried when no font has the character itself.
const std::map<char32_t, char32_t> kAlternates = {
    {0x25BA, 0x25B6}, {0x25C4, 0x25C0}, {0x2219, 0x00B7}, {0x207F, 0x006E}};

// Glyphs no console font carries, drawn here on an 8x8 grid (rows top
// down, bit 7 the left pixel); 14-line cells get them centred.
const std::map<char32_t, std::array<uint8_t, 8>> kOwnGlyphs = {
    {0x20A7, {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},  // peseta
    {0x2310, {0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not
    {0x221E, {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},  // infinity
    {0x2229, {0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00}},  // intersection
    {0x2261, {0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC, 0x00, 0x00}},  // identical to
};

struct Font {
  int height = 0;
  std::vector<uint8_t> glyphs;  // height bytes a glyph
  std::map<char32_t, int> index;
};

bool ReadGz(const std::string& path, std::vector<uint8_t>& out) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t buf[65536];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  gzclose(f);
  return n == 0;
}

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
  return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

bool Load(const std::string& path, Font& font) {
  std::vector<uint8_t> d;
  if (!ReadGz(path, d) || d.size() < 4) return false;
  if (d[0] == 0x36 && d[1] == 0x04) {  // PSF1
    const int count = (d[2] & 1) ? 512 : 256;
    font.height = d[3];
    const size_t table = 4 + static_cast<size_t>(count * font.height);
    if (d.size() < table || !(d[2] & 2)) return false;
    font.glyphs.assign(d.begin() + 4, d.begin() + static_cast<long>(table));
    int g = 0;
    for (size_t i = table; i + 1 < d.size() && g < count; i += 2) {
      const unsigned u = d[i] | d[i + 1] << 8;
      if (u == 0xFFFF) ++g;
      else if (u != 0xFFFE) font.index.emplace(u, g);
    }
    return true;
  }
  if (d.size() >= 32 && Le32(d, 0) == 0x864AB572) {  // PSF2
    const uint32_t header = Le32(d, 8), flags = Le32(d, 12), count = Le32(d, 16),
                   size = Le32(d, 20), height = Le32(d, 24), width = Le32(d, 28);
    if (width != 8 || size != height || !(flags & 1)) return false;
    font.height = static_cast<int>(height);
    const size_t table = header + static_cast<size_t>(count) * size;
    if (d.size() < table) return false;
    font.glyphs.assign(d.begin() + header, d.begin() + static_cast<long>(table));
    uint32_t g = 0;
    for (size_t i = table; i < d.size() && g < count;) {
      const uint8_t b = d[i];
      if (b == 0xFF) { ++g; ++i; continue; }
      if (b == 0xFE) { ++i; continue; }
      int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      char32_t u = len == 1 ? b : b & (0xFF >> (len + 1));
      for (int k = 1; k < len && i + static_cast<size_t>(k) < d.size(); ++k) u = u << 6 | (d[i + static_cast<size_t>(k)] & 0x3F);
      font.index.emplace(u, static_cast<int>(g));
      i += static_cast<size_t>(len);
    }
    return true;
  }
  return false;
}

bool Glyph(const std::vector<Font>& fonts, char32_t u, int height, std::vector<uint8_t>& out) {
  for (const auto& f : fonts) {
    auto it = f.index.find(u);
    if (it == f.index.end() || f.height != height) continue;
    const auto* g = &f.glyphs[static_cast<size_t>(it->second * height)];
    out.assign(g, g + height);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT.cpp 8 FONT... -- 14 FONT...\n", argv[0]);
    return 2;
  }
  std::map<int, std::vector<Font>> sizes;
  int height = 0;
  bool expectSize = true;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") { expectSize = true; continue; }
    if (expectSize) { height = std::stoi(a); expectSize = false; continue; }
    Font f;
    if (!Load(a, f)) {
      std::fprintf(stderr, "fontgen: cannot read font %s\n", a.c_str());
      return 1;
    }
    if (f.height != height) {
      std::fprintf(stderr, "fontgen: %s has %d lines, not %d\n", a.c_str(), f.height, height);
      return 1;
    }
    sizes[height].push_back(std::move(f));
  }
  FILE* out = std::fopen(argv[1], "w");
  if (!out) return 1;
  std::fprintf(out, "// Generated by qxto_fontgen from the console fonts; do not edit.\n"
                    "#include \"platform/font.h\"\n\nnamespace pc::font {\n");
  for (const auto& [h, fonts] : sizes) {
    std::fprintf(out, "\nconst uint8_t kGlyphs%d[256][%d] = {\n", h, h);
    for (int code = 0; code < 256; ++code) {
      std::vector<uint8_t> g(static_cast<size_t>(h), 0);
      const char32_t u = kCp437[code];
      if (code != 0 && !Glyph(fonts, u, h, g)) {
        auto alt = kAlternates.find(u);
        auto own = kOwnGlyphs.find(u);
        if (alt != kAlternates.end() && Glyph(fonts, alt->second, h, g)) {
        } else if (own != kOwnGlyphs.end()) {
          const int top = (h - 8) / 2;
          for (int r = 0; r < 8; ++r) g[static_cast<size_t>(top + r)] = own->second[static_cast<size_t>(r)];
        } else {
          std::fprintf(stderr, "fontgen: no glyph for code %d (U+%04X)\n", code, static_cast<unsigned>(u));
          return 1;
        }
      }
      std::fprintf(out, "  {");
      for (int r = 0; r < h; ++r) std::fprintf(out, "%s0x%02X", r ? "," : "", g[static_cast<size_t>(r)]);
      std::fprintf(out, "},  // %d\n", code);
    }
    std::fprintf(out, "};\n");
  }
  std::fprintf(out, "\n}  // namespace pc::font\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
