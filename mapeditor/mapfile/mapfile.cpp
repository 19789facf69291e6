/*
 * Turns the lines of a map file into a MapData, and a MapData back into file text, in three
 * codings. Reading takes seven header lines, then the format line, which selects one of two record
 * loops in Reader; both hand over to the label loop at the end record. These steps share one line
 * cursor, one report and one "full" flag, so they must run in file order. ReadMap then makes the
 * end of the list good, and WriteMap relies on it by taking the last record for the terminator.
 */
#include "mapeditor/mapfile/mapfile.h"

#include <algorithm>
#include <cmath>

namespace mapfile {

using basic::Integer;

int CodingNumber(Coding c) {
  switch (c) {
    case Coding::Compressed: return -1;
    case Coding::LineFormat: return 9;
    default: return 0;
  }
}

// The match is exact: a trailing blank or another letter case makes the line Normal.
Coding CodingOfFormatLine(std::string_view line8) {
  if (line8 == "Compressed") return Coding::Compressed;
  if (line8 == "LineFormat") return Coding::LineFormat;
  return Coding::Normal;
}

// 14 is the length of the prefix with its last blank; a shorter line is compared whole and gives
// false.
bool IsGeneratedMap(std::string_view line8) { return line8.substr(0, 14) == "Map generated "; }

// --- point code ---------------------------------------------------------

bool CodeCanHold(int x, int y) { return x >= 0 && x <= kCodeMaxX && y >= 0 && y <= kCodeMaxY; }

// The first two bytes hold x / 16 and y / 8, the third both remainders. For (100, 50) these are 6,
// 6 and 4 * 8 + 2 = 34, giving bytes 33, 33 and 61, or "!!=". The offset 27 keeps each byte above
// CR, LF and CTRL-Z (26), which SplitLines would take for a line end or the end of the text; at
// the limits the largest byte is 251.
std::string PointCode(int x, int y) {
  x = std::clamp(x, 0, kCodeMaxX);
  y = std::clamp(y, 0, kCodeMaxY);
  std::string code(3, ' ');
  code[0] = static_cast<char>(x / 16 + 27);
  code[1] = static_cast<char>(y / 8 + 27);
  code[2] = static_cast<char>((x % 16) * 8 + (y % 8) + 27);
  return code;
}

void UnpackPointCode(std::string_view code, int& x, int& y) {
  if (code.size() != 3) return;
  const int p = static_cast<unsigned char>(code[0]);
  const int q = static_cast<unsigned char>(code[1]);
  const int r = static_cast<unsigned char>(code[2]);
  // Floor division keeps bytes below 27 (never written) well defined.
  auto fdiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  // The reverse of PointCode: for "!!=" rr is 34, so x = 16 * 6 + 4 = 100 and y = 8 * 6 + 2 = 50.
  const int rr = r - 27;
  x = 16 * (p - 27) + fdiv(rr, 8);
  y = 8 * (q - 27) + (rr - 8 * fdiv(rr, 8));
}

// --- number fields --------------------------------------------------------

double NumberField(std::string_view line, size_t& pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  size_t end = line.find(',', pos);
  if (end == std::string_view::npos) end = line.size();
  const double v = basic::Val(line.substr(pos, end - pos));
  // Without a comma `pos` stops at the end of the line, so a further field reads an empty text and
  // a later substr(pos) stays in range.
  pos = end < line.size() ? end + 1 : end;
  return std::isfinite(v) ? v : 0.0;
}

std::string TextField(std::string_view line, size_t& pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  size_t end = line.find(',', pos);
  if (end == std::string_view::npos) end = line.size();
  std::string text(line.substr(pos, end - pos));
  pos = end < line.size() ? end + 1 : end;
  return text;
}

bool FitsInteger(double v) {
  if (!std::isfinite(v)) return false;
  const int c = basic::Cint(v);
  return c >= -32768 && c <= 32767;
}

Integer ToInteger(double v) {
  if (!std::isfinite(v)) return 0;
  // Clamping before Cint keeps a huge value from reaching the conversion; 40000 becomes 32767.
  v = std::clamp(v, -32768.0, 32767.0);
  return static_cast<Integer>(std::clamp(basic::Cint(v), -32768, 32767));
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  // The text ends at the first CTRL-Z even in the middle of a line.
  const size_t stop = bytes.find('\x1a');
  if (stop != std::string_view::npos) bytes = bytes.substr(0, stop);
  std::string cur;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  // Only text after the last line end makes one more line: "A" CR LF gives one line, while blank
  // lines between others are kept.
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

// --- reading ------------------------------------------------------------

ReadOptions SlotReadOptions(double mapYFactor) {
  ReadOptions o;
  o.maxPoints = 3000;
  // Equal to maxPoints on purpose of order: headers are points too, so the point limit is met
  // first and a slot read reports pointsCut, not namesCut.
  o.maxNames = 3000;
  o.maxLabels = 210;
  o.dropZeroLabels = false;
  o.labelTextWidth = 12;
  o.keepNames = false;
  o.yFactor = mapYFactor;
  return o;
}

namespace {

// Holds the state of one read. The options and the report are kept by reference and must outlive
// it; the line source is copied into the cursor, which fetches the first line at once.
class Reader {
 public:
  Reader(const LineSource& lines, const ReadOptions& o, ReadReport& r) : in_(lines), o_(o), r_(r) {}

  bool AtEnd() const { return in_.AtEnd(); }
  // One more line; past the end an empty one, counted.
  std::string Next() {
    // Asked before reading, because taking the last real line already puts the cursor at its end.
    const bool past = in_.AtEnd();
    std::string l = in_.Next();
    if (past) ++r_.pastEndReads;
    else ++linesRead_;
    return l;
  }

  Integer ScaleY(double y) { return Int16(o_.yFactor == 1.0 ? y : y * o_.yFactor); }
  // A number of the line just read as a 16-bit value; one beyond is counted.
  Integer Int16(double v) {
    if (!FitsInteger(v)) {
      // linesRead_ is the number of the line just read, so Int16 must be called before the next
      // line is taken.
      if (r_.overflows++ == 0) r_.firstOverflowLine = static_cast<int>(linesRead_);
    }
    return ToInteger(v);
  }

  // False once the list is full; the rest of the points is then skipped.
  bool Store(MapData& m, MapPoint p) {
    // One refused record closes the list for good. If later points were let in after a refused
    // header, they would fall under the previous header and take its colour. The loops read on
    // regardless, so that the labels are still reached. The flag is set by the first record too
    // many, so a file of exactly maxPoints records is not reported as cut.
    if (full_) return false;
    if (m.PointCount() >= o_.maxPoints || (p.IsHeader() && headers_ >= o_.maxNames)) {
      full_ = true;
      if (m.PointCount() >= o_.maxPoints) r_.pointsCut = true;
      else r_.namesCut = true;
      return false;
    }
    m.points.push_back(p);
    if (p.IsHeader()) ++headers_;
    return true;
  }
  void Name(MapData& m, std::string name) {
    if (o_.keepNames && !full_) m.featureNames.push_back(std::move(name));
  }

  void Labels(MapData& m) {
    while (!AtEnd()) {
      const std::string l = Next();
      if (l.find_first_not_of(' ') == std::string::npos) continue;
      size_t pos = 0;
      MapLabel lb;
      lb.text = TextField(l, pos);
      lb.lat = static_cast<Single>(NumberField(l, pos));
      lb.lon = static_cast<Single>(NumberField(l, pos));
      lb.range = static_cast<Single>(NumberField(l, pos));
      if (o_.dropZeroLabels && (lb.lat == 0 || lb.lon == 0)) continue;
      if (o_.labelTextWidth > 0 && static_cast<int>(lb.text.size()) > o_.labelTextWidth)
        lb.text.resize(static_cast<size_t>(o_.labelTextWidth));
      // Tested after blank lines and dropped labels are passed over, so only a label that would
      // have been kept counts as cut.
      if (m.LabelCount() >= o_.maxLabels) {
        r_.labelsCut = true;
        break;
      }
      m.labels.push_back(std::move(lb));
    }
  }

  void NormalOrCompressed(MapData& m) {
    const bool compressed = m.coding == Coding::Compressed;
    MapPoint prev;
    while (!AtEnd()) {
      const std::string l = Next();
      // Starting from the previous record gives a Compressed line of unknown length its meaning, a
      // repeat. If that record was a header, the repeat is a header again and takes the next line
      // as its colour line.
      MapPoint rec = prev;
      bool isEnd = false;
      if (compressed) {
        // The leading blank matters: it makes this four characters long, so it cannot be mistaken
        // for a three-character point code.
        if (l == " 0,0") {
          rec = {0, 0};
        } else if (l == " 0,-1") {
          rec = {0, -1};
          isEnd = true;
        } else if (l.size() == 3) {
          int x = 0, y = 0;
          UnpackPointCode(l, x, y);
          rec = {ToInteger(x), ScaleY(y)};
        }  // any other length repeats the previous record
      } else {
        size_t pos = 0;
        const double x = NumberField(l, pos);
        const double y = NumberField(l, pos);
        rec.x = Int16(x);
        // Tested on the unscaled y, since a map factor would change -1 and the end would be
        // missed.
        isEnd = rec.x == 0 && y == -1;
        rec.y = rec.x == 0 ? Int16(y) : ScaleY(y);  // header values are not scaled
      }
      std::string name;
      bool named = false;
      // A header takes two lines: "0,0" and then "15,Coast" become the record {0, 15} with the
      // name "Coast". The end record has such a second line as well, which must be consumed here
      // or Labels would read it as a label.
      if (rec.IsHeader() && !AtEnd()) {
        const std::string colourLine = Next();
        size_t pos = 0;
        rec.y = Int16(NumberField(colourLine, pos));
        name = colourLine.substr(pos);
        named = true;
      }
      // The name is added only when its header was stored, which keeps names and headers in step.
      if (Store(m, rec) && named) Name(m, std::move(name));
      prev = rec;
      if (isEnd) {
        r_.endRecordSeen = true;
        Labels(m);
        return;
      }
    }
  }

  // One line is one feature: "15,!!=" gives the header {0, 15} and the point (100, 50). This
  // coding holds no names, so the line's number after the format line serves as the name. A colour
  // of -1 marks the end.
  void LineFormat(MapData& m) {
    int n = 0;
    while (!AtEnd()) {
      const std::string l = Next();
      ++n;
      size_t pos = 0;
      const Integer colour = Int16(NumberField(l, pos));
      if (colour == -1) {
        if (Store(m, {0, 0})) Name(m, basic::Str(static_cast<Single>(n)));
        r_.endRecordSeen = true;
        Labels(m);
        return;
      }
      if (Store(m, {0, colour})) Name(m, basic::Str(static_cast<Single>(n)));
      // Cut by threes and not by commas, because a comma can itself be a byte of a point code.
      const std::string_view rest = std::string_view(l).substr(pos);
      // A last piece of fewer than three characters holds no point.
      for (size_t k = 0; k + 3 <= rest.size(); k += 3) {
        int x = 0, y = 0;
        UnpackPointCode(rest.substr(k, 3), x, y);
        Store(m, {ToInteger(x), ScaleY(y)});
      }
    }
  }

 private:
  LineCursor in_;
  size_t linesRead_ = 0;  // the number of the line read last
  const ReadOptions& o_;
  ReadReport& r_;
  int headers_ = 0;
  bool full_ = false;
};

}  // namespace

LineSource LinesOf(const std::vector<std::string>& lines) {
  // The list is held by reference and must outlive the source. The position is held by value, so a
  // copy of the source goes on by itself from where it was copied.
  return [&lines, i = size_t{0}](std::string& line) mutable {
    if (i >= lines.size()) return false;
    line = lines[i++];
    return true;
  };
}

MapData ReadMap(const std::vector<std::string>& lines, const ReadOptions& options, ReadReport* report) {
  return ReadMap(LinesOf(lines), options, report);
}

MapData ReadMap(const LineSource& lines, const ReadOptions& options, ReadReport* report) {
  ReadReport local;
  ReadReport& r = report ? *report : local;
  // Clears what an earlier read left in the caller's report.
  r = ReadReport{};
  Reader in(lines, options, r);
  MapData m;
  for (int k = 0; k < 7; ++k) {
    const std::string l = in.Next();
    size_t pos = 0;
    m.header.value[static_cast<size_t>(k)] = static_cast<Single>(NumberField(l, pos));
    m.header.comment[static_cast<size_t>(k)] = l.substr(pos);
  }
  m.header.formatLine = in.Next();
  m.coding = CodingOfFormatLine(m.header.formatLine);
  if (m.coding == Coding::LineFormat) in.LineFormat(m);
  else in.NormalOrCompressed(m);

  // The list ends on its terminator header, and every header has its name.
  if (m.PointCount() == 0 || !m.points.back().IsHeader()) {
    // A full list gives up its last point to the terminator, so maxPoints still holds; otherwise
    // the terminator is added behind.
    if (m.PointCount() >= options.maxPoints && m.PointCount() > 0) m.points.back() = {0, 0};
    else m.points.push_back({0, 0});
    r.repaired = true;
  }
  m.points.back().y = 0;  // the terminator heads no points
  if (options.keepNames) {
    // Counting starts at record 1, as the unused element 0 has x = 0 and would pass for a header.
    // The + 1 below is the unused element 0 of the names.
    const auto headers = static_cast<size_t>(
        std::count_if(m.points.begin() + 1, m.points.end(), [](MapPoint p) { return p.IsHeader(); }));
    if (m.featureNames.size() != headers + 1) {
      m.featureNames.resize(headers + 1);
      r.repaired = true;
    }
  }
  return m;
}

// --- writing ------------------------------------------------------------

std::vector<int> OutOfRangeRecords(const MapData& map) {
  std::vector<int> bad;
  for (int i = 1; i <= map.PointCount(); ++i) {
    // Headers are checked as well, so a colour outside 0..1798 is listed too.
    const MapPoint p = map.points[static_cast<size_t>(i)];
    if (p.x < 0 || p.x > kCodeMaxX) bad.push_back(i);
    if (p.y < 0 || p.y > kCodeMaxY) bad.push_back(i);
  }
  return bad;
}

bool ForceFirstHeader(MapData& map) {
  if (map.PointCount() == 0 || map.points[1].IsHeader()) return false;
  // The empty name goes in at the same place; without it each later feature would get the name of
  // the one before.
  map.points.insert(map.points.begin() + 1, MapPoint{0, 15});
  map.featureNames.insert(map.featureNames.begin() + 1, std::string());
  return true;
}

// Counts characters, with sign and decimal point, and the rest is cut off, not rounded: at 100
// dots per degree 41.12345 is written as 41.123.
int LabelPrecision(Single dotsPerDegree) {
  if (dotsPerDegree > 3000) return 8;
  if (dotsPerDegree > 300) return 7;
  if (dotsPerDegree > 30) return 6;
  return 5;
}

std::string LabelLine(const MapLabel& label, Single dotsPerDegree) {
  const int p = LabelPrecision(dotsPerDegree);
  std::string text = label.text;
  std::erase(text, ',');  // the field separator cannot stand in a text
  return text + "," + basic::Left(basic::Trim(basic::Str(label.lat)), p) + "," +
         basic::Left(basic::Trim(basic::Str(label.lon)), p) + "," +
         basic::Trim(basic::Str(label.range));
}

std::string HeaderLine(int line, Single value, std::string_view comment) {
  std::string s = basic::PrintNumber(value) + ",";
  if (line == 4) {
    // The zone blanks are read back as part of the comment; dropping them
    // here keeps each save from adding another run.
    s += basic::Space(static_cast<int>(14 - s.size() % 14));
    s += basic::LTrim(comment);
  } else {
    s += comment;
  }
  return s;
}

std::string WriteMap(const MapData& source, Coding coding) {
  MapData copy;
  const MapData* mp = &source;
  // The copy is made only when a header has to be added, and the caller's map stays as it was.
  if (coding != Coding::Normal && source.PointCount() > 0 && !source.points[1].IsHeader()) {
    copy = source;
    ForceFirstHeader(copy);
    mp = &copy;
  }
  const MapData& m = *mp;
  std::string out;
  auto line = [&out](std::string_view s) {
    out += s;
    out += "\r\n";
  };
  for (int k = 0; k < 7; ++k)
    line(HeaderLine(k + 1, m.header.value[static_cast<size_t>(k)],
                    m.header.comment[static_cast<size_t>(k)]));
  size_t nameIndex = 1;
  auto nextName = [&]() -> std::string {
    // Hands out names in header order, so it must be called once per header; when they run out,
    // the name is empty.
    return nameIndex < m.featureNames.size() ? m.featureNames[nameIndex++] : std::string();
  };
  const int n = m.PointCount();
  switch (coding) {
    case Coding::Normal: {
      const std::string& f = m.header.formatLine;
      line(f == "Compressed" || f == "LineFormat" ? std::string("ASCII") : f);
      for (int i = 1; i <= n; ++i) {
        const MapPoint p = m.points[static_cast<size_t>(i)];
        if (!p.IsHeader()) {
          line(std::to_string(p.x) + "," + std::to_string(p.y));
        } else if (i != n) {
          line("0,0");
          line(basic::PrintNumber(p.y) + "," + nextName());
        }
      }
      line(" 0,-1");
      line("0," + nextName());
      break;
    }
    case Coding::Compressed: {
      line("Compressed");
      for (int i = 1; i <= n; ++i) {
        const MapPoint p = m.points[static_cast<size_t>(i)];
        if (!p.IsHeader()) {
          line(PointCode(p.x, p.y));
        } else if (i != n) {
          line(" 0,0");
          line(basic::PrintNumber(p.y) + "," + nextName());
        }
      }
      line(" 0,-1");
      line("0," + nextName());
      break;
    }
    case Coding::LineFormat: {
      // No line end here, because each header starts its own line. A point ahead of the first
      // header would be joined to this word and spoil the format line, hence the forced header
      // above.
      out += "LineFormat";
      for (int i = 1; i <= n; ++i) {
        const MapPoint p = m.points[static_cast<size_t>(i)];
        if (!p.IsHeader()) {
          out += PointCode(p.x, p.y);
        } else if (i != n) {
          out += "\r\n" + basic::Trim(basic::Str(p.y)) + ",";
        }
      }
      out += "\r\n";
      line("-1,Labels");
      break;
    }
  }
  for (int k = 1; k <= m.LabelCount(); ++k)
    line(LabelLine(m.labels[static_cast<size_t>(k)], m.header.DotsPerDegree()));
  return out;
}

}  // namespace mapfile
