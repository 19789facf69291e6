/*
 * Checks the reading and writing of map files and map lists on text held in memory and on small
 * fixture files. Most map tests build a MapData, write it in one of the three codings, split the
 * text into lines and read it back, so a mistake on either side shows as a difference. Pinned
 * codes and literal file texts fix the form itself, which a round trip alone would not notice
 * changing. Damaged, oversized and out-of-range input is tested for what the reader keeps and what
 * it reports.
 */
#include "mapeditor/mapfile/mapfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "mapeditor/mapfile/maplist.h"

namespace {

using namespace mapfile;

// Read in binary so that the line ends reach SplitLines as they stand in the file. A file that
// does not open gives an empty text, so it shows up only as failed expectations in the calling
// test.
std::vector<std::string> FixtureLines(const std::string& name) {
  std::ifstream f(std::string(QXTO_FIXTURES) + "/mapeditor/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return SplitLines(ss.str());
}

// Records count from 1, so slot 0 gets a filler that the comparisons expect as well. A record with
// X 0 is a feature header whose Y is the colour; {0, 0} closes the list.
std::vector<MapPoint> Pts(std::initializer_list<MapPoint> l) {
  std::vector<MapPoint> v{MapPoint{}};
  v.insert(v.end(), l);
  return v;
}

std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

// The three characters are 27 + x / 16, 27 + y / 8 and 27 + (x % 16) * 8 + y % 8. For 100,50 that
// is 27 + 6, 27 + 6 and 27 + 4 * 8 + 2 = 61, or "!!=". Saved maps hold these codes, so a change
// here would make them unreadable.
TEST(PointCode, PinnedTable) {
  struct Row { int x, y; std::string code; };
  const Row rows[] = {
      {1, 1, Bytes({27, 27, 36})},
      {15, 7, Bytes({27, 27, 154})},
      {16, 8, Bytes({28, 28, 27})},
      {100, 50, "!!="},
      {200, 100, "''_"},
      {338, 141, "0,0"},
      {3598, 1798, Bytes({251, 251, 145})},
      {3597, 1797, Bytes({251, 251, 136})},
      {0, 1798, Bytes({27, 251, 33})},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(PointCode(r.x, r.y), r.code) << r.x << "," << r.y;
    // Values no row uses, so an unpack that left them alone would fail.
    int x = -9, y = -9;
    UnpackPointCode(r.code, x, y);
    EXPECT_EQ(x, r.x);
    EXPECT_EQ(y, r.y);
  }
  // The highest code the characters allow lies just outside the limits.
  int x = 7, y = 8;
  UnpackPointCode(Bytes({251, 251, 154}), x, y);
  EXPECT_EQ(x, 3599);
  EXPECT_EQ(y, 1799);
  // A code that is not three characters long leaves x and y as they were.
  UnpackPointCode("ab", x, y);
  UnpackPointCode("abcd", x, y);
  EXPECT_EQ(x, 3599);
  EXPECT_EQ(y, 1799);
}

// The lowest character is 27, above carriage return and line feed, so a packed point cannot break
// its line. Y runs in full on each 97th column and in steps of 37 elsewhere, which keeps the
// number of points down.
TEST(PointCode, EveryPointInsideTheLimitsRoundTripsAndAvoidsLineBreaks) {
  for (int px = 0; px <= kCodeMaxX; ++px) {
    for (int py = 0; py <= kCodeMaxY; py += (px % 97 == 0 ? 1 : 37)) {
      const std::string c = PointCode(px, py);
      for (char ch : c) {
        // Without the cast a code such as 251 would come out negative where char is signed.
        const int u = static_cast<unsigned char>(ch);
        ASSERT_GE(u, 27);
        ASSERT_LE(u, 251);
      }
      int x = 0, y = 0;
      UnpackPointCode(c, x, y);
      ASSERT_EQ(x, px);
      ASSERT_EQ(y, py);
    }
  }
}

// Points stay within 0..3598 by 0..1798 so that the packed codings can hold them too. The names
// run parallel to the headers, with an unused slot 0, and the closing {0, 0} has one as well. The
// comma in "Coast, west" checks that a name runs to the end of its line.
MapData SampleMap() {
  MapData m;
  m.header.value = {40, 95, 240, 38.98f, 92, 125, 1};
  m.header.comment = {"Origin", "", "Pixels per degree", "LAT of CENTER", "LON of CENTER",
                      "Map range from center", "Reserved"};
  m.header.formatLine = "NEW Map made by GRIDLY...";
  m.points = Pts({{0, 4}, {100, 50}, {200, 100}, {0, 15}, {1, 1}, {3598, 1798}, {0, 12}, {7, 9},
                  {0, 0}});
  m.featureNames = {"", "Red Rd", "Coast, west", "Big Rd", "Labels follow"};
  m.labels = {MapLabel{}, {"KC", 39.1f, 94.58f, 64}, {"MO_ZONE", 38.5f, -12.5f, 30}};
  return m;
}

TEST(MapFile, RoundTripsInEachCoding) {
  const MapData m = SampleMap();
  for (Coding c : {Coding::Normal, Coding::Compressed, Coding::LineFormat}) {
    ReadReport rep;
    const MapData back = ReadMap(SplitLines(WriteMap(m, c)), {}, &rep);
    EXPECT_EQ(back.coding, c);
    EXPECT_EQ(back.points, m.points) << CodingNumber(c);
    EXPECT_EQ(back.labels, m.labels);
    EXPECT_EQ(back.header.value, m.header.value);
    EXPECT_EQ(rep.pastEndReads, 0);
    EXPECT_FALSE(rep.repaired);
    // LineFormat stores no feature names, so the reader numbers the features instead, the closing
    // header included.
    if (c == Coding::LineFormat) {
      EXPECT_EQ(back.featureNames, (std::vector<std::string>{"", " 1", " 2", " 3", " 4"}));
    } else {
      EXPECT_EQ(back.featureNames, m.featureNames);
      auto expected = m.header.comment;
      expected[3] = "      " + expected[3];  // line 4's zone blanks are read as comment
      EXPECT_EQ(back.header.comment, expected);
    }
  }
}

TEST(MapFile, NormalLayoutByteForByte) {
  MapData m;
  m.header.value = {40, 95, 240, 38.98f, 92, 125, 1};
  m.header.comment = {"", "", "Pixels per degree", "LAT of CENTER", "LON of CENTER",
                      "Map range from center", "Reserved"};
  m.header.formatLine = "Compressed";
  m.points = Pts({{0, 15}, {1234, 567}, {0, 0}});
  m.featureNames = {"", "Shore", "Labels follow"};
  m.labels = {MapLabel{}, {"A", 38.983333f, 76.483333f, 8}};
  EXPECT_EQ(WriteMap(m, Coding::Normal),
            " 40 ,\r\n 95 ,\r\n 240 ,Pixels per degree\r\n 38.98 ,      LAT of CENTER\r\n"
            " 92 ,LON of CENTER\r\n 125 ,Map range from center\r\n 1 ,Reserved\r\nASCII\r\n"
            "0,0\r\n 15 ,Shore\r\n1234,567\r\n 0,-1\r\n0,Labels follow\r\nA,38.983,76.483,8\r\n");
  // The zone blanks of line 4 do not pile up over load and save.
  const std::string once = WriteMap(ReadMap(SplitLines(WriteMap(m, Coding::Normal))), Coding::Normal);
  EXPECT_EQ(WriteMap(ReadMap(SplitLines(once)), Coding::Normal), once);
}

// A feature is one line, its colour followed by the codes of its points without separators: "!!="
// is 100,50 and "''_" is 200,100. Cutting the labels to size 1 leaves just the unused slot 0.
TEST(MapFile, LineFormatLayout) {
  MapData m = SampleMap();
  m.labels.resize(1);
  const std::string text = WriteMap(m, Coding::LineFormat);
  EXPECT_NE(text.find("LineFormat\r\n4,!!=''_\r\n15,"), std::string::npos);
  EXPECT_NE(text.find("\r\n-1,Labels\r\n"), std::string::npos);
}

TEST(MapFile, LabelPrecisionFollowsDotsPerDegree) {
  struct Row { float dpd; float lat; std::string text; };
  const Row rows[] = {{30, 38.983333f, "38.98"}, {240, 38.983333f, "38.983"},
                      {240, -12.5f, "-12.5"}, {301, 38.983333f, "38.9833"},
                      {3001, 38.983333f, "38.98333"}};
  for (const auto& r : rows)
    EXPECT_EQ(LabelLine({"X", r.lat, 1, 5}, r.dpd), "X," + r.text + ",1,5") << r.dpd;
  // The comma separates the fields of a label line, so one inside the text is dropped.
  EXPECT_EQ(LabelLine({"A,B", 1, 1, 5}, 240), "AB,1,1,5");
}

TEST(MapFile, HandWrittenNormalFixture) {
  const MapData m = ReadMap(FixtureLines("NORMAL.MAP"));
  EXPECT_EQ(m.coding, Coding::Normal);
  // Normal writes plain numbers, so -5,2000 is read as it stands although no packed code could
  // hold it.
  EXPECT_EQ(m.points, Pts({{0, 4}, {100, 50}, {200, 100}, {0, 15}, {1, 1}, {3598, 1798},
                           {-5, 2000}, {0, 0}}));
  EXPECT_EQ(m.featureNames, (std::vector<std::string>{"", "Red Rd", "Coast", "Labels follow"}));
  EXPECT_EQ(m.header.comment[3], "      LAT of CENTER");
  ASSERT_EQ(m.LabelCount(), 2);  // the label at latitude 0 is dropped
  EXPECT_EQ(m.labels[1].text, "KC");
  EXPECT_EQ(m.labels[2].text, "MO_ZONE");
  EXPECT_FLOAT_EQ(m.labels[1].lon, 94.58f);
}

TEST(MapFile, HandWrittenCompressedFixture) {
  const MapData m = ReadMap(FixtureLines("COMPRESS.MAP"));
  EXPECT_EQ(m.coding, Coding::Compressed);
  // "0,0" without its leading blank is the point 338,141; a line of the
  // wrong length repeats the record before it.
  EXPECT_EQ(m.points, Pts({{0, 4}, {100, 50}, {200, 100}, {0, 15}, {1, 1}, {3598, 1798},
                           {338, 141}, {338, 141}, {0, 0}}));
  EXPECT_EQ(m.featureNames, (std::vector<std::string>{"", "Red Rd", "Coast", "Labels follow"}));
  EXPECT_EQ(m.LabelCount(), 1);
}

TEST(MapFile, HandWrittenLineFormatFixture) {
  const MapData m = ReadMap(FixtureLines("LINEFMT.MAP"));
  EXPECT_EQ(m.coding, Coding::LineFormat);
  EXPECT_EQ(m.points,
            Pts({{0, 4}, {100, 50}, {200, 100}, {0, 15}, {1, 1}, {3598, 1798}, {0, 0}}));
  EXPECT_EQ(m.featureNames, (std::vector<std::string>{"", " 1", " 2", " 3"}));
  // Saved as Normal it carries the numbers as names and ASCII as line 8.
  const std::string normal = WriteMap(m, Coding::Normal);
  EXPECT_NE(normal.find("\r\nASCII\r\n0,0\r\n 4 , 1\r\n"), std::string::npos);
  EXPECT_NE(normal.find(" 0,-1\r\n0, 3\r\n"), std::string::npos);
}

// Record 2 fails in both X and Y and is listed twice; record 3 fails in X alone, 3599 being one
// past the limit.
TEST(MapFile, RangeCheckListsEachFailingDirection) {
  MapData m;
  m.points = Pts({{0, 4}, {-5, 2000}, {3599, 10}, {5, 5}, {0, 0}});
  EXPECT_EQ(OutOfRangeRecords(m), (std::vector<int>{2, 2, 3}));
  m.points = Pts({{0, 4}, {3598, 1798}, {0, 0}});
  EXPECT_TRUE(OutOfRangeRecords(m).empty());
}

// Points ahead of the first header gain one of colour 15 with an empty name. The later records
// move up by one, and the added name keeps "Road" matched to its own header.
TEST(MapFile, LeadingPointKeepsItsPlaceUnderAForcedHeader) {
  MapData m;
  m.header.value[2] = 240;
  m.points = Pts({{10, 10}, {20, 20}, {0, 4}, {30, 30}, {0, 0}});
  m.featureNames = {"", "Road", "end"};
  const MapData back = ReadMap(SplitLines(WriteMap(m, Coding::Compressed)));
  EXPECT_EQ(back.points, Pts({{0, 15}, {10, 10}, {20, 20}, {0, 4}, {30, 30}, {0, 0}}));
  EXPECT_EQ(back.featureNames, (std::vector<std::string>{"", "", "Road", "end"}));
}

TEST(MapFile, GeneratedMapLineIsKeptInNormal) {
  MapData m = SampleMap();
  m.header.formatLine = "Map generated by hand";
  EXPECT_TRUE(IsGeneratedMap(m.header.formatLine));
  const MapData back = ReadMap(SplitLines(WriteMap(m, Coding::Normal)));
  EXPECT_EQ(back.header.formatLine, "Map generated by hand");
}

TEST(MapFile, DamagedFilesLoadWhatTheyHold) {
  // Cut inside the header.
  ReadReport rep;
  MapData m = ReadMap({" 40 ,a", " 95 ,b"}, {}, &rep);
  // The header takes eight lines, seven values and the format line; two are there, so six reads
  // run past the end.
  EXPECT_EQ(rep.pastEndReads, 6);
  EXPECT_EQ(m.points, Pts({{0, 0}}));
  EXPECT_EQ(m.FeatureCount(), 1);
  // Cut inside a record: a header without its colour line, no end record.
  std::vector<std::string> lines(7, " 1 ,c");
  lines.push_back("ASCII");
  lines.push_back("0,0");
  lines.push_back(" 3 ,S");
  lines.push_back("5,6");
  lines.push_back("0,0");
  m = ReadMap(lines, {}, &rep);
  EXPECT_EQ(m.points, Pts({{0, 3}, {5, 6}, {0, 0}}));
  EXPECT_EQ(m.FeatureCount(), 2);
  EXPECT_TRUE(rep.repaired);
  // Values beyond 16 bits are held at the limits.
  lines[10] = "99999,-1E30";
  m = ReadMap(lines);
  EXPECT_EQ(m.points[2], (MapPoint{32767, -32768}));
}

// The file holds 22 records. Ten are stored: the header, eight points and a closing header, for
// which the last place is reserved. The reader still has to walk over the rest of the points to
// reach the labels.
TEST(MapFile, CapacityStopsStoringButKeepsTheLabels) {
  MapData big;
  big.header.value[2] = 240;
  big.points = Pts({{0, 4}});
  for (int i = 1; i <= 20; ++i) big.points.push_back({static_cast<basic::Integer>(i), 5});
  big.points.push_back({0, 0});
  big.featureNames = {"", "a", "end"};
  big.labels = {MapLabel{}, {"L1", 1, 1, 1}, {"L2", 2, 2, 2}, {"L3", 3, 3, 3}};
  ReadOptions o;
  o.maxPoints = 10;
  o.maxLabels = 2;
  ReadReport rep;
  const MapData m = ReadMap(SplitLines(WriteMap(big, Coding::Normal)), o, &rep);
  EXPECT_TRUE(rep.pointsCut);
  EXPECT_TRUE(rep.labelsCut);
  EXPECT_EQ(m.PointCount(), 10);
  EXPECT_TRUE(m.points.back().IsHeader());
  EXPECT_EQ(m.LabelCount(), 2);
  EXPECT_EQ(m.FeatureCount(), 2);
}

TEST(MapFile, SlotOptionsScaleYAndKeepLabelsAtZero) {
  MapData m = SampleMap();
  // Three slot rules in one label: latitude 0 does not drop it, unlike in a plain read, and its 16
  // characters are cut to 12.
  m.labels.push_back({"ABCDEFGHIJKLMNOP", 0, 5, 8});
  for (Coding c : {Coding::Normal, Coding::Compressed, Coding::LineFormat}) {
    const MapData s = ReadMap(SplitLines(WriteMap(m, c)), SlotReadOptions(0.5714286));
    EXPECT_EQ(s.points[1], (MapPoint{0, 4})) << CodingNumber(c);  // colours unscaled
    EXPECT_EQ(s.points[2], (MapPoint{100, 29}));                    // 50 x 0.571 = 28.57
    EXPECT_EQ(s.points[3], (MapPoint{200, 57}));
    // Slot reading keeps no feature names, so the count is 0 although the headers are among the
    // points.
    EXPECT_EQ(s.FeatureCount(), 0);
    ASSERT_EQ(s.LabelCount(), 3);
    EXPECT_EQ(s.labels[3].text, "ABCDEFGHIJKL");
  }
}

TEST(MapList, ReadsHeaderAndEntries) {
  const std::vector<std::string> lines = {
      " 38.9 ,Kansas City           DEFAULT", " 94.6 ,lon", " 100 ,range", " 0 ,x",
      "comment line", "* BEGIN *", "WORLD.MAP, 20, 90, 8000, the world",
      "*OLD.MAP,39,94,32, not used", " KC.MAP ,39.05,94.6,16,  county", ""};
  const MapList l = ReadMapListLines(lines);
  EXPECT_FLOAT_EQ(l.defaultLat, 38.9f);
  EXPECT_FLOAT_EQ(l.defaultRange, 100);
  // The starred line is stored as an entry but is neither active nor kept; the empty last line
  // adds nothing.
  ASSERT_EQ(l.entries.size(), 3u);
  EXPECT_EQ(l.entries[0].name, "WORLD.MAP");
  EXPECT_EQ(l.entries[0].comment, " the world");
  EXPECT_EQ(l.entries[2].name, "KC.MAP ");
  EXPECT_FLOAT_EQ(l.entries[2].range, 16);
  EXPECT_EQ(l.ActiveCount(), 2);
  EXPECT_TRUE(ListIsDefault(l));
  const auto kept = KeptEntries(l);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].name, "KC.MAP ");
  // The range goes down to a step, not to the nearest one: 100 gives 64 although 128 is closer.
  EXPECT_FLOAT_EQ(DefaultViewRange(100), 64);
  EXPECT_FLOAT_EQ(DefaultViewRange(128), 128);
}

TEST(MapList, NoBeginLineGivesNoEntriesAndTheLimitHolds) {
  EXPECT_TRUE(ReadMapListLines({"1", "2", "3", "4", "A,1,1,1"}).entries.empty());
  std::vector<std::string> lines = {"1", "2", "3", "4", "* BEGIN *"};
  for (int i = 0; i < 400; ++i) lines.push_back("M" + std::to_string(i) + ",1,1,1,c");
  // Two separate limits: reading stops at 340 entries, and of those KeptEntries passes on 170.
  EXPECT_EQ(ReadMapListLines(lines).entries.size(), 340u);
  EXPECT_EQ(KeptEntries(ReadMapListLines(lines)).size(), 170u);
  MapList d;
  d.comment1 = "DEFAULT here";
  EXPECT_FALSE(ListIsDefault(d));
}

}  // namespace
