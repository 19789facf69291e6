// Map files: the header, the point list with its feature headers, the
// labels, and the three codings (Normal, Compressed, LineFormat) with the
// three-character point code. The one reader and writer of map files; the
// editor and the main program's map slots both read through it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "basic/basic.h"

namespace mapfile {

using basic::Single;

enum class Coding { Normal, Compressed, LineFormat };
// The MapFileFormat numbers: 0 Normal, -1 Compressed, 9 LineFormat.
int CodingNumber(Coding c);

// One record of the point list. X = 0 marks a feature header whose Y is the
// colour of the points that follow it.
struct MapPoint {
  basic::Integer x = 0;
  basic::Integer y = 0;
  bool IsHeader() const { return x == 0; }
  bool operator==(const MapPoint&) const = default;
};

struct MapLabel {
  std::string text;
  Single lat = 0;
  Single lon = 0;  // + West
  Single range = 0;
  bool operator==(const MapLabel&) const = default;
};

// Header lines 1 to 7 each hold a value and the comment behind it; line 8 is
// the format line.
struct MapHeader {
  std::array<Single, 7> value{};
  std::array<std::string, 7> comment{};
  std::string formatLine;

  Single& OriginLat() { return value[0]; }
  Single& OriginLong() { return value[1]; }
  Single& DotsPerDegree() { return value[2]; }
  Single& MapCentreLat() { return value[3]; }
  Single& MapCentreLong() { return value[4]; }
  Single& MapRange() { return value[5]; }
  Single& Reserved() { return value[6]; }
  Single OriginLat() const { return value[0]; }
  Single OriginLong() const { return value[1]; }
  Single DotsPerDegree() const { return value[2]; }
  Single MapCentreLat() const { return value[3]; }
  Single MapCentreLong() const { return value[4]; }
  Single MapRange() const { return value[5]; }
};

// The coding line 8 names: exactly "Compressed" or "LineFormat", else Normal.
Coding CodingOfFormatLine(std::string_view line8);
// A format line that begins "Map generated " switches automatic redraw off.
bool IsGeneratedMap(std::string_view line8);

// A whole map as both programs hold it. The lists count from 1 as the
// files do: element 0 of points, names and labels is never used.
struct MapData {
  MapHeader header;
  Coding coding = Coding::Normal;
  std::vector<MapPoint> points{MapPoint{}};
  std::vector<std::string> featureNames{std::string()};
  std::vector<MapLabel> labels{MapLabel{}};

  int PointCount() const { return static_cast<int>(points.size()) - 1; }
  int FeatureCount() const { return static_cast<int>(featureNames.size()) - 1; }
  int LabelCount() const { return static_cast<int>(labels.size()) - 1; }
};

// --- point code ---------------------------------------------------------
// Compressed and LineFormat hold only 0..3598 across and 0..1798 down.
constexpr int kCodeMaxX = 3598;
constexpr int kCodeMaxY = 1798;
bool CodeCanHold(int x, int y);
// Three characters for a point inside the code's limits.
std::string PointCode(int x, int y);
// Decodes a code of exactly three characters into x and y; any other length
// leaves them unchanged.
void UnpackPointCode(std::string_view code, int& x, int& y);

// --- reading ------------------------------------------------------------
// The lines of a file handed on one at a time (false at its end), so a
// reader keeps only what it can hold however large the file.
using LineSource = std::function<bool(std::string& line)>;

// A line source with one line of look-ahead, as the readers need to know
// whether the file has ended before they read on.
class LineCursor {
 public:
  explicit LineCursor(LineSource source) : source_(std::move(source)) { Advance(); }
  bool AtEnd() const { return !have_; }
  // The next line; past the end an empty one, counted.
  std::string Next() {
    if (!have_) {
      ++pastEnd_;
      return {};
    }
    std::string l = std::move(ahead_);
    Advance();
    return l;
  }
  int PastEndReads() const { return pastEnd_; }

 private:
  void Advance() {
    ahead_.clear();
    have_ = source_ && source_(ahead_);
  }
  LineSource source_;
  std::string ahead_;
  bool have_ = false;
  int pastEnd_ = 0;
};
// The lines of a list as a source.
LineSource LinesOf(const std::vector<std::string>& lines);

// How a reader differs between the two programs.
struct ReadOptions {
  int maxPoints = 18000;   // point records kept (index 1..maxPoints)
  int maxNames = 1900;     // feature names kept
  int maxLabels = 398;     // labels kept
  bool dropZeroLabels = true;  // a label at latitude or longitude 0 is dropped
  int labelTextWidth = 0;      // >0: label texts cut to this many characters
  bool keepNames = true;       // the map slots ignore feature names
  double yFactor = 1.0;        // map slots scale Y of points by MapYFactor
};

// What a read noticed beyond the map itself.
struct ReadReport {
  int pastEndReads = 0;     // reads that found the end of the file (header cut short)
  bool pointsCut = false;   // more point records than maxPoints
  bool namesCut = false;
  bool labelsCut = false;
  bool endRecordSeen = false;
  bool repaired = false;    // the terminator or names were made good
  int overflows = 0;        // numbers a 16-bit record cannot hold (held at the limit)
  int firstOverflowLine = 0;  // the line of the first, from 1
};

// The editor's and the tool's reader: every line of the file, line ends
// removed. The result keeps the list's invariants (record 1 of a non-empty
// list may still be a point when a Normal file starts with one; the last
// record is always the terminator header; one name per header).
MapData ReadMap(const std::vector<std::string>& lines, const ReadOptions& options = {},
                ReadReport* report = nullptr);
// The same from a stream of lines: nothing beyond the options' limits is kept.
MapData ReadMap(const LineSource& lines, const ReadOptions& options = {}, ReadReport* report = nullptr);

// Options of the main program's map slots: 3000 points, 210 labels of 12
// characters, names dropped, Y scaled, labels at 0 kept.
ReadOptions SlotReadOptions(double mapYFactor);

// Splits the bytes of a whole file into lines at CR LF, LF or a lone CR
// after which LF follows; a CTRL-Z ends the text.
std::vector<std::string> SplitLines(std::string_view bytes);

// --- writing ------------------------------------------------------------
// Points outside the code's limits, by record number; a record failing in
// both directions is listed twice, as the range check prints it.
std::vector<int> OutOfRangeRecords(const MapData& map);

// Compressed and LineFormat need record 1 to be a header; a leading point
// gets a colour-15 header (with an empty name) in front of it, so no point
// is lost. Returns true when the list changed.
bool ForceFirstHeader(MapData& map);

// The text of the file in a coding, lines ended with CR LF. The caller runs
// the range check and ForceFirstHeader first for Compressed and LineFormat;
// points that still do not fit are written clamped.
std::string WriteMap(const MapData& map, Coding coding);

// Label precision: the characters kept of latitude and longitude.
int LabelPrecision(Single dotsPerDegree);
std::string LabelLine(const MapLabel& label, Single dotsPerDegree);
// Line 4 pads to the next print zone of 14 columns.
std::string HeaderLine(int line, Single value, std::string_view comment);

// --- number fields --------------------------------------------------------
// A number field: leading blanks skipped, the text up to the next comma or
// the end of the line read as a number; `pos` moves past the comma.
double NumberField(std::string_view line, size_t& pos);
// A text field: leading blanks skipped, up to the next comma (consumed).
std::string TextField(std::string_view line, size_t& pos);
// A value forced into 16 bits (files can hold anything).
basic::Integer ToInteger(double v);
// True when a value rounds to a 16-bit integer without overflow.
bool FitsInteger(double v);

}  // namespace mapfile
