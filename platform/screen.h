// The EGA/VGA screen as the program draws on it: a framebuffer of colour
// numbers per page, the BASIC drawing statements, the turtle drawing
// language and the 80-column text overlay. Plain memory work; a presenter
// (window or headless) shows the visible page.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// What the display adapter offers: EGA has every mode, the lesser ones
// make the program's fall-backs run for real.
enum class Adapter { Ega, Cga16, Mono };

class Screen {
 public:
  explicit Screen(Adapter adapter = Adapter::Ega);

  // SCREEN mode: 9 (640x350, 16 colours, 2 pages), 8 (640x200, 16 colours)
  // or 2 (640x200, 2 colours). Returns 0, or error 5 when the adapter lacks it.
  int SetMode(int mode);
  int Mode() const { return mode_; }
  int Width() const { return 640; }
  int Height() const { return height_; }
  int Colours() const { return mode_ == 2 ? 2 : 16; }

  // WIDTH 80, rows: 43 (8x8 cells) or 25 (8x14 cells in mode 9, 8x8 in 200-line
  // modes). Returns 0, or error 5 when the mode cannot show that many rows.
  int SetTextRows(int rows);
  int TextRows() const { return rows_; }
  int CellHeight() const;

  // SCREEN ,,active,visible. Returns 0, or error 5 for a page the mode lacks.
  int SetPages(int active, int visible);
  int ActivePage() const { return active_; }
  int VisiblePage() const { return visible_; }
  int PageCount() const;

  // PALETTE attribute, colour (EGA colour numbers 0-63 of the 64-colour set).
  void Palette(int attribute, int colour);
  // The 24-bit RGB shown for a colour number of the visible page.
  uint32_t Rgb(int colour) const;

  // CLS: clears the active page to colour 0 and homes the text cursor.
  void Cls();

  // Pixels. Off-screen drawing is clipped, never an error.
  void PSet(int x, int y, int colour);
  int Point(int x, int y) const;  // -1 off the screen
  // LINE with a 16-bit style pattern (bit 15 first).
  void Line(int x1, int y1, int x2, int y2, int colour, uint16_t style = 0xFFFF);
  void Box(int x1, int y1, int x2, int y2, int colour, uint16_t style = 0xFFFF);
  void FillBox(int x1, int y1, int x2, int y2, int colour);
  // CIRCLE (x, y), r, colour, start, end, aspect. Angles in radians; a
  // negative angle also draws the radius to that point. The default aspect
  // is the screen's (pixels are not square). The radius is in x pixels when
  // aspect <= 1, else in y pixels.
  void Circle(double x, double y, double r, int colour, double start = 0, double end = 0,
              double aspect = -1);
  double DefaultAspect() const;
  // PAINT (x, y), fill, border.
  void Paint(int x, int y, int fill, int border);
  // GET (x1, y1)-(x2, y2) into a block; PUT it back exclusive-or at (x, y).
  struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
  };
  Image Get(int x1, int y1, int x2, int y2) const;
  void PutXor(int x, int y, const Image& image);
  void PutPset(int x, int y, const Image& image);

  // DRAW: the turtle language (U D L R E F G H n, M x,y and M +-x,+-y,
  // B and N prefixes, C colour, TA angle, S scale). The pen point is kept
  // between calls and moved by the other drawing statements as BASIC does.
  void Draw(std::string_view commands);
  int PenX() const { return penX_; }
  int PenY() const { return penY_; }
  void SetPen(int x, int y) { penX_ = x; penY_ = y; }

  // Text overlay: rows and columns from 1.
  void Locate(int row, int column);
  int CursorRow() const { return row_; }
  int CursorColumn() const { return col_; }
  void Color(int foreground, int background = -1);
  // PRINT text; "\n" moves to the start of the next row (scrolling at the
  // bottom). No line end is added.
  void Print(std::string_view text);
  // What text stands at a row (80 characters, blanks where nothing stands).
  std::string TextRow(int row) const;
  std::string TextAt(int row, int column, int length) const;
  // The whole overlay as TextRows() lines of 80 characters.
  std::string TextDump() const;

  // The pages' pixels, one colour number a byte, Width() x Height().
  const std::vector<uint8_t>& PagePixels(int page) const { return pages_[static_cast<size_t>(page)]; }
  // Bumped by every change of the visible page, so a presenter redraws only
  // on change.
  uint64_t Generation() const { return generation_; }
  // While set, drawing is held back from the window (the screen saver).
  Adapter GetAdapter() const { return adapter_; }

 private:
  void Touch(int page);
  uint8_t* At(int x, int y);
  void DrawGlyph(int row, int column, unsigned char c);

  Adapter adapter_;
  int mode_ = 0;
  int height_ = 350;
  int rows_ = 25;
  int active_ = 0, visible_ = 0;
  int fg_ = 15, bg_ = 0;
  int row_ = 1, col_ = 1;
  int penX_ = 320, penY_ = 175;
  int drawColour_ = 15, drawAngle_ = 0, drawScale_ = 4;
  std::array<int, 16> palette_{};
  std::array<std::vector<uint8_t>, 2> pages_;
  std::array<std::vector<std::string>, 2> text_;
  uint64_t generation_ = 0;
};

}  // namespace pc
