// The call-prefix table: the shipped one is the build of its source list
// and in the order its look-up needs; the check catches every way a table
// can go wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dxcalls.h"

namespace {

// A file that cannot be opened gives "" rather than an error; binary mode keeps the line ends as
// they are on disk for the exact comparison.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DxCalls, TheShippedTableIsBuiltFromItsSourceAndInOrder) {
  const std::filesystem::path root(QXTO_SOURCE_DIR);
  std::vector<std::string> errors;
  const auto prefixes = dxcalls::ReadSource(Read(root / "tools/dxcalls/prefixes.txt"), errors);
  const std::string built = dxcalls::BuildTable(prefixes, errors);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  const std::string shipped = Read(root / "data/SYSTEM/DXcalls.dat");
  EXPECT_EQ(built, shipped) << "rebuild with: dxcalls build tools/dxcalls/prefixes.txt data/SYSTEM/DXcalls.dat";
  EXPECT_TRUE(dxcalls::CheckTable(shipped).empty());
  // Every district of both countries is there.
  const std::string lines = "\n" + shipped;
  // The newline put ahead of the table lets its first row match as well, and the comma ends the
  // key, so "\n#1," finds only a row whose key is exactly #1.
  for (char d = '0'; d <= '9'; ++d) {
    EXPECT_NE(lines.find(std::string("\n#") + d + ","), std::string::npos) << d;
    EXPECT_NE(lines.find(std::string("\n*") + d + ","), std::string::npos) << d;
  }
}

// The refused lines cover a key too long, in small letters or equal to the closing END, a missing
// longitude, a fraction, and degrees just past 90 and 180.
TEST(DxCalls, SourceErrors) {
  struct Row {
    const char* line;
    bool ok;
  } rows[] = {
      {"JA 36 -138 Japan", true},   {"3DA -27 -31 Eswatini", true}, {"#1 43 71 New England", true},
      {"; a comment", true},        {"JAPAN 36 -138", false},       {"ja 36 -138", false},
      {"END 0 0", false},           {"JA 36", false},               {"JA 36.5 -138", false},
      {"JA 91 -138", false},        {"JA 36 -181", false},
  };
  for (const auto& r : rows) {
    std::vector<std::string> errors;
    dxcalls::ReadSource(r.line, errors);
    EXPECT_EQ(errors.empty(), r.ok) << r.line;
  }
  // The same prefix with other coordinates still counts as a repeat, and it must give exactly one
  // error.
  std::vector<std::string> errors;
  dxcalls::BuildTable(dxcalls::ReadSource("G 54 2\nJA 36 -138\nG 55 3\n", errors), errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("given twice"), std::string::npos);
}

// Padded to three places, "HB " comes before "HB0" because a blank sorts below the digits, and
// "HB1" before "HC ". END is put last, not sorted in.
TEST(DxCalls, TheBuildSortsByTheBlankPaddedKey) {
  std::vector<std::string> errors;
  const std::string t =
      dxcalls::BuildTable(dxcalls::ReadSource("HB1 47 -8\nHC -2 78\nHB0 47 -10\nHB 47 -8\n#1 43 71\n2A 54 2\n", errors),
                          errors);
  EXPECT_EQ(t, "#1,43,71\n2A,54,2\nHB,47,-8\nHB0,47,-10\nHB1,47,-8\nHC,-2,78\nEND,0,0\n");
}

TEST(DxCalls, TheCheckFindsEveryFault) {
  struct Row {
    const char* table;
    const char* fault;  // "" none
  } rows[] = {
      {"G,54,2\nJA,36,-138\nEND,0,0\n", ""},
      {"JA,36,-138\nG,54,2\nEND,0,0\n", "does not come after"},
      {"G,54,2\nG,55,2\nEND,0,0\n", "does not come after"},
      {"G,54,2\nJA,36,-138\n", "END record is missing"},
      {"G,54,2\nEND,0,0\nJA,36,-138\n", "after END"},
      {"G,54\nEND,0,0\n", "not a record"},
      {"G;54;2\nEND,0,0\n", "not a record"},
      {"GGGG,54,2\nEND,0,0\n", "is not 1 to 3"},
  };
  for (const auto& r : rows) {
    const auto errors = dxcalls::CheckTable(r.table);
    // The sound table needs its own branch: it has no errors[0], and an empty text would be found
    // in any message.
    if (std::string(r.fault).empty()) {
      EXPECT_TRUE(errors.empty()) << r.table;
    } else {
      ASSERT_FALSE(errors.empty()) << r.table;
      EXPECT_NE(errors[0].find(r.fault), std::string::npos) << errors[0];
    }
  }
}

}  // namespace
