#include "platform/screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <tuple>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/errors.h"
#include "platform/font.h"

namespace pc {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Coordinates beyond this are pulled in before any arithmetic; far points
// (the projection puts them at +-20000) still give the same visible pixels.
constexpr long kFar = 1L << 24;

// A cell's state: kIdle when it does not wait, else the number of its row's
// last rule when it was printed (at most kLastNumber).
constexpr uint8_t kIdle = 255;
constexpr uint8_t kLastNumber = 254;

long Far(long v) { return std::clamp(v, -kFar, kFar); }

// The EGA's 64 colours: bits rgbRGB, lower case the one-third intensities.
uint32_t Ega64(int c) {
  auto level = [&](int hi, int lo) { return ((c >> hi) & 1) * 0xAA + ((c >> lo) & 1) * 0x55; };
  return static_cast<uint32_t>(level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3));
}

// The 16 colours of the 200-line modes (brown, not dark yellow, for 6).
constexpr std::array<uint32_t, 16> kCga16 = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                             0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                             0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A glyph row (bit 7 leftmost) as eight bytes of 0xFF or 0 in pixel order,
// so a cell row is drawn by one mask of foreground over background.
const std::array<uint64_t, 256> kRowMasks = [] {
  std::array<uint64_t, 256> t{};
  for (int v = 0; v < 256; ++v) {
    uint8_t bytes[8];
    for (int b = 0; b < 8; ++b) bytes[b] = (v >> (7 - b)) & 1 ? 0xFF : 0;
    std::memcpy(&t[static_cast<size_t>(v)], bytes, 8);
  }
  return t;
}();

// The codes Print takes as line ends, tabs, bells and cursor moves.
bool ControlsCursor(unsigned char c) { return c == '\r' || c == '\n' || c == '\a' || c == '\t' || (c >= 28 && c <= 31); }

// How many characters from `from` on, at most `room`, Print draws as
// glyphs in one run: eight at a time while none is below 32, as in most
// text (every code that moves the cursor is).
size_t PlainRun(std::string_view text, size_t from, size_t room) {
  const size_t end = std::min(text.size(), from + room);
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  size_t i = from;
#ifdef __SSE2__
  // Sixteen at a time where the processor has the vector bytes: 32 less
  // each byte, held at 0, is zero for every byte of 32 and above.
  const __m128i k32 = _mm_set1_epi8(32), zero = _mm_setzero_si128();
  for (; i + 16 <= end; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(k32, v), zero)) != 0xFFFF) break;
  }
#endif
  for (; i + 8 <= end; i += 8) {
    uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    if (((w - kOnes * 32) & ~w & kHighs) != 0) break;  // a byte below 32 in these eight
  }
  while (i < end && !ControlsCursor(static_cast<unsigned char>(text[i]))) ++i;
  return i - from;
}

double NormAngle(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a;
}

}  // namespace

Screen::Screen(Adapter adapter) : adapter_(adapter) { SetMode(adapter == Adapter::Mono ? 2 : adapter == Adapter::Cga16 ? 8 : 9); }

int Screen::SetMode(int mode) {
  if (mode != 9 && mode != 8 && mode != 2 && mode != 0) return err::kIllegalFunction;
  if (mode == 9 && adapter_ != Adapter::Ega) return err::kIllegalFunction;
  if (mode == 8 && adapter_ == Adapter::Mono) return err::kIllegalFunction;
  if (mode == mode_) return 0;
  mode_ = mode;
  ViewOff();
  height_ = mode == 9 || (mode == 0 && adapter_ == Adapter::Ega) ? 350 : 200;
  rows_ = 25;
  ForgetFrames();
  active_ = visible_ = 0;
  for (auto& p : pages_) p.assign(static_cast<size_t>(640 * height_), 0);
  ClearText(0);
  ClearText(1);
  ForgetWaiting(0);
  ForgetWaiting(1);
  for (auto& cells : cells_)
    for (auto& row : cells.bg) row.fill(0);
  cursors_.fill({1, 1});
  ResetPalette();
  fg_ = mode == 2 ? 1 : mode == 0 ? 7 : 15;
  textBg_ = 0;
  drawColour_ = fg_;
  drawScale_ = 4;
  drawAngle_ = 0;
  drawBlank_ = drawReturn_ = false;
  row_ = col_ = 1;
  penX_ = 320;
  penY_ = height_ / 2;
  ++generation_;
  return 0;
}

int Screen::SetTextRows(int rows) {
  if (rows != 25 && rows != 43) return err::kIllegalFunction;
  if (rows == 43 && mode_ != 9) return err::kIllegalFunction;
  if (rows == rows_) return 0;
  rows_ = rows;
  ForgetFrames();
  for (auto& p : pages_) std::fill(p.begin(), p.end(), 0);
  ClearText(0);
  ClearText(1);
  ForgetWaiting(0);
  ForgetWaiting(1);
  cursors_.fill({1, 1});
  row_ = col_ = 1;
  ++generation_;
  return 0;
}

int Screen::CellHeight() const {
  if (mode_ == 9) return rows_ == 43 ? 8 : 14;
  if (mode_ == 0) return adapter_ == Adapter::Ega ? 14 : 8;
  return 8;
}

int Screen::PageCount() const {
  if (mode_ == 9) return 2;
  if (mode_ == 8 && adapter_ == Adapter::Ega) return 2;
  return 1;
}

int Screen::ChangePages(int active, int visible) {
  if (active < 0 || visible < 0 || active >= PageCount() || visible >= PageCount())
    return err::kIllegalFunction;
  if (active != active_) {
    cursors_[static_cast<size_t>(active_)] = {row_, col_};
    std::tie(row_, col_) = cursors_[static_cast<size_t>(active)];
  }
  active_ = active;
  if (visible_ != visible) ++generation_;
  visible_ = visible;
  return 0;
}

void Screen::ResetPalette() {
  const bool ega = mode_ == 9 || (mode_ == 0 && adapter_ == Adapter::Ega);
  for (int i = 0; i < 16; ++i)
    palette_[static_cast<size_t>(i)] = ega ? (i < 8 ? i : i + 48) : i;
  if (ega) palette_[6] = 20;  // the EGA's brown
  if (mode_ == 2) palette_[1] = 15;
  ++generation_;
}

void Screen::Palette(int attribute, int colour) {
  if (attribute < 0 || attribute >= Colours() || colour < 0) return;
  palette_[static_cast<size_t>(attribute)] = colour & (mode_ == 9 ? 63 : 15);
  ++generation_;
}

uint32_t Screen::Rgb(int colour) const {
  const int c = palette_[static_cast<size_t>(colour & 15)];
  if (mode_ == 9 || (mode_ == 0 && adapter_ == Adapter::Ega)) return Ega64(c);
  return kCga16[static_cast<size_t>(c & 15)];
}

uint8_t Screen::Attr(int colour) const {
  if (mode_ == 2) return colour != 0 ? 1 : 0;
  return static_cast<uint8_t>(colour & 15);
}

void Screen::ClearText(int page) { text_[static_cast<size_t>(page)].assign(43, std::string(80, ' ')); }

void Screen::Cls() {
  auto& p = pages_[static_cast<size_t>(active_)];
  std::fill(p.begin(), p.end(), static_cast<uint8_t>(mode_ == 0 ? textBg_ : 0));
  ClearText(active_);
  ForgetWaiting(active_);
  row_ = col_ = 1;
  penX_ = 320;
  penY_ = height_ / 2;
  Touch(active_);
}

void Screen::PSet(int x, int y, int colour) {
  DrawWaiting(active_, x, y, x, y);
  Plot(x, y, Attr(colour));
  penX_ = x;
  penY_ = y;
  drawColour_ = colour;
  Touch(active_);
}

int Screen::Point(int x, int y) const {
  if (x < 0 || y < 0 || x >= 640 || y >= height_ || !Graphics()) return -1;
  DrawWaiting(active_, x, y, x, y);
  return pages_[static_cast<size_t>(active_)][static_cast<size_t>(y * 640 + x)];
}

// Pixel i of a line (i = 0 .. n along the major axis) lies at offset
// floor((2 i d + n) / 2n) on the minor axis: Bresenham's choice. Only the
// pixels inside the screen are visited; the style bit of pixel i is bit
// 15 - i mod 16, so clipping keeps the dashes where they would be.
void Screen::RawLine(long x1, long y1, long x2, long y2, uint8_t a, uint16_t style) {
  if (!Graphics()) return;
  x1 = Far(x1), y1 = Far(y1), x2 = Far(x2), y2 = Far(y2);
  // Solid lines along a pixel row or column (boxes, rules) in one move.
  if ((x1 == x2 || y1 == y2) && style == 0xFFFF) {
    AxisLine(x1, y1, x2, y2, a);
    return;
  }
  DrawWaiting(active_, x1, y1, x2, y2);
  const bool xMajor = std::labs(x2 - x1) >= std::labs(y2 - y1);
  long m1 = xMajor ? x1 : y1, m2 = xMajor ? x2 : y2;  // major axis
  long n1 = xMajor ? y1 : x1, n2 = xMajor ? y2 : x2;  // minor axis
  const long mMax = xMajor ? 639 : height_ - 1, nMax = xMajor ? height_ - 1 : 639;
  const long n = std::labs(m2 - m1), d = std::labs(n2 - n1);
  const long sm = m2 >= m1 ? 1 : -1, sn = n2 >= n1 ? 1 : -1;
  auto minor = [&](long i) { return n == 0 ? 0 : (2 * i * d + n) / (2 * n); };
  // Range of i whose major coordinate is on the screen.
  long lo = 0, hi = n;
  if (sm > 0) {
    lo = std::max(lo, -m1);
    hi = std::min(hi, mMax - m1);
  } else {
    lo = std::max(lo, m1 - mMax);
    hi = std::min(hi, m1);
  }
  if (lo > hi) return;
  // Range of minor offsets on the screen; the offset grows with i.
  const long offLo = sn > 0 ? -n1 : n1 - nMax, offHi = sn > 0 ? nMax - n1 : n1;
  if (minor(lo) < offLo) {
    long a0 = lo, b0 = hi + 1;  // first i with minor(i) >= offLo
    while (a0 < b0) {
      const long mid = a0 + (b0 - a0) / 2;
      if (minor(mid) >= offLo) b0 = mid;
      else a0 = mid + 1;
    }
    lo = a0;
  }
  if (lo <= hi && minor(hi) > offHi) {
    long a0 = lo - 1, b0 = hi;  // last i with minor(i) <= offHi
    while (a0 < b0) {
      const long mid = b0 - (b0 - a0) / 2;
      if (minor(mid) <= offHi) a0 = mid;
      else b0 = mid - 1;
    }
    hi = a0;
  }
  if (lo > hi) return;
  auto& page = pages_[static_cast<size_t>(active_)];
  // minor(i) stepped along: the remainder of 2 i d + n by 2n grows by 2d a
  // pixel, and each time it passes 2n the offset grows by one (d <= n).
  long q = minor(lo), r = n == 0 ? 0 : (2 * lo * d + n) % (2 * n);
  for (long i = lo; i <= hi; ++i) {
    if (style == 0xFFFF || ((style >> (15 - i % 16)) & 1)) {
      const long mj = m1 + sm * i, mn = n1 + sn * q;
      const long x = xMajor ? mj : mn, y = xMajor ? mn : mj;
      if (x >= 0 && y >= 0 && x <= 639 && y < height_ && InView(x, y)) page[static_cast<size_t>(y * 640 + x)] = a;
    }
    if (n > 0 && (r += 2 * d) >= 2 * n) {
      r -= 2 * n;
      ++q;
    }
  }
}

void Screen::AxisLine(long x1, long y1, long x2, long y2, uint8_t a) {
  // The pixels a line along x (or along y) has on the screen and in the view.
  const long fromX = std::max({std::min(x1, x2), 0L, static_cast<long>(viewX0_)});
  const long toX = std::min({std::max(x1, x2), 639L, static_cast<long>(viewX1_)});
  const long fromY = std::max({std::min(y1, y2), 0L, static_cast<long>(viewY0_)});
  const long toY = std::min({std::max(y1, y2), static_cast<long>(height_) - 1, static_cast<long>(viewY1_)});
  if (fromX > toX || fromY > toY) return;
  if (RuleOverWaiting(active_, static_cast<int>(fromX), static_cast<int>(fromY), static_cast<int>(toX),
                      static_cast<int>(toY), a))
    return;  // left to the waiting cells under it
  auto& page = pages_[static_cast<size_t>(active_)];
  if (fromY == toY) {
    std::memset(&page[static_cast<size_t>(fromY * 640 + fromX)], a, static_cast<size_t>(toX - fromX + 1));
  } else {
    for (long y = fromY; y <= toY; ++y) page[static_cast<size_t>(y * 640 + fromX)] = a;
  }
}

void Screen::Line(int x1, int y1, int x2, int y2, int colour, uint16_t style) {
  RawLine(x1, y1, x2, y2, Attr(colour), style);
  penX_ = x2;
  penY_ = y2;
  drawColour_ = colour;
  Touch(active_);
}

void Screen::Box(int x1, int y1, int x2, int y2, int colour, uint16_t style) {
  // A field's frame drawn again takes few steps, which the rest of the
  // drawing (out of line) does not slow down.
  if (style == 0xFFFF && Graphics() && FrameAgain(x1, y1, x2, y2, Attr(colour))) {
    penX_ = x2;
    penY_ = y2;
    drawColour_ = colour;
    Touch(active_);
    return;
  }
  DrawBox(x1, y1, x2, y2, colour, style);
}

void Screen::DrawBox(int x1, int y1, int x2, int y2, int colour, uint16_t style) {
  const uint8_t a = Attr(colour);
  if (style == 0xFFFF && Graphics()) {
    // A solid box: its four sides are rules along the axes; one inside the
    // screen and the view is kept over waiting cells as one frame.
    const long l = Far(x1), t = Far(y1), r = Far(x2), b = Far(y2);
    const long xa = std::min(l, r), xb = std::max(l, r), ya = std::min(t, b), yb = std::max(t, b);
    if (xa >= std::max(0, viewX0_) && xb <= std::min(639, viewX1_) && ya >= std::max(0, viewY0_) &&
        yb <= std::min(height_ - 1, viewY1_)) {
      RememberFrame(x1, y1, x2, y2, Rule{static_cast<int>(xa), static_cast<int>(ya), static_cast<int>(xb),
                                         static_cast<int>(yb), a, true, 0});
      // A frame wholly over waiting cells is left to them: drawing a cell
      // sets every pixel of it, then the rules kept over it.
      if (!RuleOverWaiting(active_, static_cast<int>(xa), static_cast<int>(ya), static_cast<int>(xb),
                           static_cast<int>(yb), a, true)) {
        auto& page = pages_[static_cast<size_t>(active_)];
        std::memset(&page[static_cast<size_t>(ya * 640 + xa)], a, static_cast<size_t>(xb - xa + 1));
        std::memset(&page[static_cast<size_t>(yb * 640 + xa)], a, static_cast<size_t>(xb - xa + 1));
        for (long y = ya; y <= yb; ++y) {
          page[static_cast<size_t>(y * 640 + xa)] = a;
          page[static_cast<size_t>(y * 640 + xb)] = a;
        }
      }
    } else {
      AxisLine(l, t, r, t, a);
      AxisLine(r, t, r, b, a);
      AxisLine(r, b, l, b, a);
      AxisLine(l, b, l, t, a);
    }
  } else {
    RawLine(x1, y1, x2, y1, a, style);
    RawLine(x2, y1, x2, y2, a, style);
    RawLine(x2, y2, x1, y2, a, style);
    RawLine(x1, y2, x1, y1, a, style);
  }
  penX_ = x2;
  penY_ = y2;
  drawColour_ = colour;
  Touch(active_);
}

void Screen::ViewScreen(int x1, int y1, int x2, int y2) {
  ForgetFrames();
  viewX0_ = std::min(x1, x2);
  viewX1_ = std::max(x1, x2);
  viewY0_ = std::min(y1, y2);
  viewY1_ = std::max(y1, y2);
}

void Screen::ViewOff() {
  ForgetFrames();
  viewX0_ = viewY0_ = 0;
  viewX1_ = viewY1_ = kNoViewEdge;
}

void Screen::FillBox(int x1, int y1, int x2, int y2, int colour) {
  penX_ = x2;
  penY_ = y2;
  drawColour_ = colour;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max({x1, 0, viewX0_}), y1 = std::max({y1, 0, viewY0_});
  x2 = std::min({x2, 639, viewX1_}), y2 = std::min({y2, height_ - 1, viewY1_});
  if (!Graphics() || x1 > x2 || y1 > y2) return;
  CoverWaiting(active_, x1, y1, x2, y2);
  const uint8_t a = Attr(colour);
  auto& page = pages_[static_cast<size_t>(active_)];
  for (int y = y1; y <= y2; ++y)
    std::fill(page.begin() + y * 640 + x1, page.begin() + y * 640 + x2 + 1, a);
  Touch(active_);
}

double Screen::DefaultAspect() const { return (4.0 / 3.0) * height_ / 640.0; }

// The midpoint ellipse, mirrored into the four quadrants; for an arc only
// the points whose angle (on the circle before the aspect squeezed it)
// lies from a0 to a1 anticlockwise are kept.
void Screen::EllipsePoints(int cx, int cy, int rx, int ry, double a0, double a1, bool full, uint8_t a) {
  DrawWaiting(active_, static_cast<long>(cx) - rx, static_cast<long>(cy) - ry, static_cast<long>(cx) + rx,
              static_cast<long>(cy) + ry);
  auto keep = [&](long dx, long dyUp) {
    if (full) return true;
    double t = (rx == 0 || ry == 0) ? std::atan2(static_cast<double>(dyUp), static_cast<double>(dx))
                                    : std::atan2(static_cast<double>(dyUp) * rx, static_cast<double>(dx) * ry);
    t = NormAngle(t);
    constexpr double eps = 1e-9;
    if (a0 <= a1) return t >= a0 - eps && t <= a1 + eps;
    return t >= a0 - eps || t <= a1 + eps;  // through angle 0
  };
  auto plot4 = [&](long x, long y) {
    const long pts[4][2] = {{x, y}, {-x, y}, {x, -y}, {-x, -y}};
    for (const auto& p : pts)
      if (keep(p[0], p[1])) Plot(static_cast<int>(cx + p[0]), static_cast<int>(cy - p[1]), a);
  };
  if (ry == 0) {
    for (long x = 0; x <= rx; ++x) plot4(x, 0);
    return;
  }
  const long long rx2 = 1LL * rx * rx, ry2 = 1LL * ry * ry;
  long long x = 0, y = ry;
  long long px = 0, py = 2 * rx2 * y;
  long long p = ry2 - rx2 * ry + (rx2 + 2) / 4;
  plot4(static_cast<long>(x), static_cast<long>(y));
  while (px < py) {
    ++x;
    px += 2 * ry2;
    if (p < 0) {
      p += ry2 + px;
    } else {
      --y;
      py -= 2 * rx2;
      p += ry2 + px - py;
    }
    plot4(static_cast<long>(x), static_cast<long>(y));
  }
  // Region 2, with the decision value scaled by 4 to stay in integers.
  long long q = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
  while (y > 0) {
    --y;
    py -= 2 * rx2;
    if (q > 0) {
      q += 4 * (rx2 - py);
    } else {
      ++x;
      px += 2 * ry2;
      q += 4 * (rx2 - py + px);
    }
    plot4(static_cast<long>(x), static_cast<long>(y));
  }
}

void Screen::Circle(double x, double y, double r, int colour, double start, double end, double aspect) {
  if (aspect < 0) aspect = DefaultAspect();
  r = std::fabs(r);
  const double frx = aspect <= 1 ? r : r / aspect, fry = aspect <= 1 ? r * aspect : r;
  // Radii are held to 30000 pixels, far beyond any edge, so the ellipse
  // arithmetic stays inside 64 bits.
  const int rx = static_cast<int>(std::lround(std::min(frx, 30000.0)));
  const int ry = static_cast<int>(std::lround(std::min(fry, 30000.0)));
  const int cx = static_cast<int>(Far(std::lround(std::clamp(x, -1e9, 1e9))));
  const int cy = static_cast<int>(Far(std::lround(std::clamp(y, -1e9, 1e9))));
  const uint8_t a = Attr(colour);
  const bool full = start == 0 && end == 0;
  const double a0 = NormAngle(std::fabs(start)), a1 = NormAngle(std::fabs(end));
  const bool whole = full || (std::fabs(std::fabs(end) - std::fabs(start)) >= kTwoPi - 1e-12);
  if (Graphics()) {
    EllipsePoints(cx, cy, rx, ry, a0, a1, whole, a);
    auto radius = [&](double ang) {
      RawLine(cx, cy, cx + std::lround(rx * std::cos(ang)), cy - std::lround(ry * std::sin(ang)), a, 0xFFFF);
    };
    if (!full && start < 0) radius(a0);
    if (!full && end < 0) radius(a1);
  }
  penX_ = cx;
  penY_ = cy;
  drawColour_ = colour;
  Touch(active_);
}

void Screen::Paint(int x, int y, int fill, int border) {
  penX_ = x;
  penY_ = y;
  drawColour_ = fill;
  if (!Graphics() || x < 0 || y < 0 || x >= 640 || y >= height_ || !InView(x, y)) return;
  // The fill may reach anywhere: every waiting cell is drawn first.
  DrawAllWaiting(active_);
  const uint8_t f = Attr(fill), b = Attr(border);
  auto& page = pages_[static_cast<size_t>(active_)];
  // Visited marks by stamp, so a fill costs only the pixels it touches.
  if (paintSeen_.size() != page.size() || ++paintStamp_ == 0) {
    paintSeen_.assign(page.size(), 0);
    paintStamp_ = 1;
  }
  const uint32_t stamp = paintStamp_;
  auto& seen = paintSeen_;
  auto open = [&](int px, int py) {
    const size_t i = static_cast<size_t>(py * 640 + px);
    return seen[i] != stamp && page[i] != b && InView(px, py);
  };
  std::vector<std::pair<int, int>> todo{{x, y}};
  while (!todo.empty()) {
    auto [sx, sy] = todo.back();
    todo.pop_back();
    if (!open(sx, sy)) continue;
    int l = sx, r = sx;
    while (l > 0 && open(l - 1, sy)) --l;
    while (r < 639 && open(r + 1, sy)) ++r;
    for (int i = l; i <= r; ++i) {
      seen[static_cast<size_t>(sy * 640 + i)] = stamp;
      page[static_cast<size_t>(sy * 640 + i)] = f;
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height_) continue;
      bool run = false;
      for (int i = l; i <= r; ++i) {
        const bool o = open(i, ny);
        if (o && !run) todo.push_back({i, ny});
        run = o;
      }
    }
  }
  Touch(active_);
}

Screen::Image Screen::Get(int x1, int y1, int x2, int y2) const {
  // A block reaches no further than the screen.
  x1 = std::clamp(x1, 0, 639), x2 = std::clamp(x2, 0, 639);
  y1 = std::clamp(y1, 0, height_ - 1), y2 = std::clamp(y2, 0, height_ - 1);
  DrawWaiting(active_, x1, y1, x2, y2);
  Image img;
  img.width = std::abs(x2 - x1) + 1;
  img.height = std::abs(y2 - y1) + 1;
  img.pixels.reserve(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
      img.pixels.push_back(static_cast<uint8_t>(std::max(Point(x, y), 0)));
  return img;
}

void Screen::Put(int x, int y, const Image& image, bool exclusiveOr) {
  if (!Graphics() || image.width < 0 || image.height < 0 ||
      image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return;
  DrawWaiting(active_, x, y, static_cast<long>(x) + image.width - 1, static_cast<long>(y) + image.height - 1);
  auto& page = pages_[static_cast<size_t>(active_)];
  for (int j = 0; j < image.height; ++j)
    for (int i = 0; i < image.width; ++i) {
      const int px = x + i, py = y + j;
      if (px < 0 || py < 0 || px > 639 || py >= height_ || !InView(px, py)) continue;
      uint8_t& pixel = page[static_cast<size_t>(py * 640 + px)];
      const uint8_t v = image.pixels[static_cast<size_t>(j * image.width + i)];
      pixel = exclusiveOr ? static_cast<uint8_t>(pixel ^ v) : v;
    }
  Touch(active_);
}

void Screen::PutXor(int x, int y, const Image& image) { Put(x, y, image, true); }

void Screen::PutPset(int x, int y, const Image& image) { Put(x, y, image, false); }

// One DRAW move. A relative move is scaled and turned; the turn is made
// on the picture as shown, so y is stretched by the pixel shape first.
void Screen::DrawMove(double dx, double dy, bool relative) {
  long tx, ty;
  if (relative) {
    dx = dx * drawScale_ / 4;
    dy = dy * drawScale_ / 4;
    if (drawAngle_ != 0) {
      const double t = drawAngle_ * std::numbers::pi / 180, k = 1 / DefaultAspect();
      const double c = std::cos(t), s = std::sin(t);
      const double rx = dx * c + dy * k * s, ry = -dx * s / k + dy * c;
      dx = rx;
      dy = ry;
    }
    tx = penX_ + std::lround(std::clamp(dx, -1e8, 1e8));
    ty = penY_ + std::lround(std::clamp(dy, -1e8, 1e8));
  } else {
    tx = std::lround(std::clamp(dx, -1e8, 1e8));
    ty = std::lround(std::clamp(dy, -1e8, 1e8));
  }
  tx = Far(tx);
  ty = Far(ty);
  if (!drawBlank_) RawLine(penX_, penY_, tx, ty, Attr(drawColour_), 0xFFFF);
  if (!drawReturn_) {
    penX_ = static_cast<int>(tx);
    penY_ = static_cast<int>(ty);
  }
  drawBlank_ = drawReturn_ = false;
}

void Screen::Draw(std::string_view s) {
  size_t i = 0;
  auto skip = [&] {
    while (i < s.size() && (s[i] == ' ' || s[i] == ';' || s[i] == '\t')) ++i;
  };
  // A number with an optional sign; `has` tells whether digits stood there.
  auto number = [&](bool& has, bool& sign) {
    skip();
    has = sign = false;
    double v = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      sign = true;
      neg = s[i] == '-';
      ++i;
      skip();
    }
    double frac = 0;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) {
      if (s[i] == '.') {
        if (frac) break;
        frac = 0.1;
      } else if (frac) {
        v += (s[i] - '0') * frac;
        frac /= 10;
        has = true;
      } else {
        v = std::min(v * 10 + (s[i] - '0'), 1e9);
        has = true;
      }
      ++i;
    }
    return neg ? -v : v;
  };
  auto count = [&] {
    bool has, sign;
    const size_t at = i;
    const double v = number(has, sign);
    if (!has) {
      i = at;
      return 1.0;
    }
    return v;
  };
  while (i < s.size()) {
    skip();
    if (i >= s.size()) break;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i++])));
    switch (c) {
      case 'U': { const double n = count(); DrawMove(0, -n, true); break; }
      case 'D': { const double n = count(); DrawMove(0, n, true); break; }
      case 'L': { const double n = count(); DrawMove(-n, 0, true); break; }
      case 'R': { const double n = count(); DrawMove(n, 0, true); break; }
      case 'E': { const double n = count(); DrawMove(n, -n, true); break; }
      case 'F': { const double n = count(); DrawMove(n, n, true); break; }
      case 'G': { const double n = count(); DrawMove(-n, n, true); break; }
      case 'H': { const double n = count(); DrawMove(-n, -n, true); break; }
      case 'M': {
        bool hasX, signX, hasY, signY;
        const double x = number(hasX, signX);
        skip();
        if (!hasX || i >= s.size() || s[i] != ',') break;  // malformed: passed over
        ++i;
        const double y = number(hasY, signY);
        if (!hasY) break;
        DrawMove(x, y, signX);
        break;
      }
      case 'B': drawBlank_ = true; break;
      case 'N': drawReturn_ = true; break;
      case 'C': {
        bool has, sign;
        const double v = number(has, sign);
        if (has) drawColour_ = static_cast<int>(v);
        break;
      }
      case 'S': {
        bool has, sign;
        const double v = number(has, sign);
        if (has) drawScale_ = v >= 1 && v <= 255 ? static_cast<int>(v) : 4;
        break;
      }
      case 'A': {
        bool has, sign;
        const double v = number(has, sign);
        if (has) drawAngle_ = 90 * (static_cast<int>(v) & 3);
        break;
      }
      case 'T': {
        skip();
        if (i < s.size() && std::toupper(static_cast<unsigned char>(s[i])) == 'A') {
          ++i;
          bool has, sign;
          const double v = number(has, sign);
          if (has) drawAngle_ = std::fmod(v, 360.0);
        }
        break;
      }
      case 'P': {
        bool has1, has2, sign;
        const double f = number(has1, sign);
        skip();
        if (!has1 || i >= s.size() || s[i] != ',') break;
        ++i;
        const double b = number(has2, sign);
        if (!has2) break;
        const int keep = drawColour_;
        Paint(penX_, penY_, static_cast<int>(f), static_cast<int>(b));
        drawColour_ = keep;
        break;
      }
      case 'X':
      case '=':
        // Substrings and variables have no meaning here: skip to the next ';'.
        while (i < s.size() && s[i] != ';') ++i;
        break;
      default:
        break;  // unknown letters and stray characters are passed over
    }
  }
  Touch(active_);
}

void Screen::Color(int foreground, int background) {
  if (foreground >= 0) fg_ = mode_ == 2 ? (foreground != 0 ? 1 : 0) : foreground & 15;
  if (background < 0) return;
  if (mode_ == 0) {
    textBg_ = background & 7;
  } else if (mode_ != 2) {
    palette_[0] = background & (mode_ == 9 ? 63 : 15);
    ++generation_;
  }
}

namespace {

// A row's cell states are bytes, read eight at a time.
uint64_t Word(const uint8_t* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// A run of at most a row's 80 bytes, of one value or copied: from 16
// bytes on, five moves of 16 at 0, 16, 32, 48 and 64, each held back to end
// at the run's end (a short run takes some place twice), and a few bytes
// for a shorter run. The length, known only here, costs no call or loop.
inline void FillRun(uint8_t* to, uint8_t value, size_t n) {
  if (n >= 16) {
    uint8_t v[16];
    std::memset(v, value, sizeof v);
    for (size_t i = 0; i < 80; i += 16) std::memcpy(to + std::min(i, n - 16), v, 16);
  } else if (n >= 8) {
    const uint64_t v = 0x0101010101010101ull * value;
    std::memcpy(to, &v, 8);
    std::memcpy(to + n - 8, &v, 8);
  } else if (n >= 4) {
    const uint32_t v = 0x01010101u * value;
    std::memcpy(to, &v, 4);
    std::memcpy(to + n - 4, &v, 4);
  } else {
    if (n > 0) to[0] = value;
    if (n > 1) to[1] = value;
    if (n > 2) to[2] = value;
  }
}

inline void CopyRun(char* to, const char* from, size_t n) {
  if (n >= 16) {
    for (size_t i = 0; i < 80; i += 16) {
      const size_t at = std::min(i, n - 16);
      std::memcpy(to + at, from + at, 16);
    }
  } else {
    std::memcpy(to, from, n);
  }
}

// Whether any of the cells c1..c2 of a row waits.
bool AnyOf(const std::array<uint8_t, 80>& row, int c1, int c2) {
  constexpr uint64_t kAllIdle = ~0ull;
  int c = c1;
  for (; c + 7 <= c2; c += 8)
    if (Word(&row[static_cast<size_t>(c)]) != kAllIdle) return true;
  for (; c <= c2; ++c)
    if (row[static_cast<size_t>(c)] != kIdle) return true;
  return false;
}

// What a rule finds in the cells c1..c2 of a row: some, or all of them
// waiting.
struct Met {
  bool any = false, all = false;
};

Met WaitingIn(const std::array<uint8_t, 80>& state, int c1, int c2) {
  bool any = false, allWait = true;
  int c = c1;
#ifdef __SSE2__
  // Sixteen cells at a time where the processor has the vector bytes.
  const __m128i idle = _mm_set1_epi8(static_cast<char>(kIdle));
  __m128i idleAt = _mm_setzero_si128(), waitAt = _mm_setzero_si128();
  for (; c + 15 <= c2; c += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[static_cast<size_t>(c)]));
    const __m128i isIdle = _mm_cmpeq_epi8(v, idle);
    idleAt = _mm_or_si128(idleAt, isIdle);
    waitAt = _mm_or_si128(waitAt, _mm_andnot_si128(isIdle, idle));
  }
  any = _mm_movemask_epi8(waitAt) != 0;
  allWait = _mm_movemask_epi8(idleAt) == 0;
#endif
  for (; c <= c2; ++c) {
    const bool waits = state[static_cast<size_t>(c)] != kIdle;
    any = any || waits;
    allWait = allWait && waits;
  }
  return {any, allWait};
}

}  // namespace

void Screen::PutRow(int row, const char* chars) {
  const auto r = static_cast<size_t>(row - 1);
  Cells& cells = cells_[static_cast<size_t>(active_)];
  std::memset(cells.fg[r].data(), mode_ == 0 ? static_cast<uint8_t>(fg_) : Attr(fg_), 80);
  if (mode_ == 0) std::memset(cells.bg[r].data(), static_cast<uint8_t>(textBg_), 80);
  std::memset(cells.state[r].data(), cells.lastRule[r], 80);
  cells.full[r] = 1;
  cells.any = true;
  std::memcpy(text_[static_cast<size_t>(active_)][r].data(), chars, 80);
}

void Screen::PutPart(int row, int column, std::string_view chars) {
  const auto r = static_cast<size_t>(row - 1), col = static_cast<size_t>(column - 1);
  Cells& cells = cells_[static_cast<size_t>(active_)];
  const size_t n = chars.size();
  const uint8_t fg = mode_ == 0 ? static_cast<uint8_t>(fg_) : Attr(fg_);
  FillRun(&cells.fg[r][col], fg, n);
  // Outside the text mode every cell's background is attribute 0, kept so
  // since the mode was set.
  if (mode_ == 0) FillRun(&cells.bg[r][col], static_cast<uint8_t>(textBg_), n);
  FillRun(&cells.state[r][col], cells.lastRule[r], n);
  cells.any = true;
  CopyRun(&text_[static_cast<size_t>(active_)][r][col], chars.data(), n);
}

// A printed character is only recorded; its pixels follow when needed.
void Screen::DrawGlyph(int row, int column, unsigned char c) {
  const auto r = static_cast<size_t>(row - 1), col = static_cast<size_t>(column - 1);
  Cells& cells = cells_[static_cast<size_t>(active_)];
  cells.fg[r][col] = mode_ == 0 ? static_cast<uint8_t>(fg_) : Attr(fg_);
  cells.bg[r][col] = static_cast<uint8_t>(mode_ == 0 ? textBg_ : 0);
  cells.state[r][col] = cells.lastRule[r];
  cells.any = true;
  text_[static_cast<size_t>(active_)][r][col] = static_cast<char>(c);
}

void Screen::BlitCell(int page, int row, int column) const {
  const int h = CellHeight();
  Cells& cells = cells_[static_cast<size_t>(page)];
  const auto r = static_cast<size_t>(row), col = static_cast<size_t>(column);
  const auto c = static_cast<unsigned char>(text_[static_cast<size_t>(page)][r][col]);
  const uint8_t* g = h == 14 ? font::kGlyphs14[c] : font::kGlyphs8[c];
  const uint64_t fg = 0x0101010101010101ULL * cells.fg[r][col];
  const uint64_t bg = 0x0101010101010101ULL * cells.bg[r][col];
  auto& px = pages_[static_cast<size_t>(page)];
  uint8_t* p = &px[static_cast<size_t>(row * h * 640 + column * 8)];
  for (int y = 0; y < h && row * h + y < height_; ++y, p += 640) {
    const uint64_t m = kRowMasks[g[y]];
    const uint64_t v = (m & fg) | (~m & bg);
    std::memcpy(p, &v, 8);
  }
  const uint8_t printed = cells.state[r][col];
  cells.state[r][col] = kIdle;
  cells.full[r] = 0;
  // The rules drawn after the cell was printed, oldest first, inside it.
  const auto& rules = cells.rules[r];
  const int cx1 = column * 8, cx2 = cx1 + 7, cy1 = row * h, cy2 = std::min(cy1 + h, height_) - 1;
  for (size_t i = 0; i < cells.ruleCount[r]; ++i) {
    const Rule& q = rules[i];
    if (q.number <= printed) continue;
    // The part of [x1, x2] x [y1, y2] inside the cell.
    auto fill = [&](int x1, int y1, int x2, int y2) {
      x1 = std::max(x1, cx1), x2 = std::min(x2, cx2);
      if (x1 > x2) return;
      for (int y = std::max(y1, cy1); y <= std::min(y2, cy2); ++y)
        std::fill(px.begin() + y * 640 + x1, px.begin() + y * 640 + x2 + 1, q.attr);
    };
    if (q.frame) {
      fill(q.x1, q.y1, q.x2, q.y1);
      fill(q.x2, q.y1, q.x2, q.y2);
      fill(q.x1, q.y2, q.x2, q.y2);
      fill(q.x1, q.y1, q.x1, q.y2);
    } else {
      fill(q.x1, q.y1, q.x2, q.y2);
    }
  }
}

bool Screen::RuleOverWaiting(int page, int x1, int y1, int x2, int y2, uint8_t a, bool frame) {
  Cells& cells = cells_[static_cast<size_t>(page)];
  if (!cells.any) return false;
  const int h = CellHeight();
  const int r1 = y1 / h, r2 = y2 / h;
  const Rule rule{x1, y1, x2, y2, a, frame, 0};
  // Pixels below the last text row belong to no cell.
  bool allWait = r2 < rows_;
  for (int r = r1; r <= std::min(r2, rows_ - 1); ++r) {
    // A row whose every cell waits (the prompt and status rows, printed
    // whole for every packet) takes the rule without a look at its cells.
    if (cells.full[static_cast<size_t>(r)]) {
      allWait = KeepRule(page, r, rule) && allWait;
    } else {
      allWait = RuleOverRow(page, r, r1, r2, rule) && allWait;
    }
  }
  return allWait;
}

bool Screen::AgainOverFullRows(Cells& cells, int r1, int r2, const Rule& shape, uint8_t attr) {
  // What KeepRule does in each row, when no row needs room, for a rule of
  // the same shape among the row's last two (the prompt and status frames
  // share a row on 25 rows); frames of up to four rows.
  if (r2 - r1 >= 4) return false;
  auto sameShape = [&](size_t row) -> Rule* {
    const int n = cells.ruleCount[row];
    if (!cells.full[row] || cells.lastRule[row] == kLastNumber || n == 0) return nullptr;
    Rule* const last = &cells.rules[row][static_cast<size_t>(n - 1)];
    if (SameShape(*last, shape)) return last;
    if (n >= 2 && SameShape(last[-1], shape)) return last - 1;
    return nullptr;
  };
  // The rule found becomes the row's newest, in the new colour.
  auto renew = [&](size_t row, Rule* q) {
    Rule* const last = &cells.rules[row][static_cast<size_t>(cells.ruleCount[row] - 1)];
    if (q != last) std::swap(*q, *last);
    last->attr = attr;
    last->number = ++cells.lastRule[row];
  };
  if (r1 == r2) {
    // One row, as each field's frame on 43 rows.
    const auto row = static_cast<size_t>(r1);
    Rule* const q = sameShape(row);
    if (q == nullptr) return false;
    renew(row, q);
    return true;
  }
  std::array<Rule*, 4> same{};
  for (int r = r1; r <= r2; ++r) {
    Rule*& q = same[static_cast<size_t>(r - r1)];
    q = sameShape(static_cast<size_t>(r));
    if (q == nullptr) return false;
  }
  for (int r = r1; r <= r2; ++r) renew(static_cast<size_t>(r), same[static_cast<size_t>(r - r1)]);
  return true;
}

bool Screen::FrameAgain(int x1, int y1, int x2, int y2, uint8_t a) {
  Cells& cells = cells_[static_cast<size_t>(active_)];
  if (!cells.any) return false;
  const KnownFrame* f = FindFrame(x1, y1, x2, y2);
  return f != nullptr && AgainOverFullRows(cells, f->r1, f->r2, f->rule, a);
}

const Screen::KnownFrame* Screen::FindFrame(int x1, int y1, int x2, int y2) const {
  for (const KnownFrame& f : frames_)
    if (f.r1 <= f.r2 && f.x1 == x1 && f.y1 == y1 && f.x2 == x2 && f.y2 == y2) return &f;
  return nullptr;
}

void Screen::RememberFrame(int x1, int y1, int x2, int y2, const Rule& rule) {
  const int h = CellHeight();
  const int r1 = rule.y1 / h, r2 = rule.y2 / h;
  if (r2 >= rows_ || FindFrame(x1, y1, x2, y2) != nullptr) return;
  frames_[nextFrame_] = KnownFrame{x1, y1, x2, y2, r1, r2, rule};
  nextFrame_ = (nextFrame_ + 1) % frames_.size();
}

void Screen::ForgetFrames() {
  for (KnownFrame& f : frames_) f.r2 = -1;
}

bool Screen::RuleOverRow(int page, int r, int r1, int r2, const Rule& rule) {
  const auto& state = cells_[static_cast<size_t>(page)].state[static_cast<size_t>(r)];
  const int c1 = rule.x1 / 8, c2 = rule.x2 / 8;
  Met met;
  if (rule.frame && r > r1 && r < r2) {
    // A frame's row between its top and bottom lines meets only its end cells.
    const Met left = WaitingIn(state, c1, c1), right = WaitingIn(state, c2, c2);
    met = Met{left.any || right.any, left.all && right.all};
  } else {
    met = WaitingIn(state, c1, c2);
  }
  if (!met.any) return false;
  return KeepRule(page, r, rule) && met.all;
}

bool Screen::KeepRule(int page, int r, const Rule& rule) {
  Cells& cells = cells_[static_cast<size_t>(page)];
  const auto row = static_cast<size_t>(r);
  ForgetSameShape(cells, row, rule);
  if (cells.ruleCount[row] == kRulesPerRow || cells.lastRule[row] == kLastNumber) ForgetPastRules(page, r);
  if (cells.ruleCount[row] == kRulesPerRow) {
    // No room left in this row: its cells under the rule are drawn now.
    const auto& state = cells.state[row];
    for (int c = rule.x1 / 8; c <= rule.x2 / 8; ++c)
      if (state[static_cast<size_t>(c)] != kIdle) BlitCell(page, r, c);
    return false;
  }
  Rule& kept = cells.rules[row][cells.ruleCount[row]++];
  kept = rule;
  kept.number = ++cells.lastRule[row];
  return true;
}

void Screen::ForgetSameShape(Cells& cells, size_t row, const Rule& rule) {
  auto& rules = cells.rules[row];
  uint8_t& count = cells.ruleCount[row];
  for (size_t i = count; i-- > 0;) {
    if (SameShape(rules[i], rule)) {
      std::copy(rules.begin() + static_cast<std::ptrdiff_t>(i) + 1, rules.begin() + count,
                rules.begin() + static_cast<std::ptrdiff_t>(i));
      --count;
      return;  // the row keeps no two of one shape
    }
  }
}

void Screen::ForgetPastRules(int page, int r) {
  Cells& cells = cells_[static_cast<size_t>(page)];
  const auto row = static_cast<size_t>(r);
  auto& state = cells.state[row];
  // A rule drawn before every waiting cell of the row was printed lies
  // under none of them. (An idle cell counts as printed after every rule.
  // A plain loop the compiler does sixteen cells at a time.)
  uint8_t oldest = cells.lastRule[row];
  for (size_t c = 0; c < 80; ++c) oldest = std::min(oldest, state[c]);
  auto& rules = cells.rules[row];
  uint8_t& count = cells.ruleCount[row];
  const auto kept = std::remove_if(rules.begin(), rules.begin() + count, [&](const Rule& q) { return q.number <= oldest; });
  count = static_cast<uint8_t>(kept - rules.begin());
  if (cells.lastRule[row] < kLastNumber) return;
  // The numbers run out: the rules kept are numbered again from 1 in their
  // order, and each waiting cell's number becomes the count of them drawn
  // before its print, so that it keeps the same rules over it.
  for (size_t c = 0; c < 80; ++c) {
    if (state[c] == kIdle) continue;
    uint8_t before = 0;
    while (before < count && rules[before].number <= state[c]) ++before;
    state[c] = before;
  }
  for (uint8_t i = 0; i < count; ++i) rules[i].number = static_cast<uint8_t>(i + 1);
  cells.lastRule[row] = count;
}

void Screen::DrawWaiting(int page, long x1, long y1, long x2, long y2) const {
  Cells& cells = cells_[static_cast<size_t>(page)];
  if (!cells.any) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 < 0 || y2 < 0 || x1 > 639 || y1 >= height_) return;
  const long h = CellHeight();
  const int c1 = static_cast<int>(std::max(x1, 0L) / 8), c2 = static_cast<int>(std::min(x2, 639L) / 8);
  const int r1 = static_cast<int>(std::max(y1, 0L) / h);
  const int r2 = static_cast<int>(std::min<long>(std::min<long>(y2, height_ - 1) / h, rows_ - 1));
  for (int r = r1; r <= r2; ++r) {
    const auto& state = cells.state[static_cast<size_t>(r)];
    if (!AnyOf(state, c1, c2)) continue;
    for (int c = c1; c <= c2; ++c)
      if (state[static_cast<size_t>(c)] != kIdle) BlitCell(page, r, c);
  }
}

void Screen::DrawAllWaiting(int page) const {
  Cells& cells = cells_[static_cast<size_t>(page)];
  if (!cells.any) return;
  for (int r = 0; r < rows_; ++r) {
    const auto& state = cells.state[static_cast<size_t>(r)];
    if (!AnyOf(state, 0, 79)) continue;
    for (int c = 0; c < 80; ++c)
      if (state[static_cast<size_t>(c)] != kIdle) BlitCell(page, r, c);
  }
  cells.any = false;
}

void Screen::CoverWaiting(int page, int x1, int y1, int x2, int y2) {
  Cells& cells = cells_[static_cast<size_t>(page)];
  if (!cells.any) return;
  const int h = CellHeight();
  for (int r = y1 / h; r <= std::min(y2 / h, rows_ - 1); ++r) {
    auto& state = cells.state[static_cast<size_t>(r)];
    if (!AnyOf(state, x1 / 8, x2 / 8)) continue;
    // A cell cut off by the screen's lower edge ends there.
    const bool rowsCovered = y1 <= r * h && y2 >= std::min((r + 1) * h, height_) - 1;
    for (int c = x1 / 8; c <= x2 / 8; ++c) {
      const auto i = static_cast<size_t>(c);
      if (state[i] == kIdle) continue;
      if (!rowsCovered || x1 > c * 8 || x2 < c * 8 + 7) {
        BlitCell(page, r, c);
      } else {
        state[i] = kIdle;
        cells.full[static_cast<size_t>(r)] = 0;
      }
    }
  }
}

void Screen::ForgetWaiting(int page) {
  Cells& cells = cells_[static_cast<size_t>(page)];
  for (auto& row : cells.state) row.fill(kIdle);
  cells.ruleCount.fill(0);
  cells.lastRule.fill(0);
  cells.full.fill(0);
  cells.any = false;
}

const std::vector<uint8_t>& Screen::PagePixels(int page) const {
  DrawAllWaiting(page);
  return pages_[static_cast<size_t>(page)];
}

void Screen::Scroll() {
  DrawAllWaiting(active_);
  const int h = CellHeight(), area = rows_ * h;
  auto& page = pages_[static_cast<size_t>(active_)];
  std::copy(page.begin() + h * 640, page.begin() + area * 640, page.begin());
  std::fill(page.begin() + (area - h) * 640, page.begin() + area * 640,
            static_cast<uint8_t>(mode_ == 0 ? textBg_ : 0));
  auto& t = text_[static_cast<size_t>(active_)];
  std::rotate(t.begin(), t.begin() + 1, t.begin() + rows_);
  t[static_cast<size_t>(rows_ - 1)].assign(80, ' ');
}

void Screen::NewLine() {
  col_ = 1;
  if (++row_ > rows_) {
    Scroll();
    row_ = rows_;
  }
}

void Screen::Print(std::string_view text) {
  // Most text is plain characters that fit the row: stored in one move.
  if (PlainRun(text, 0, text.size()) == text.size() && PutFitting(text)) return;
  bool afterCr = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || (c == '\n' && !afterCr)) {
      NewLine();
      afterCr = c == '\r';
      continue;
    }
    afterCr = false;
    if (c == '\n') continue;
    if (c == '\a') {
      ++bells_;
      continue;
    }
    if (c >= 28 && c <= 31) {  // cursor right, left, up, down
      if (c == 28) {
        if (col_ >= 80 && row_ < rows_) row_++, col_ = 1;
        else col_ = std::min(col_ + 1, 80);
      } else if (c == 29) {
        if (col_ > 80) col_ = 80;
        if (col_ > 1) --col_;
        else if (row_ > 1) --row_, col_ = 80;
      } else if (c == 30) {
        row_ = std::max(row_ - 1, 1);
      } else {
        row_ = std::min(row_ + 1, rows_);
      }
      continue;
    }
    if (c == '\t') {
      do {
        if (col_ > 80) NewLine();
        DrawGlyph(row_, col_++, ' ');
      } while ((col_ - 1) % 8 != 0 && col_ <= 80);
      continue;
    }
    if (col_ > 80) NewLine();
    // The plain characters from here to the row's end go in one move.
    const size_t n = PlainRun(text, i, static_cast<size_t>(81 - col_));
    PutCells(row_, col_, text.substr(i, n));
    col_ += static_cast<int>(n);
    i += n - 1;
  }
  Touch(active_);
}

void Screen::PrintManyBlanks(int n) { Print(std::string(static_cast<size_t>(std::max(n, 0)), ' ')); }

std::string Screen::TextRowOf(int page, int row) const {
  if (row < 1 || row > rows_ || page < 0 || page > 1) return std::string(80, ' ');
  std::string out = text_[static_cast<size_t>(page)][static_cast<size_t>(row - 1)];
  if (mode_ == 0) return out;
  const int h = CellHeight();
  DrawWaiting(page, 0, (row - 1) * h, 639, row * h - 1);
  const auto& px = pages_[static_cast<size_t>(page)];
  for (int col = 0; col < 80; ++col) {
    const auto c = static_cast<unsigned char>(out[static_cast<size_t>(col)]);
    const uint8_t* g = h == 14 ? font::kGlyphs14[c] : font::kGlyphs8[c];
    bool glyph = true, uniform = true;
    const uint8_t first = px[static_cast<size_t>((row - 1) * h * 640 + col * 8)];
    for (int r = 0; r < h; ++r) {
      const uint8_t* p = &px[static_cast<size_t>(((row - 1) * h + r) * 640 + col * 8)];
      for (int b = 0; b < 8; ++b) {
        if ((p[b] != 0) != (((g[r] >> (7 - b)) & 1) != 0)) glyph = false;
        if (p[b] != first) uniform = false;
      }
    }
    // Drawing that wiped a cell to one colour wiped its character too;
    // a line through a character leaves it readable.
    if (!glyph && uniform) out[static_cast<size_t>(col)] = ' ';
  }
  return out;
}

std::string Screen::TextRow(int row) const { return TextRowOf(active_, row); }

std::string Screen::TextAt(int row, int column, int length) const {
  const int from = std::clamp(column - 1, 0, 80);
  return TextRow(row).substr(static_cast<size_t>(from), static_cast<size_t>(std::clamp(length, 0, 80 - from)));
}

std::string Screen::TextDump() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) out += TextRowOf(visible_, r) + "\n";
  return out;
}

}  // namespace pc
