// The symbol chart and the symbol picker on the shipped SYSTEM\Symbols.165
// and on small files of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "mapdisplay/symbolchart.h"
#include "platform/presenter.h"
#include "tests/console_setup/setup_rig.h"

namespace consoletest {
namespace {

// Answers the program's questions one key at a time as it waits for them,
// and keeps every prompt-row text it showed.
struct PromptRecorder : pc::Presenter {
  std::vector<std::string> prompts;
  std::vector<std::string> keys;  // still to type
  void Pump(pc::Screen& screen, pc::Input& input) override {
    const std::string row = basic::RTrim(screen.TextRow(screen.TextRows()));
    if (!row.empty() && (prompts.empty() || prompts.back() != row)) prompts.push_back(row);
    if (!keys.empty() && !input.KeyWaiting()) {
      input.PushKey(keys.front());
      keys.erase(keys.begin());
    }
  }
  bool Saw(const std::string& text) const {
    for (const auto& p : prompts)
      if (p.find(text) != std::string::npos) return true;
    return false;
  }
};

PromptRecorder& RecordPrompts(Rig& r) {
  auto rec = std::make_unique<PromptRecorder>();
  PromptRecorder& ref = *rec;
  r.pf().presenter = std::move(rec);
  return ref;
}

std::vector<std::string> ShippedNames() {
  std::ifstream in(std::filesystem::path(QXTO_SOURCE_DIR) / "data/SYSTEM/Symbols.165");
  std::vector<std::string> names;
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) names.push_back(l);
  return names;
}

// The picker with the keys typed as it asks for them.
std::string Pick(Rig& r, std::initializer_list<std::string> keys, std::string symbol = "/-") {
  auto* rec = dynamic_cast<PromptRecorder*>(r.pf().presenter.get());
  if (rec) rec->keys.assign(keys.begin(), keys.end());
  else
    for (const auto& k : keys) r.pf().input.PushKey(k);
  qxto::PickSymbol(*r.prog, symbol);
  return symbol;
}

bool OverlayCapable(const std::string& line) {
  return line[0] == '\\' && std::string("/#&0>A^acinsuv_Wz)").find(line[1]) != std::string::npos;
}

TEST(SymbolPicker, EveryShippedNameCanBePicked) {
  const auto names = ShippedNames();
  ASSERT_GT(names.size(), 100u);
  ASSERT_LE(names.size(), 165u);
  std::map<char, int> seen;  // matches so far for each first letter
  Rig r;
  auto& prompts = RecordPrompts(r);
  for (const std::string& line : names) {
    SCOPED_TRACE(line);
    const char letter = line[2];
    const int n = ++seen[letter];
    ASSERT_LE(n, qxto::kSymbolChoices) << "more names than one key can choose";
    const bool weather = std::islower(static_cast<unsigned char>(letter)) != 0;
    ASSERT_NE(letter, 'W') << "W asks for a weather symbol";
    if (weather) prompts.keys.push_back("W");
    prompts.keys.push_back(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))));
    prompts.keys.push_back(std::to_string(n));
    if (OverlayCapable(line)) prompts.keys.push_back("\r");  // no overlay
    std::string symbol = "/-";
    prompts.prompts.clear();
    qxto::PickSymbol(*r.prog, symbol);
    EXPECT_EQ(symbol, line.substr(0, 2));
    EXPECT_TRUE(prompts.keys.empty());
    // Each list fits on the prompt row.
    for (const auto& p : prompts.prompts) EXPECT_LE(p.size(), 80u);
  }
}

TEST(SymbolPicker, WeatherOverlaysAndGivingUp) {
  Rig r;
  auto& prompts = RecordPrompts(r);
  // W, then the weather symbol's letter, looked for in lower case.
  EXPECT_EQ(Pick(r, {"W", "S", "1"}), "\\*") << "snow";
  EXPECT_TRUE(prompts.Saw("Enter first letter of WEATHER symbol"));
  EXPECT_TRUE(prompts.Saw("Select:  1.snow"));
  // An alternate symbol that takes an overlay: a letter or digit, or none.
  EXPECT_EQ(Pick(r, {"O", "2", "3"}), "3#") << "the digipeater with the overlay 3";
  EXPECT_TRUE(prompts.Saw("Enter AlphaNumeric overlay character"));
  EXPECT_EQ(Pick(r, {"O", "2", "\r"}), "\\#");
  EXPECT_EQ(Pick(r, {"O", "2", "+"}), "\\#") << "no punctuation as a table";
  // A primary-table symbol never asks for one.
  prompts.prompts.clear();
  EXPECT_EQ(Pick(r, {"D", "1"}), "/#");
  EXPECT_FALSE(prompts.Saw("overlay"));
  // A new letter at the selection starts a new search.
  EXPECT_EQ(Pick(r, {"D", "C", "2"}), "/>") << "Car";
  // No answer at the first prompt or at the selection: nothing changes.
  EXPECT_EQ(Pick(r, {"\r"}, "/k"), "/k");
  EXPECT_EQ(Pick(r, {"C", "\r"}, "/k"), "/k");
  // A letter without names, then a digit beyond the list.
  EXPECT_EQ(Pick(r, {"Z", "5", "\r"}, "/k"), "/k");
  // Eight matches or more: the list without "Select: ".
  prompts.prompts.clear();
  EXPECT_EQ(Pick(r, {"B", "8"}), "\\N") << "Buoy";
  EXPECT_TRUE(prompts.Saw(" 1.BBS 2.Balloon"));
  EXPECT_FALSE(prompts.Saw("Select:  1.BBS"));
  EXPECT_TRUE(prompts.keys.empty());
}

TEST(SymbolPicker, ALongFileIsReadToItsLimitAndAManyMatchedLetterKeepsNine) {
  Rig r;
  std::ostringstream file;
  for (int i = 1; i <= 12; ++i) file << "/" << static_cast<char>('a' + i) << "K" << i << "\n";
  for (int i = 13; i <= 170; ++i) file << "\\" << static_cast<char>(33 + i % 90) << "Other " << i << "\n";
  r.hp.WriteProgramFile("SYSTEM/Symbols.165", file.str());
  auto& prompts = RecordPrompts(r);
  EXPECT_EQ(Pick(r, {"K", "9"}), "/j") << "the ninth of twelve";
  EXPECT_TRUE(prompts.Saw(" 1.K1 2.K2 3.K3"));
  EXPECT_TRUE(prompts.Saw(" 9.K9"));
  EXPECT_FALSE(prompts.Saw("10.K10")) << "nine offered";
  EXPECT_EQ(r.map().SymbolNames.size(), 166u) << "line 0 and 165 names";
  EXPECT_NE(r.screen().TextRow(static_cast<int>(r.eng().TextRows) - 1).find("more than 165 names"), std::string::npos);
}

TEST(SymbolPicker, AMissingFileIsReportedAndTriedAgain) {
  Rig r;
  const auto file = r.hp.ProgramPath("SYSTEM/Symbols.165");
  const std::string text = testsupport::ReadHostFile(file);
  std::filesystem::remove(file);
  EXPECT_EQ(Pick(r, {"C", "2"}, "/k"), "/k");
  EXPECT_EQ(r.eng().CurrentRoutine, "Cant find new file SYSTEM\\SYMBOLS.165");
  EXPECT_NE(r.screen().TextRow(3).find("NotFnd"), std::string::npos);
  r.pf().input.ClearKeys();
  testsupport::WriteHostFile(file, text);
  EXPECT_EQ(Pick(r, {"C", "2"}, "/k"), "/>");
}

TEST(SymbolChart, EveryCodeOfBothTablesAsPicture) {
  Rig r;
  auto& m = r.map();
  const int shift = m.ChartShift;
  qxto::SymbolChart(*r.prog);
  EXPECT_EQ(m.ChartShift, 1 - shift);
  pc::Screen& s = r.screen();
  const auto dir = std::filesystem::path(QXTO_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(pc::SavePng(s, (dir / "symbol_chart_help.png").string()));

  // 94 codes, 9 a row: the first row from the blank, the eleventh of four.
  EXPECT_EQ(r.Text(2, 10, 1), "!");
  EXPECT_EQ(r.Text(2, 73, 1), "(");
  const int last = basic::Cint(2 + 10 * 28.0 / r.eng().RowHeight);
  EXPECT_EQ(r.Text(last, 1, 1), "z");
  EXPECT_EQ(r.Text(last, 28, 1), "}");
  EXPECT_EQ(r.Text(last, 37, 1), " ");
  EXPECT_EQ(r.Text(basic::Cint(22.0 * r.eng().TextRows / 25), 37, 43), "Table [/] for left one, Table [\\] for right");

  // The area object's box stands beside its cell (code "l": row 8, cell 4),
  // in blue, and nothing runs from the screen's corner across the chart.
  const int x = 21 + m.ChartShift + 4 * 72 + 8 + 20, y = 14 + 8 + m.ChartShift + 8 * 28 + 8;
  int nearCell = 0;
  for (int yy = y - 10; yy <= y + 2; ++yy)
    for (int xx = x - 2; xx <= x + 16; ++xx) nearCell += s.Point(xx, yy) == 1;
  EXPECT_GT(nearCell, 20);
  for (int xx = 0; xx < 640; ++xx) EXPECT_NE(s.Point(xx, 0), 1) << xx;
  for (int yy = 0; yy < 350; ++yy) EXPECT_NE(s.Point(0, yy), 1) << yy;

  // Drawn again: one pixel to the side.
  qxto::SymbolChart(*r.prog);
  EXPECT_EQ(m.ChartShift, shift);
}

}  // namespace
}  // namespace consoletest
