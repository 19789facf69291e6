// The call index and the ring of the station table against a plain model:
// a vector of rows searched from the first row, with records moved row by
// row as the table's routines describe.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "basic/basic.h"
#include "engine/callrows.h"
#include "engine/program.h"
#include "engine/stations.h"
#include "fixture.h"

namespace qxto {
namespace {

struct Model {
  std::vector<std::string> rows;
  std::vector<int> count;          // a record as long as the table
  std::vector<std::string> path;   // a record one row shorter

  bool Has(const auto& v, int r) const { return r >= 0 && r < static_cast<int>(v.size()); }
  void Copy(int to, int from) {
    if (to == from) return;
    if (Has(rows, to) && Has(rows, from)) rows[to] = rows[from];
    if (Has(count, to) && Has(count, from)) count[to] = count[from];
    if (Has(path, to) && Has(path, from)) path[to] = path[from];
  }
  void Swap(int a, int b) {
    if (a == b) return;
    if (Has(rows, a) && Has(rows, b)) std::swap(rows[a], rows[b]);
    if (Has(count, a) && Has(count, b)) std::swap(count[a], count[b]);
    if (Has(path, a) && Has(path, b)) std::swap(path[a], path[b]);
  }
  void Drop(int first, int last) {
    for (int r = first; r <= last; ++r) Copy(r, r + 1);
  }
  void MoveFirstTo(int last) {
    for (int r = 1; r < last; ++r) Swap(r, r + 1);
  }
  int Find(const std::string& call, int first, int last) const {
    if (call.size() != 9) return -1;
    for (int r = std::max(first, 0); r <= last && r < static_cast<int>(rows.size()); ++r) {
      if (rows[r].size() >= 9 && rows[r].compare(0, 9, call) == 0) return r;
    }
    return -1;
  }
};

struct Table {
  CallRows rows;
  PerRowRecord<int> count{rows};
  PerRowRecord<std::string> path{rows};
};

void ExpectSame(const Table& t, const Model& m, int step) {
  ASSERT_TRUE(t.rows.Verify()) << "step " << step;
  ASSERT_EQ(t.rows.size(), m.rows.size());
  for (size_t r = 0; r < m.rows.size(); ++r) {
    ASSERT_EQ(t.rows[r], m.rows[r]) << "row " << r << " step " << step;
    ASSERT_EQ(t.count[r], m.count[r]) << "row " << r << " step " << step;
    if (r < m.path.size()) {
      ASSERT_EQ(t.path[r], m.path[r]) << "row " << r << " step " << step;
    }
  }
}

// Calls from a few letters, so that rows share calls; some rows too short
// to have one, blank ones, and calls that differ only in the 9th column.
std::string RandomRow(std::mt19937& rng) {
  static const char* kCalls[] = {"K1ABC    ", "K1ABC-1  ", "K1ABC-10 ", "K1ABC-1 x", "         ",
                                 "N0OWN    ", "W2\x01Z     ", "AB0XY-9  "};
  const unsigned pick = rng() % 10;
  if (pick == 8) return std::string(rng() % 9, 'K');
  if (pick == 9) return std::string(kCalls[rng() % 8]);
  return basic::Fixed(std::string(kCalls[rng() % 8]) + " !" + std::to_string(rng() % 1000), 80);
}

TEST(CallIndex, EveryOperationKeepsTheSearchFromTheTopRow) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    const int n = 12 + static_cast<int>(rng() % 20);
    const int ring = n - 3;  // the rows in use of a full table
    Table t;
    Model m;
    t.rows.CheckLookups = true;
    t.rows.assign(static_cast<size_t>(n), std::string(80, ' '));
    t.count.assign(static_cast<size_t>(n), 0);
    t.path.assign(static_cast<size_t>(n - 1), "");
    m.rows.assign(static_cast<size_t>(n), std::string(80, ' '));
    m.count.assign(static_cast<size_t>(n), 0);
    m.path.assign(static_cast<size_t>(n - 1), "");
    for (int step = 0; step < 3000; ++step) {
      const int a = static_cast<int>(rng() % static_cast<unsigned>(n));
      const int b = static_cast<int>(rng() % static_cast<unsigned>(n));
      switch (rng() % 13) {
        case 0: {
          const std::string row = RandomRow(rng);
          t.rows[static_cast<size_t>(a)] = row;
          m.rows[a] = row;
          break;
        }
        case 1: {
          const std::string text(1 + rng() % 3, 'Q');
          const int start = 1 + static_cast<int>(rng() % 12);
          t.rows.SetMid(static_cast<size_t>(a), start, text);
          basic::MidAssign(m.rows[a], start, text);
          break;
        }
        case 2:
          if (m.rows[a].size() > 3) {
            t.rows[static_cast<size_t>(a)][3] = '7';
            m.rows[a][3] = '7';
          }
          break;
        case 3:
          t.rows.CopyRow(a, b);
          m.Copy(a, b);
          break;
        case 4:
          t.rows.SwapRows(a, b);
          m.Swap(a, b);
          break;
        case 5: case 6:
          t.rows.DropRow(1, ring);
          m.Drop(1, ring);
          break;
        case 7:
          t.rows.DropRow(1 + a % (n - 2), std::max(1 + a % (n - 2), b % (n - 1)));
          m.Drop(1 + a % (n - 2), std::max(1 + a % (n - 2), b % (n - 1)));
          break;
        case 8: {
          const int last = rng() % 3 == 0 ? 2 + a % (n - 2) : ring - static_cast<int>(rng() % 2);
          t.rows.MoveFirstRowTo(last);
          m.MoveFirstTo(last);
          break;
        }
        case 9:
          t.count[static_cast<size_t>(a)] = step;
          m.count[a] = step;
          if (a < n - 1) {
            t.path[static_cast<size_t>(a)] = std::to_string(step);
            m.path[a] = std::to_string(step);
          }
          break;
        case 10:
          if (rng() % 50 == 0) {  // a record changes its length: the ring straightens
            t.path.resize(static_cast<size_t>(n - 1));
          }
          break;
        case 11: {  // the oldest row dropped for a new station written at once
          const std::string row = RandomRow(rng);
          t.rows.DropRow(1, ring, true);
          m.Drop(1, ring);
          t.rows[static_cast<size_t>(ring)] = row;
          t.count[static_cast<size_t>(ring)] = -step;
          t.path[static_cast<size_t>(ring)] = row;
          m.rows[ring] = row;
          m.count[ring] = -step;
          m.path[ring] = row;
          break;
        }
        default:
          break;
      }
      for (int k = 0; k < 3; ++k) {
        const std::string call = basic::Fixed(RandomRow(rng), 9);
        const int first = static_cast<int>(rng() % 3), last = static_cast<int>(rng() % static_cast<unsigned>(n + 2));
        ASSERT_EQ(t.rows.Find(call, first, last), m.Find(call, first, last)) << "seed " << seed << " step " << step;
      }
      ExpectSame(t, m, step);
    }
  }
}

// The cases a call index gets wrong most easily, through the station
// table's own routines; the fixture's checking mode compares each look-up
// with the search from the top row as well.
TEST(CallIndex, StationLookUpsFindWhatTheSearchFromTheTopRowFinds) {
  test::StationFixture f;
  Program& p = f.prog;
  Engine& e = p.eng;
  auto find = [&](const std::string& call) {
    FindStation(p, basic::Fixed(call, 9));
    return static_cast<int>(e.CurrentStation);
  };
  AddStation(p, "K1ABC    ");
  AddStation(p, "K1ABC-1  ");
  AddStation(p, "K1ABC-10 ");
  EXPECT_EQ(find("K1ABC-1"), 2);   // the 9 columns, not a prefix
  EXPECT_EQ(find("K1ABC-10"), 3);
  EXPECT_EQ(find("K1ABC-1 x"), -1);

  e.StationLine[3] = basic::Fixed("K1ABC    !written whole", 80);  // a call held twice
  EXPECT_EQ(find("K1ABC"), 1);
  e.StationLine[1][5] = '9';       // one character of the call
  EXPECT_EQ(find("K1ABC"), 3);
  EXPECT_EQ(find("K1ABC9"), 1);
  e.StationLine.SetMid(2, 1, "K1ABC    ");
  EXPECT_EQ(find("K1ABC"), 2);

  e.StationLine[0] = basic::Fixed("K1ABC", 80);  // row 0 takes the call
  EXPECT_EQ(find("K1ABC"), 0);
  e.StationLine[0] = NewStationLine("OWN2CALL ", e.UtcStamp);
  EXPECT_EQ(find("OWN1CALL"), -1);
  EXPECT_EQ(find("OWN2CALL"), 0);
  EXPECT_EQ(find("K1ABC"), 2);

  // Rows above StationCount (the update's scratch row, a load's next row)
  // are found only once the count takes them in.
  const auto scratch = static_cast<size_t>(p.edition.StationCapacity);
  e.StationLine[scratch] = basic::Fixed("N0SCR", 80);
  e.StationLine[4] = basic::Fixed("N0NEXT", 80);
  EXPECT_EQ(find("N0SCR"), -1);
  EXPECT_EQ(find("N0NEXT"), -1);
  e.StationCount = 4;
  EXPECT_EQ(find("N0NEXT"), 4);
  KillStation(p, 2);
  EXPECT_EQ(find("N0NEXT"), 3);
  EXPECT_EQ(find("K1ABC"), 2);  // the copy that was row 3
}

TEST(CallIndex, AFullTableTurnsItsRingAndKeepsEveryRecordWithItsRow) {
  test::StationFixture f;
  Program& p = f.prog;
  Engine& e = p.eng;
  e.DisplaySuppressed = -1;
  const int rows = static_cast<int>(p.edition.StationCapacity) - 1;
  auto call = [](int i) { return basic::Fixed("N" + std::to_string(i), 9); };
  for (int i = 1; i <= 3 * rows + 7; ++i) {
    AddStation(p, call(i));
    const int r = static_cast<int>(e.CurrentStation);
    e.HeardPath[static_cast<size_t>(r)] = basic::Fixed(call(i), 50);
    e.StationSendCount[static_cast<size_t>(r)] = static_cast<basic::Integer>(i);
  }
  ASSERT_EQ(e.StationCount, rows);
  EXPECT_NE(e.StationLine.Slot(1), 1u);  // the oldest row went without moving the others
  for (int r = 1; r <= rows; ++r) {
    const auto z = static_cast<size_t>(r);
    EXPECT_EQ(e.HeardPath[z].substr(0, 9), e.StationLine[z].substr(0, 9)) << r;
    EXPECT_EQ(call(e.StationSendCount[z]), e.StationLine[z].substr(0, 9)) << r;
    FindStation(p, e.StationLine[z].substr(0, 9));
    EXPECT_EQ(e.CurrentStation, r);
  }
  EXPECT_TRUE(e.StationLine.Verify());
}

}  // namespace
}  // namespace qxto
