/*
 * Recognises raw weather-station records and turns one into a station row. RawWxKind supplies the
 * kind and start position that rawuii takes; rawuii has ParseWxRecord make the weather string and
 * builds the row in the caller's record, while the stored table row gets only its weather symbol.
 * The number helpers keep no state and accept short or odd input.
 */
#include "engine/rawwx.h"

#include <algorithm>
#include <cmath>

#include "console/wxstation.h"
#include "engine/program.h"
#include "engine/prompts.h"
#include "engine/stations.h"

namespace qxto {

using basic::Single;

namespace {

// The character at a position; nothing before the first or after the last.
int CodeAt(const std::string& text, int position) {
  return position < 1 || static_cast<size_t>(position) > text.size()
             ? 0
             : static_cast<unsigned char>(text[static_cast<size_t>(position - 1)]);
}

}  // namespace

void HexValue(const std::string& text, int position, int count, Single& value) {
  double v = 0;
  // Eight digits at most keep the sum below 2^32, exact in a double; it is rounded once, on the
  // way to Single.
  for (int i = 0; i < count && i < 8; ++i) {
    const int c = CodeAt(text, position + i);
    int d = 0;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    v = v * 16 + d;
  }
  value = static_cast<Single>(v);
}

void Word16(const std::string& text, int position, Single& value) {
  const int lo = CodeAt(text, position);
  const int hi = CodeAt(text, position + 1);
  // The 16-bit cast gives the sign: bytes 254 and 255 make 65534, which becomes -2.
  value = static_cast<Single>(static_cast<int16_t>(static_cast<uint16_t>(hi * 256 + lo)));
}

std::string PadField(double value, int width) {
  // Must come first, since a NaN passes both comparisons below; an infinity becomes 0 too, not a
  // limit.
  if (!std::isfinite(value)) value = 0;
  if (value > 32000) value = 32000;
  if (value < -32767) value = -32767;
  Single v = static_cast<Single>(value);
  return PadNumber(v, width);
}

int RawWxKind(const std::string& line, int headerEnd, int& start) {
  start = headerEnd;
  const int length = static_cast<int>(line.size()) - headerEnd;
  const std::string_view info = basic::MidView(line, headerEnd + 1);
  const std::string_view type = basic::LeftView(info, 1);
  if ((length == 42 || length == 46 || length == 50) && basic::LeftView(info, 2) == "!!") return 42;
  if ((length == 49 || length == 53 || length == 57) && basic::LeftView(info, 4) == "$ULT") {
    // With the header ending at 20, "$" is at 21 and the text handed on begins at 23, the "L".
    start = headerEnd + 3;
    return 49;
  }
  if (length == 14 && (type == "#" || type == "*")) return 14;
  return 0;
}

void rawuii(Program& prog, const std::string& name, const std::string& line, int kind, int start,
            std::string& record, Single& stillToDecode) {
  Engine& e = prog.eng;
  e.CurrentRoutine = "rawuii";
  e.LastDecision = "WX:";
  // Both texts reuse their room from report to report.
  std::string& raw = e.rx.Compose;
  raw.assign(basic::MidView(line, start));
  std::string& wx = e.rx.Weather;
  ParseWxRecord(prog, basic::kTrue, raw, wx, 0, kind);
  // Cleared before the early return, so an unreadable record also counts as dealt with.
  stillToDecode = 0;
  // A record the parser could not read leaves the station as it was.
  if (wx.empty()) return;
  if (e.CurrentStation == -1) AddStation(prog, basic::Fixed(name, 9));
  const int row = static_cast<int>(e.CurrentStation);
  if (row < 0 || row >= static_cast<int>(e.StationLine.size())) return;
  e.StationLine.Edit(static_cast<size_t>(row), [](std::string& stored) {
    stored.resize(80, ' ');
    basic::MidAssign(stored, 37, "_");
  });
  record = std::as_const(e.StationLine)[static_cast<size_t>(row)];
  basic::MidAssign(record, 10, "%@");
  basic::MidAssign(record, 12, basic::Fixed(prog.eng.UtcStamp, 7));
  // The station keeps the weather symbol even when the parser gave no
  // weather string (or its troubleshooting text).
  if (basic::LeftView(wx, 1) != "_") wx.insert(0, 1, '_');
  // Drops the symbol copied from the stored row, as the weather string brings its own "_" to
  // column 37; 44 characters of it fit.
  record.resize(std::min<size_t>(record.size(), 36));
  record += wx;
  record.resize(80, ' ');
  e.StationReady = basic::kTrue;
}

}  // namespace qxto
