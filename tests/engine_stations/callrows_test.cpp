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

// Every range from below the first row to beyond the last, for a few
// calls, against the search from the first row of the model.
void ExpectEveryRange(const CallRows& t, const Model& m, const std::string& where) {
  ASSERT_TRUE(t.Verify()) << where;
  ASSERT_EQ(t.size(), m.rows.size()) << where;
  for (size_t r = 0; r < m.rows.size(); ++r) ASSERT_EQ(t[r], m.rows[r]) << "row " << r << ", " << where;
  const int n = static_cast<int>(m.rows.size());
  for (const char* call : {"K1ABC    ", "K1ABC-1  ", "N0OWN    ", "AB0XY-9  "}) {
    for (int first = -1; first <= n; ++first) {
      for (int last = first - 1; last <= n + 1; ++last) {
        ASSERT_EQ(t.Find(call, first, last), m.Find(call, first, last))
            << call << " in rows " << first << "-" << last << ", " << where;
      }
    }
  }
}

// A row whose call changes twice running (the station table's scratch
// row, once for every station drawn) is kept out of the index and compared
// by Find itself until another row takes its place; each way such a row
// gets the call of an indexed row, loses it, moves, or the table changes
// its length.
TEST(CallIndex, ARowWrittenOverAndOverIsFoundAsTheSearchFromTheTopRowFindsIt) {
  const std::string k1 = basic::Fixed("K1ABC    !row", 80), k1x = basic::Fixed("K1ABC-1  !row", 80),
                    own = basic::Fixed("N0OWN    !row", 80), other = basic::Fixed("XOTHER   !row", 80);
  CallRows t;
  Model m;
  t.CheckLookups = true;
  t.assign(8, std::string(80, ' '));
  m.rows.assign(8, std::string(80, ' '));
  auto set = [&](size_t r, const std::string& text) {
    t[r] = text;
    m.rows[r] = text;
  };
  set(2, k1);
  set(7, other);
  set(7, k1);  // the same call in an indexed row and in the row written over
  EXPECT_EQ(t.Find("K1ABC    ", 0, 7), 2);
  EXPECT_EQ(t.Find("K1ABC    ", 3, 6), -1);  // ends before it
  EXPECT_EQ(t.Find("K1ABC    ", 3, 7), 7);   // ends at it
  EXPECT_EQ(t.Find("K1ABC    ", 3, 99), 7);  // beyond it, cut to the table
  EXPECT_EQ(t.Find("K1ABC    ", 7, 7), 7);
  ExpectEveryRange(t, m, "a call twice");
  set(5, other);
  set(5, k1);  // now row 5 written over, between two indexed rows with its call
  EXPECT_EQ(t.Find("K1ABC    ", 3, 7), 5);
  EXPECT_EQ(t.Find("K1ABC    ", 6, 7), 7);
  EXPECT_EQ(t.Find("K1ABC    ", 0, 7), 2);
  ExpectEveryRange(t, m, "the call three times");

  for (const std::string& text : {own, k1x, std::string("K1ABC"), std::string(), k1, k1, other}) {
    set(7, text);  // a scratch row written over and over
    ExpectEveryRange(t, m, "row 7 written");
    set(4, text);  // and other rows, once or twice, between its writes
    ExpectEveryRange(t, m, "row 4 written");
    if (text.size() != 80) continue;
    set(4, k1x);
    ExpectEveryRange(t, m, "row 4 written again");
  }
  for (size_t r : {7u, 3u}) {
    t.SetChar(r, 4, '9');
    m.rows[r][4] = '9';
    ExpectEveryRange(t, m, "one character of the call");
    t.SetMid(r, 1, "N0OWN    ");
    basic::MidAssign(m.rows[r], 1, "N0OWN    ");
    ExpectEveryRange(t, m, "MID$ on the call");
    t.Edit(r, [](std::string& text) { text = "K1ABC-1  !edited"; });
    m.rows[r] = "K1ABC-1  !edited";
    ExpectEveryRange(t, m, "the row edited");
  }

  struct Move {
    const char* what;
    void (*table)(CallRows&);
    void (*model)(Model&);
  };
  const Move moves[] = {
      {"copied into the row", [](CallRows& r) { r.CopyRow(7, 2); }, [](Model& x) { x.Copy(7, 2); }},
      {"copied out of the row", [](CallRows& r) { r.CopyRow(5, 7); }, [](Model& x) { x.Copy(5, 7); }},
      {"swapped with its neighbour", [](CallRows& r) { r.SwapRows(7, 6); }, [](Model& x) { x.Swap(7, 6); }},
      {"swapped with row 1", [](CallRows& r) { r.SwapRows(1, 7); }, [](Model& x) { x.Swap(1, 7); }},
      {"dropped, row 6 takes row 7", [](CallRows& r) { r.DropRow(2, 6); }, [](Model& x) { x.Drop(2, 6); }},
      {"dropped up to row 7", [](CallRows& r) { r.DropRow(1, 7); }, [](Model& x) { x.Drop(1, 7); }},
      {"row 1 moved to row 7", [](CallRows& r) { r.MoveFirstRowTo(7); }, [](Model& x) { x.MoveFirstTo(7); }},
  };
  for (const Move& mv : moves) {
    for (const size_t over : {7u, 1u}) {  // written over: the row moved, then row 1
      set(1, own);
      set(3, k1x);
      set(7, k1);
      set(over, other);
      set(over, over == 1 ? k1 : k1x);
      mv.table(t);
      mv.model(m);
      ExpectEveryRange(t, m, std::string(mv.what) + ", row " + std::to_string(over) + " written over");
    }
  }

  // A row written from a row, itself among them.
  t[5] = t[3];
  m.rows[5] = m.rows[3];
  t[5] = t[5];
  t[7] = t[7];
  ExpectEveryRange(t, m, "rows written from rows");

  // A full ring of rows 1..6 turning: a row written over inside it is
  // filed when the ring forms; the row after the ring is written over.
  set(3, other);
  set(3, k1);
  for (int i = 0; i < 13; ++i) {  // two rounds and one turn
    set(static_cast<size_t>(1 + i % 7), i % 2 ? k1 : own);
    const std::string dropped = m.rows[1];
    t.DropRow(1, 6, i % 3 == 0);
    m.Drop(1, 6);
    if (i % 3 == 0) m.rows[6] = dropped;  // left as the turn brings it: the old row 1
    ExpectEveryRange(t, m, "ring turn " + std::to_string(i));
    set(7, i % 3 ? k1x : k1);
    set(7, i % 2 ? other : own);
    ExpectEveryRange(t, m, "after ring turn " + std::to_string(i));
  }
  ASSERT_NE(t.Slot(1), 1u);

  // A change of the table's length files every row again, and a row
  // written over that the table loses is forgotten.
  auto resize = [&](size_t rows, const char* what) {
    t.resize(rows);
    m.rows.resize(rows);
    ExpectEveryRange(t, m, what);
  };
  set(7, other);
  set(7, k1);
  resize(10, "grown");
  EXPECT_EQ(t.Find("K1ABC    ", 7, 8), 7);
  set(9, other);
  set(9, k1);
  set(4, k1x);
  resize(5, "shrunk");
  EXPECT_EQ(t.Find("K1ABC-1  ", 4, 4), 4);
  set(0, other);
  set(0, k1);
  resize(1, "one row");
  EXPECT_EQ(t.Find("K1ABC    ", 0, 0), 0);
  resize(0, "no rows");
}

// Random changes, most to one row as the scratch row takes them, ring
// turns and changes of the table's length, with every range checked after
// each step.
TEST(CallIndex, RandomChangesAndLengthsKeepTheSearchFromTheTopRow) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    std::mt19937 rng(seed);
    CallRows t;
    Model m;
    t.CheckLookups = true;
    size_t n = 4 + rng() % 8;
    t.assign(n, std::string(80, ' '));
    m.rows.assign(n, std::string(80, ' '));
    for (int step = 0; step < 400; ++step) {
      const int top = static_cast<int>(n) - 1;
      const int a = rng() % 2 ? top : static_cast<int>(rng() % n);
      const int b = static_cast<int>(rng() % n);
      switch (rng() % 6) {
        case 0:
          for (int k = 1 + static_cast<int>(rng() % 2); k > 0; --k) {  // once, or twice running
            const std::string row = RandomRow(rng);
            t[static_cast<size_t>(a)] = row;
            m.rows[static_cast<size_t>(a)] = row;
          }
          break;
        case 1:
          t.CopyRow(a, b);
          m.Copy(a, b);
          break;
        case 2:
          t.SwapRows(a, b);
          m.Swap(a, b);
          break;
        case 3:
          if (top >= 3) {
            t.DropRow(1, top - 1);
            m.Drop(1, top - 1);
          }
          break;
        case 4:
          if (top >= 2) {
            const int last = rng() % 2 ? top : top - 1;
            t.MoveFirstRowTo(last);
            m.MoveFirstTo(last);
          }
          break;
        default:
          if (rng() % 4 == 0) {
            n = 1 + rng() % 12;
            t.resize(n);
            m.rows.resize(n);
          }
          break;
      }
      ExpectEveryRange(t, m, "seed " + std::to_string(seed) + " step " + std::to_string(step));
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
