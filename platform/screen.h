// The EGA/VGA screen as the program draws on it: a framebuffer of colour
// numbers (palette attributes) per page, the BASIC drawing statements, the
// turtle drawing language and the 80-column text overlay. Plain memory
// work; a presenter (window or headless) shows the visible page.
//
// Printed text is kept as character cells with their colours and drawn
// into the pixels only when something looks at them or draws over them
// (a point read, GET, PUT, PAINT, a line through the cell, scrolling, the
// pixels handed to a presenter, the text read-back), so printing a row
// costs about as much as storing its characters. The pixels come out
// exactly as if each glyph had been drawn at once.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// What the display adapter offers: EGA has every mode, the lesser ones
// make the program's fall-backs run for real (Cga16: modes 8 and 2 with one
// page; Mono: mode 2 only).
enum class Adapter { Ega, Cga16, Mono };

class Screen {
 public:
  explicit Screen(Adapter adapter = Adapter::Ega);

  // SCREEN mode: 9 (640x350, 16 colours, 2 pages), 8 (640x200, 16 colours),
  // 2 (640x200, 2 colours) or 0 (80x25 text, no graphics: the dozing
  // display). Returns 0, or error 5 when the adapter lacks it. Selecting
  // another mode clears every page, the palette and the text colours;
  // selecting the mode already set changes nothing.
  int SetMode(int mode);
  int Mode() const { return mode_; }
  int Width() const { return 640; }
  int Height() const { return height_; }
  int Colours() const { return mode_ == 2 ? 2 : 16; }

  // WIDTH 80, rows: 43 (8x8 cells) or 25 (8x14 cells in mode 9, 8x8 in
  // 200-line modes). Returns 0, or error 5 when the mode cannot show that
  // many rows. A change of rows clears the pages, as BASIC's WIDTH does.
  int SetTextRows(int rows);
  int TextRows() const { return rows_; }
  int CellHeight() const;

  // SCREEN ,,active,visible. Returns 0, or error 5 for a page the mode lacks.
  // The pages in use are always pages the mode has: asking for them again
  // (every station update does, four times) changes nothing, at no call.
  int SetPages(int active, int visible) {
    return active == active_ && visible == visible_ ? 0 : ChangePages(active, visible);
  }
  int ActivePage() const { return active_; }
  int VisiblePage() const { return visible_; }
  int PageCount() const;

  // PALETTE attribute, colour: colours 0-63 of the EGA set in mode 9, 0-15
  // of the 16-colour set in the 200-line modes. ResetPalette is PALETTE
  // without arguments.
  void Palette(int attribute, int colour);
  void ResetPalette();
  int PaletteColour(int attribute) const { return palette_[static_cast<size_t>(attribute & 15)]; }
  // The 24-bit RGB (0xRRGGBB) shown for an attribute.
  uint32_t Rgb(int colour) const;

  // CLS: clears the active page to attribute 0, homes the text cursor and
  // puts the pen at the screen centre.
  void Cls();

  // Pixels. Off-screen drawing is clipped, never an error. Every statement
  // that takes a colour makes it the colour of later DRAW moves, and leaves
  // the pen where BASIC leaves its last point. In mode 2 every colour but 0
  // draws 1; in the 16-colour modes colours are taken modulo 16.
  void PSet(int x, int y, int colour);
  // VIEW SCREEN: graphics (not text) are drawn only inside this rectangle,
  // in screen coordinates; ViewOff (VIEW) is the whole screen again, as is
  // every mode change.
  void ViewScreen(int x1, int y1, int x2, int y2);
  void ViewOff();
  int Point(int x, int y) const;  // -1 off the screen
  // LINE with a 16-bit style pattern (bit 15 first, anchored at (x1, y1)).
  void Line(int x1, int y1, int x2, int y2, int colour, uint16_t style = 0xFFFF);
  void Box(int x1, int y1, int x2, int y2, int colour, uint16_t style = 0xFFFF);
  void FillBox(int x1, int y1, int x2, int y2, int colour);
  // CIRCLE (x, y), r, colour, start, end, aspect. Angles in radians; a
  // negative angle also draws the radius to that point; start = end = 0 is
  // the whole circle. A negative aspect means the screen's (pixels are not
  // square). The radius is in x pixels when aspect <= 1, else in y pixels.
  void Circle(double x, double y, double r, int colour, double start = 0, double end = 0,
              double aspect = -1);
  // 4/3 x height / width: 0.729 in mode 9, 0.4167 in the 200-line modes.
  double DefaultAspect() const;
  // PAINT (x, y), fill, border: every pixel reachable from (x, y) through
  // side neighbours that is not of the border colour takes the fill colour
  // (diagonal gaps in a border hold).
  void Paint(int x, int y, int fill, int border);
  // GET (x1, y1)-(x2, y2) into a block (the corners held to the screen);
  // PUT it back exclusive-or at (x, y), or as it was (PSET).
  struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
  };
  Image Get(int x1, int y1, int x2, int y2) const;
  void PutXor(int x, int y, const Image& image);
  void PutPset(int x, int y, const Image& image);

  // DRAW: the turtle language (U D L R E F G H n, M x,y and M +-x,+-y,
  // B and N prefixes, C colour, A and TA angles, S scale, P fill,border;
  // letters in either case, counts 1 when left out). Turned moves are
  // corrected for the pixel shape so figures keep their proportions, as
  // BASIC does; unturned moves are plain pixels. Unknown letters are passed
  // over. The pen point is kept between calls and shared with the other
  // drawing statements.
  void Draw(std::string_view commands);
  int PenX() const { return penX_; }
  int PenY() const { return penY_; }
  void SetPen(int x, int y) { penX_ = x; penY_ = y; }
  int DrawColour() const { return drawColour_; }

  // Text overlay: rows and columns from 1 (out-of-range values are held to
  // the screen). Text is drawn into the active page: the glyph in the
  // foreground attribute on attribute 0. Each page keeps its own cursor.
  void Locate(int row, int column) {
    row_ = std::clamp(row, 1, rows_);
    col_ = std::clamp(column, 1, 80);
  }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return col_; }
  // COLOR foreground, background (-1 keeps a value). As in BASIC's
  // 16-colour graphics modes the background is the colour shown for
  // attribute 0 (the whole screen's background; 0-63 in mode 9, 0-15 in
  // mode 8); mode 2 has no background colour.
  void Color(int foreground, int background = -1);
  int Foreground() const { return fg_; }
  // PRINT text (code page 437 bytes); "\n" and "\r" move to the start of
  // the next row (scrolling the text rows at the bottom; "\r\n" is one line
  // end), "\t" to the next tab stop, codes 28-31 move the cursor right,
  // left, up and down, BEL is counted for the speaker (TakeBells); every
  // other code draws its glyph, so text from outside cannot clear the
  // screen or home the cursor. No line end is added; a text ending in
  // column 80 leaves the cursor there until more is printed.
  void Print(std::string_view text);
  // Print for text the caller has already made free of the codes Print acts
  // on (line ends, tabs, bells, cursor moves; a text blanked of every code
  // below 32 is): the same result, without a second look at each character.
  void PrintPlain(std::string_view text) {
    if (!PutFitting(text)) Print(text);
  }
  // PRINT SPACE$(n): the same as printing n blanks.
  void PrintBlanks(int n) {
    static constexpr char kRow[] = "                                                                                ";
    static_assert(sizeof kRow == 81);
    if (n > 0 && n <= 80) return PrintPlain(std::string_view(kRow, static_cast<size_t>(n)));
    PrintManyBlanks(n);
  }
  // What text stands at a row of the active page (80 characters, blanks
  // where nothing stands): a cell counts as blank once drawing has made it
  // one colour.
  std::string TextRow(int row) const;
  // Bells printed since the last call (for the platform to sound).
  int TakeBells() {
    const int n = bells_;
    bells_ = 0;
    return n;
  }
  std::string TextRowOf(int page, int row) const;
  std::string TextAt(int row, int column, int length) const;
  // The visible page's text as TextRows() lines of 80 characters, each
  // followed by "\n" (code page 437; see font::Cp437ToUtf8).
  std::string TextDump() const;

  // The pages' pixels, one attribute a byte, Width() x Height().
  const std::vector<uint8_t>& PagePixels(int page) const;
  // Bumped by every change of the visible page or the palette, so a
  // presenter redraws only on change.
  uint64_t Generation() const { return generation_; }
  Adapter GetAdapter() const { return adapter_; }

 private:
  int ChangePages(int active, int visible);  // SetPages to other pages
  void Put(int x, int y, const Image& image, bool exclusiveOr);
  void Touch(int page) {
    if (page == visible_) ++generation_;
  }
  uint8_t Attr(int colour) const;
  bool Graphics() const { return mode_ != 0; }
  bool InView(long x, long y) const { return x >= viewX0_ && x <= viewX1_ && y >= viewY0_ && y <= viewY1_; }
  void Plot(int x, int y, uint8_t a) {
    if (x >= 0 && y >= 0 && x < 640 && y < height_ && Graphics() && InView(x, y))
      pages_[static_cast<size_t>(active_)][static_cast<size_t>(y * 640 + x)] = a;
  }
  void RawLine(long x1, long y1, long x2, long y2, uint8_t a, uint16_t style);
  // A solid line along a pixel row or column, clipped to the screen and the
  // view; over waiting cells it is kept as a rule (below) where it can be.
  void AxisLine(long x1, long y1, long x2, long y2, uint8_t a);
  // Before a solid line over the pixel rectangle (held to the screen):
  // each waiting cell under it takes the line as a rule of its row, or is
  // drawn when its row has no rule left.
  // frame: the rule is the rectangle's outline (a solid box inside the
  // screen and the view), kept as one. True when every cell the rule meets
  // waits with it kept over it, so its pixels need no drawing now.
  bool RuleOverWaiting(int page, int x1, int y1, int x2, int y2, uint8_t a, bool frame = false);
  struct Cells;
  struct Rule;
  // The frames round the prompt and status rows come again with every
  // packet, over rows printed whole: when each of its rows keeps a rule of
  // the same shape among its last two and has numbers left, that rule
  // takes the colour attr and becomes the newest (as KeepRule would do),
  // and the result is true.
  static bool AgainOverFullRows(Cells& cells, int r1, int r2, const Rule& shape, uint8_t attr);
  // A solid box drawn with the same corners as one of the last frames
  // (below), over rows that AgainOverFullRows takes: kept again at once.
  bool FrameAgain(int x1, int y1, int x2, int y2, uint8_t a);
  [[gnu::noinline]] void DrawBox(int x1, int y1, int x2, int y2, int colour, uint16_t style);
  void RememberFrame(int x1, int y1, int x2, int y2, const Rule& rule);
  void ForgetFrames();
  // The rule over one row that is not all waiting: kept when it meets a
  // waiting cell there. True when every cell it meets there waits and
  // keeps it. (r1, r2: the rule's first and last rows.)
  bool RuleOverRow(int page, int row, int r1, int r2, const Rule& rule);
  // Keeps the rule in the row, or draws the row's cells under it when the
  // row has no room for it (false).
  bool KeepRule(int page, int row, const Rule& rule);
  // Makes room among a row's rules: forgets those over no waiting cell, and
  // when the numbers run out numbers the rest again from 1.
  void ForgetPastRules(int page, int row);
  // Before a rule is kept in a row: an older rule of the same shape (the
  // same pixels) lies wholly under the new one wherever both are over a
  // cell, so it is forgotten.
  static void ForgetSameShape(Cells& cells, size_t row, const Rule& rule);
  void EllipsePoints(int cx, int cy, int rx, int ry, double a0, double a1, bool full, uint8_t a);
  void DrawGlyph(int row, int column, unsigned char c);
  // Plain characters that fit the row from the cursor on are stored there
  // and the cursor moves past them; false (nothing done) when they do not.
  bool PutFitting(std::string_view text) {
    if (col_ > 80 || text.empty() || text.size() > static_cast<size_t>(81 - col_)) return false;
    PutCells(row_, col_, text);
    col_ += static_cast<int>(text.size());
    Touch(active_);
    return true;
  }
  // Plain characters that fit the row from `column` on.
  void PutCells(int row, int column, std::string_view chars) {
    if (chars.size() == 80) return PutRow(row, chars.data());
    PutPart(row, column, chars);
  }
  // A whole row (most fields are one), and the rest: apart, so that the
  // row's steps are few.
  void PutRow(int row, const char* chars);
  void PutPart(int row, int column, std::string_view chars);
  void PrintManyBlanks(int n);  // PrintBlanks beyond a row's width
  // Draws the waiting cells of a page that meet the pixel rectangle
  // (corners in any order, held to the screen); DrawAllWaiting every one.
  void DrawWaiting(int page, long x1, long y1, long x2, long y2) const;
  void DrawAllWaiting(int page) const;
  // Before a fill of the rectangle: waiting cells it covers whole are
  // forgotten (the fill would hide every pixel of them), the rest drawn.
  void CoverWaiting(int page, int x1, int y1, int x2, int y2);
  void ForgetWaiting(int page);
  void BlitCell(int page, int row, int column) const;
  void NewLine();
  void Scroll();
  void ClearText(int page);
  void DrawMove(double dx, double dy, bool relative);

  Adapter adapter_;
  int mode_ = -1;
  int height_ = 350;
  int rows_ = 25;
  int active_ = 0, visible_ = 0;
  int fg_ = 15, textBg_ = 0;
  int row_ = 1, col_ = 1;
  std::array<std::pair<int, int>, 2> cursors_{};  // of the page not active
  int penX_ = 320, penY_ = 175;
  static constexpr int kNoViewEdge = 1 << 20;
  int viewX0_ = 0, viewY0_ = 0, viewX1_ = kNoViewEdge, viewY1_ = kNoViewEdge;
  int drawColour_ = 15, drawScale_ = 4;
  double drawAngle_ = 0;
  bool drawBlank_ = false, drawReturn_ = false;
  std::array<int, 16> palette_{};
  // Pixels are filled in lazily from the waiting cells, also by readers.
  mutable std::array<std::vector<uint8_t>, 2> pages_;
  std::array<std::vector<std::string>, 2> text_;
  // Per page: the colours each cell was printed in, and which cells wait
  // to be drawn.
  //
  // A solid line along a pixel row or column drawn over waiting cells (the
  // box round a prompt or status row, drawn for every packet) is kept as a
  // rule of the text row: the cells it crosses go on waiting, and when one
  // is drawn its glyph goes first and then the rules over it, in the order
  // they were drawn. A cell printed again forgets its rules, as its glyph
  // covers them: each rule has its number in the row, each cell the number
  // of the row's last rule when it was printed, and a rule lies over the
  // waiting cells printed before it. So a rule costs the same over one
  // cell or eighty, and a print no more than before.
  static constexpr int kRulesPerRow = 8;
  struct Rule {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the pixels, on the screen
    uint8_t attr = 0;
    bool frame = false;  // the outline of the rectangle
    uint8_t number = 0;  // 1 .. 254 in the row, growing
  };
  static bool SameShape(const Rule& a, const Rule& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.frame == b.frame;
  }
  struct Cells {
    std::array<std::array<uint8_t, 80>, 43> fg{}, bg{};
    // Per cell: the row's last rule number when it was printed, while it
    // waits; 255 when it does not.
    std::array<std::array<uint8_t, 80>, 43> state{};
    std::array<std::array<Rule, kRulesPerRow>, 43> rules{};  // oldest first
    std::array<uint8_t, 43> ruleCount{}, lastRule{};
    std::array<uint8_t, 43> full{};  // 1: every cell of the row waits
    bool any = false;
  };
  mutable std::array<Cells, 2> cells_;
  // The last frames drawn inside the screen, the view and the text rows, by
  // the corners they were drawn with: where their rules lie and in which
  // cell rows. Forgotten when the mode, the rows or the view change.
  struct KnownFrame {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int r1 = 0, r2 = -1;  // none when r2 < r1
    Rule rule;
  };
  // The frame remembered with these corners, if any.
  const KnownFrame* FindFrame(int x1, int y1, int x2, int y2) const;
  std::array<KnownFrame, 2> frames_{};
  size_t nextFrame_ = 0;
  uint64_t generation_ = 0;
  std::vector<uint32_t> paintSeen_;
  uint32_t paintStamp_ = 0;
  int bells_ = 0;
};

}  // namespace pc
