#include "platform/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/errors.h"

namespace pc {

Screen::Screen(Adapter adapter) : adapter_(adapter) {
  for (int i = 0; i < 16; ++i) palette_[static_cast<size_t>(i)] = i;
  SetMode(adapter == Adapter::Ega ? 9 : 2);
}

int Screen::SetMode(int mode) {
  if (mode != 9 && mode != 8 && mode != 2) return err::kIllegalFunction;
  if (mode == 9 && adapter_ != Adapter::Ega) return err::kIllegalFunction;
  if (mode == 8 && adapter_ == Adapter::Mono) return err::kIllegalFunction;
  mode_ = mode;
  height_ = mode == 9 ? 350 : 200;
  rows_ = 25;
  active_ = visible_ = 0;
  for (auto& p : pages_) p.assign(static_cast<size_t>(640 * height_), 0);
  for (auto& t : text_) t.assign(50, std::string(80, ' '));
  row_ = col_ = 1;
  ++generation_;
  return 0;
}

int Screen::SetTextRows(int rows) {
  if (rows != 25 && rows != 43) return err::kIllegalFunction;
  if (rows == 43 && mode_ != 9) return err::kIllegalFunction;
  rows_ = rows;
  row_ = col_ = 1;
  return 0;
}

int Screen::CellHeight() const { return mode_ == 9 ? (rows_ == 43 ? 8 : 14) : 8; }

int Screen::PageCount() const { return mode_ == 9 ? 2 : 1; }

int Screen::SetPages(int active, int visible) {
  if (active < 0 || visible < 0 || active >= PageCount() || visible >= PageCount())
    return err::kIllegalFunction;
  active_ = active;
  if (visible_ != visible) ++generation_;
  visible_ = visible;
  return 0;
}

void Screen::Palette(int attribute, int colour) {
  if (attribute >= 0 && attribute < 16) palette_[static_cast<size_t>(attribute)] = colour & 63;
  ++generation_;
}

uint32_t Screen::Rgb(int colour) const {
  // EGA 6-bit colour: bits rgbRGB (secondary low intensity, primary high).
  const int c = palette_[static_cast<size_t>(colour & 15)];
  auto level = [&](int hi, int lo) { return ((c >> hi) & 1) * 0xAA + ((c >> lo) & 1) * 0x55; };
  return static_cast<uint32_t>(level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3));
}

void Screen::Touch(int page) {
  if (page == visible_) ++generation_;
}

uint8_t* Screen::At(int x, int y) {
  if (x < 0 || y < 0 || x >= 640 || y >= height_) return nullptr;
  return &pages_[static_cast<size_t>(active_)][static_cast<size_t>(y * 640 + x)];
}

void Screen::Cls() {
  std::fill(pages_[static_cast<size_t>(active_)].begin(), pages_[static_cast<size_t>(active_)].end(), 0);
  for (auto& r : text_[static_cast<size_t>(active_)]) r.assign(80, ' ');
  row_ = col_ = 1;
  Touch(active_);
}

void Screen::PSet(int x, int y, int colour) {
  if (auto* p = At(x, y)) *p = static_cast<uint8_t>(colour & (Colours() - 1));
  penX_ = x;
  penY_ = y;
  Touch(active_);
}

int Screen::Point(int x, int y) const {
  if (x < 0 || y < 0 || x >= 640 || y >= height_) return -1;
  return pages_[static_cast<size_t>(active_)][static_cast<size_t>(y * 640 + x)];
}

void Screen::Line(int x1, int y1, int x2, int y2, int colour, uint16_t style) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, e = dx + dy;
  int bit = 15;
  for (;;) {
    if ((style >> bit) & 1)
      if (auto* p = At(x1, y1)) *p = static_cast<uint8_t>(colour & (Colours() - 1));
    bit = (bit + 15) % 16;
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * e;
    if (e2 >= dy) { e += dy; x1 += sx; }
    if (e2 <= dx) { e += dx; y1 += sy; }
  }
  penX_ = x2;
  penY_ = y2;
  Touch(active_);
}

void Screen::Box(int x1, int y1, int x2, int y2, int colour, uint16_t style) {
  Line(x1, y1, x2, y1, colour, style);
  Line(x2, y1, x2, y2, colour, style);
  Line(x2, y2, x1, y2, colour, style);
  Line(x1, y2, x1, y1, colour, style);
}

void Screen::FillBox(int x1, int y1, int x2, int y2, int colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (auto* p = At(x, y)) *p = static_cast<uint8_t>(colour & (Colours() - 1));
  penX_ = x2;
  penY_ = y2;
  Touch(active_);
}

double Screen::DefaultAspect() const { return (4.0 / 3.0) * height_ / 640.0; }

void Screen::Circle(double x, double y, double r, int colour, double start, double end, double aspect) {
  if (aspect < 0) aspect = DefaultAspect();
  const double rx = aspect <= 1 ? r : r / aspect, ry = aspect <= 1 ? r * aspect : r;
  const bool full = start == 0 && end == 0;
  double a0 = std::fabs(start), a1 = full ? 2 * M_PI : std::fabs(end);
  if (a1 < a0) a1 += 2 * M_PI;
  const int steps = std::max(16, static_cast<int>((rx + ry) * 4));
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + (a1 - a0) * i / steps;
    if (auto* p = At(static_cast<int>(std::lround(x + rx * std::cos(a))),
                     static_cast<int>(std::lround(y - ry * std::sin(a)))))
      *p = static_cast<uint8_t>(colour & (Colours() - 1));
  }
  penX_ = static_cast<int>(x);
  penY_ = static_cast<int>(y);
  Touch(active_);
}

void Screen::Paint(int x, int y, int fill, int border) {
  std::vector<std::pair<int, int>> todo{{x, y}};
  while (!todo.empty()) {
    auto [px, py] = todo.back();
    todo.pop_back();
    auto* p = At(px, py);
    if (!p || *p == border || *p == fill) continue;
    *p = static_cast<uint8_t>(fill);
    todo.push_back({px + 1, py});
    todo.push_back({px - 1, py});
    todo.push_back({px, py + 1});
    todo.push_back({px, py - 1});
  }
  Touch(active_);
}

Screen::Image Screen::Get(int x1, int y1, int x2, int y2) const {
  Image img;
  img.width = std::abs(x2 - x1) + 1;
  img.height = std::abs(y2 - y1) + 1;
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
      img.pixels.push_back(static_cast<uint8_t>(std::max(Point(x, y), 0)));
  return img;
}

void Screen::PutXor(int x, int y, const Image& image) {
  for (int j = 0; j < image.height; ++j)
    for (int i = 0; i < image.width; ++i)
      if (auto* p = At(x + i, y + j)) *p ^= image.pixels[static_cast<size_t>(j * image.width + i)];
  Touch(active_);
}

void Screen::PutPset(int x, int y, const Image& image) {
  for (int j = 0; j < image.height; ++j)
    for (int i = 0; i < image.width; ++i)
      if (auto* p = At(x + i, y + j)) *p = image.pixels[static_cast<size_t>(j * image.width + i)];
  Touch(active_);
}

void Screen::Draw(std::string_view) {}

void Screen::Locate(int row, int column) {
  row_ = std::clamp(row, 1, rows_);
  col_ = std::clamp(column, 1, 80);
}

void Screen::Color(int foreground, int background) {
  if (foreground >= 0) fg_ = foreground;
  if (background >= 0) bg_ = background;
}

void Screen::DrawGlyph(int row, int column, unsigned char) {
  const int h = CellHeight();
  FillBox((column - 1) * 8, (row - 1) * h, column * 8 - 1, row * h - 1, bg_);
}

void Screen::Print(std::string_view text) {
  auto& rows = text_[static_cast<size_t>(active_)];
  for (char c : text) {
    if (c == '\n') {
      col_ = 1;
      ++row_;
    } else {
      if (col_ > 80) {
        col_ = 1;
        ++row_;
      }
      if (row_ > rows_) {
        rows.erase(rows.begin());
        rows.insert(rows.begin() + rows_ - 1, std::string(80, ' '));
        row_ = rows_;
      }
      rows[static_cast<size_t>(row_ - 1)][static_cast<size_t>(col_ - 1)] = c;
      DrawGlyph(row_, col_, static_cast<unsigned char>(c));
      ++col_;
    }
    if (row_ > rows_) {
      rows.erase(rows.begin());
      rows.insert(rows.begin() + rows_ - 1, std::string(80, ' '));
      row_ = rows_;
    }
  }
}

std::string Screen::TextRow(int row) const {
  if (row < 1 || row > rows_) return std::string(80, ' ');
  return text_[static_cast<size_t>(active_)][static_cast<size_t>(row - 1)];
}

std::string Screen::TextAt(int row, int column, int length) const {
  return TextRow(row).substr(static_cast<size_t>(std::clamp(column - 1, 0, 80)),
                             static_cast<size_t>(std::max(length, 0)));
}

std::string Screen::TextDump() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) out += TextRow(r) + "\n";
  return out;
}

}  // namespace pc
