// Received texts are outside input: every decoder takes truncated, mutated
// and random lines at any start position without failing, and the fixed
// columns of what it writes stay in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/compressed.h"
#include "engine/gridsq.h"
#include "engine/rawwx.h"
#include "engine/zore.h"
#include "mapdisplay/projection.h"
#include "rig.h"

namespace {

using basic::Single;
using decoders_test::Rig;

// Each file is one received line, read in binary so that control characters and line ends stay as
// they are. The directory gives its files in no fixed order, so nothing may rely on a seed's
// index.
std::vector<std::string> Seeds() {
  std::vector<std::string> seeds;
  const std::filesystem::path dir = std::filesystem::path(QXTO_SOURCE_DIR) / "tests/fuzz/corpus/rx";
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(f.path(), std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return seeds;
}

// Puts one input through the decoders. It returns void because the ASSERT macros need that; a
// failed one leaves only this call, and the caller's loops go on.
void RunAll(Rig& rig, const std::string& input, int he, int start) {
  auto& e = rig.prog->eng;
  std::string line = input;
  qxto::CompressedBodyValid(line, he + 7);
  // Called whatever the check above said, since the decoder has to refuse bad bodies by itself.
  qxto::DecodeCompressed(*rig, basic::Mid(line, he + 9, 1), line, he + 7);

  for (const char* kind : {"Zor-b", "Zor-E", "Old-b", "Old-E", "TH-D7", "D-700"}) {
    std::string zl = input, telemetry, status;
    qxto::DecodeZor(*rig, basic::Mid(zl, basic::Instr(zl, ">") + 1, 6), zl, he, telemetry, status, kind);
    // With the header end outside the text there are no columns to hold to, and only surviving the
    // call counts. Otherwise the type character, stamp and latitude put N or S 16 characters
    // behind the colon, and E or W follows at 26.
    if (he >= 0 && he <= static_cast<int>(input.size())) {
      // Always a plain position the dispatch can check: hemispheres and stamp.
      const std::string ns = basic::Mid(zl, he + 16, 1), ew = basic::Mid(zl, he + 26, 1);
      ASSERT_TRUE(ns == "N" || ns == "S") << input;
      ASSERT_TRUE(ew == "E" || ew == "W") << input;
    }
  }

  std::string pos, comment;
  qxto::parseGdSq(*rig, input, start, basic::Fixed(basic::Left(input, 9), 9), pos, comment);
  if (decoders_test::FormatterReady()) {
    ASSERT_TRUE(pos.empty() || pos.size() == 18) << input;
  }

  int rawStart = 0;
  const int kind = qxto::RawWxKind(input, he, rawStart);
  // Covers a row in the table, no row at all and a row past the table's end. An input that is no
  // weather record is passed as kind 42, so the reader also meets texts that the selection would
  // have held back.
  for (Single row : {1.0f, -1.0f, 999.0f}) {
    e.CurrentStation = row;
    std::string record;
    Single still = 1;
    qxto::rawuii(*rig, "RAW      ", input, kind ? kind : 42, start, record, still);
    ASSERT_TRUE(record.empty() || record.size() == 80u);
  }

  Single v = 0, lat = 0, lon = 0;
  qxto::HexValue(input, start, 4, v);
  qxto::Word16(input, start, v);
  qxto::Base91Digit(input, start, v);
  qxto::GridSubSquare(input, start, lat, lon, v);
  qxto::ZorTwoDigits(input, start);
}

TEST(HostileInput, SeedsTruncatedMutatedAndRandom) {
  const auto seeds = Seeds();
  // An empty or misplaced corpus would otherwise let the loops below pass without testing much.
  ASSERT_GE(seeds.size(), 20u);
  // One Rig serves the whole run, so state left by one bad line is still there for the next.
  Rig rig;
  std::mt19937 rnd(12345);
  for (const auto& seed : seeds) {
    const int he = basic::Instr(7, seed, ":");
    // The colon's position is taken from the whole seed, so for short cuts it points past the end
    // of the text.
    for (size_t n = 0; n <= seed.size(); ++n) RunAll(rig, seed.substr(0, n), he, he);
    for (int k = 0; k < 200; ++k) {
      std::string m = seed;
      for (int j = 0; j < 3 && !m.empty(); ++j) m[rnd() % m.size()] = static_cast<char>(rnd() % 256);
      const int len = static_cast<int>(m.size());
      // Both positions run from -5 to len + 4, so they also fall before and behind the text; for
      // an empty line they are -5 to 4.
      RunAll(rig, m, static_cast<int>(rnd() % (len + 10)) - 5, static_cast<int>(rnd() % (len + 10)) - 5);
    }
  }
  for (int k = 0; k < 2000; ++k) {
    std::string m(rnd() % 120, ' ');
    for (auto& c : m) c = static_cast<char>(rnd() % 256);
    const int len = static_cast<int>(m.size());
    RunAll(rig, m, static_cast<int>(rnd() % (len + 10)) - 5, static_cast<int>(rnd() % (len + 10)) - 5);
  }
}

TEST(HostileInput, PositionTextIsAlwaysEighteenCharacters) {
  if (!decoders_test::FormatterReady()) GTEST_SKIP() << "number formatter not built yet";
  // 1e30, NaN and the infinities have no degrees to print, and 999.99 has too many digits for a
  // latitude. The text must still be 8 + 1 + 9 characters, or the columns after it would shift.
  const Single values[] = {0, 1e30f, -1e30f, NAN, INFINITY, -INFINITY, 89.999999f, -179.9999f, 360, 999.99f};
  for (Single a : values)
    for (Single b : values) {
      std::string t;
      qxto::PosText(a, b, "/", t);
      EXPECT_EQ(t.size(), 18u) << a << " " << b;
    }
}

}  // namespace
