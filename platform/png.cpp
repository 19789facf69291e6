/*
 * Writes the visible page as an 8-bit RGB picture and reads pictures back as packed pixels, both
 * through libpng. No error handlers are installed, so a libpng failure jumps back to the setjmp of
 * the running function, which frees the structures and returns false. Each setjmp must therefore
 * come before the first reading or writing call.
 */
#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/presenter.h"

namespace pc {

namespace {
// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
}  // namespace

bool SavePng(const Screen& screen, const std::string& path) {
  const int w = screen.Width(), h = screen.Height();
  const auto& px = screen.PagePixels(screen.VisiblePage());
  std::vector<uint8_t> rows(static_cast<size_t>(w * h * 3));
  // Page pixels are palette numbers, looked up one by one. The page must hold no more than Width()
  // x Height() of them, or rows would overflow.
  for (size_t i = 0; i < px.size(); ++i) {
    const uint32_t c = screen.Rgb(px[i]);
    rows[i * 3] = static_cast<uint8_t>(c >> 16);
    rows[i * 3 + 1] = static_cast<uint8_t>(c >> 8);
    rows[i * 3 + 2] = static_cast<uint8_t>(c);
  }
  // The picture is built beside the target and renamed at the end, so a failed write leaves an
  // earlier picture untouched.
  const std::string tmp = path + ".tmp";
  std::unique_ptr<FILE, FileCloser> f(std::fopen(tmp.c_str(), "wb"));
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    f.reset();
    std::remove(tmp.c_str());
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, &rows[static_cast<size_t>(y * w * 3)]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closed by hand because buffered data may fail to reach the disk only here, and the deleter
  // would drop that result.
  if (std::fclose(f.release()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

bool LoadPng(const std::string& path, std::vector<uint32_t>& rgb, int& width, int& height) {
  std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Declared ahead of setjmp so that a jump back does not leave its scope and skip its destructor.
  std::vector<uint8_t> row;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f.get());
  png_read_info(png, info);
  // These four requests bring palette, grey, 16-bit and alpha pictures to three bytes a pixel, as
  // the loop below expects.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  // Applies the requests to info; the row size read before this would be that of the stored
  // format.
  png_read_update_info(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  row.resize(png_get_rowbytes(png, info));
  rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &row[static_cast<size_t>(x * 3)];
      // Bytes FF, AA, 00 become 0xFFAA00.
      rgb[static_cast<size_t>(y * width + x)] = static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace pc
