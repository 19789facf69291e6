// Any bytes as a map file (with the editor's and the map slots' options) and
// as a MAPLIST: no crash, the point list keeps its invariants, and what the
// writer makes of it reads back to the same points.
#include <cstdint>
#include <string>
#include <string_view>

#include "mapeditor/mapfile/mapfile.h"
#include "mapeditor/mapfile/maplist.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto lines = mapfile::SplitLines(bytes);

  mapfile::ReadOptions opts = (mode & 1) ? mapfile::SlotReadOptions(0.5714286) : mapfile::ReadOptions{};
  if (mode & 2) {
    opts.maxPoints = 40;
    opts.maxNames = 5;
    opts.maxLabels = 3;
  }
  mapfile::ReadReport rep;
  const mapfile::MapData m = mapfile::ReadMap(lines, opts, &rep);
  Check(m.PointCount() >= 1 && m.PointCount() <= opts.maxPoints + 1);
  Check(m.points.back().IsHeader());
  Check(m.LabelCount() <= opts.maxLabels);
  int headers = 0;
  for (int i = 1; i <= m.PointCount(); ++i) headers += m.points[static_cast<size_t>(i)].IsHeader();
  if (opts.keepNames) Check(m.FeatureCount() == headers);

  if (opts.keepNames && opts.yFactor == 1.0) {
    // Normal holds anything: the same points and names come back.
    const mapfile::MapData n = mapfile::ReadMap(mapfile::SplitLines(mapfile::WriteMap(m, mapfile::Coding::Normal)));
    Check(n.points == m.points);
    Check(n.featureNames == m.featureNames);
    if (mapfile::OutOfRangeRecords(m).empty()) {
      mapfile::MapData forced = m;
      mapfile::ForceFirstHeader(forced);
      const mapfile::MapData c =
          mapfile::ReadMap(mapfile::SplitLines(mapfile::WriteMap(m, mapfile::Coding::Compressed)));
      Check(c.points == forced.points);
      bool minusOne = false;
      for (int i = 1; i < forced.PointCount(); ++i)
        minusOne = minusOne || (forced.points[static_cast<size_t>(i)].IsHeader() &&
                                forced.points[static_cast<size_t>(i)].y == -1);
      if (!minusOne) {
        const mapfile::MapData l =
            mapfile::ReadMap(mapfile::SplitLines(mapfile::WriteMap(m, mapfile::Coding::LineFormat)));
        Check(l.points == forced.points);
      }
    }
  }

  const mapfile::MapList list = mapfile::ReadMapListLines(lines, (mode & 2) ? 4 : 340);
  Check(static_cast<int>(list.entries.size()) <= ((mode & 2) ? 4 : 340));
  const auto kept = mapfile::KeptEntries(list, 3);
  Check(kept.size() <= 3);
  for (const auto& e : kept) Check(e.name.size() <= 21 && e.Active());
  (void)mapfile::ListIsDefault(list);
  (void)mapfile::DefaultViewRange(list.defaultRange);
  return 0;
}
