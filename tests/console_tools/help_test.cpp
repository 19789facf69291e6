// The HELP menu, the text viewer paging through a file, the help page and
// the shipped help files and overview map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/help.h"
#include "engine/program.h"
#include "mapeditor/mapfile/mapfile.h"
#include "platform/presenter.h"
#include "tests/console_dispatch/rig.h"
#include "tests/console_tools/rig.h"

namespace {

using consoletest::Rig;
namespace fs = std::filesystem;

std::string Screen(Rig& r) { return r.screen().TextDump(); }
// The search covers the whole screen as one string, so a match says that the text is visible, not
// where; tests that care about the place use Text with row and column.
bool Shows(Rig& r, const std::string& text) { return Screen(r).find(text) != std::string::npos; }

TEST(HelpMenu, EachHelpTextOpens) {
  struct Case {
    const char* key;
    const char* page;
    const char* text;  // a line of the file shown
  };
  // A new Rig for each case keeps the page code and screen of one help text from satisfying the
  // checks of the next. The summary ends with the map's code " MP", while the other two set codes
  // of their own.
  for (const Case c : {Case{"D", "VIA", "QXTO - THE DIGIPEATER PATH OF YOUR PACKETS"},
                       Case{"N", " MP", "QXTO - A SUMMARY FOR THE NEW USER"}, Case{"H", "HELP", "MENUS: the first capital letter"}}) {
    Rig r;
    r.Press("?", {c.key});
    EXPECT_TRUE(Shows(r, c.text)) << c.key << "\n" << Screen(r);
    EXPECT_EQ(r.eng().PageCode, c.page) << c.key;
  }
  {
    Rig r;
    r.Press("?", {"S"});
    EXPECT_EQ(r.Text(2, 10, 1), "!") << "the symbol chart, from the first code\n" << Screen(r);
  }
  {
    Rig r;
    r.Press("?", {"A"});
    EXPECT_EQ(r.screen().Point(55, 100), 11) << "the title screen's letters";
  }
}

// The help page: its text in a frame, with the memory figures.
TEST(HelpMenu, TheHelpPageAndItsFrame) {
  Rig r;
  r.Press("?", {"H"});
  // Point takes pixels and Text takes character cells, so text rows are multiplied by RowHeight:
  // at a height of 14, 5 * h is pixel row 70.
  const float h = r.eng().RowHeight;
  EXPECT_EQ(r.screen().Point(300, 3), 14) << "the title band";
  EXPECT_EQ(r.screen().Point(330, static_cast<int>(5 * h)), 15) << "the rule between the columns";
  EXPECT_EQ(r.screen().Point(100, static_cast<int>(10 * h)), 15);
  EXPECT_EQ(r.screen().Point(0, static_cast<int>(20 * h)), 15) << "the outline";
  EXPECT_EQ(r.Text(1, 52, 8), " Memory:");
  EXPECT_EQ(r.Text(2, 43, 31), "MENUS: the first capital letter");
  EXPECT_TRUE(pc::SavePng(r.screen(), toolstest::ToolsRig::Picture("help_page.png")));
}

// HELP-Files: the README directory listed and a text of it shown by name.
TEST(HelpMenu, TheReadmeTexts) {
  Rig r;
  // The bare name gains the README directory in front and .TXT behind.
  r.Press("?", {"F", "GPS\r"});
  EXPECT_EQ(r.eng().FileName, "README\\GPS.TXT");
  EXPECT_TRUE(Shows(r, "QXTO - A GPS RECEIVER ON THE SECOND PORT"));
  EXPECT_EQ(r.con().LastReadmeName, "GPS");

  // This relies on the step before: a bare Enter takes LastReadmeName, which is still GPS here.
  // Another name asked in between would change the result.
  r.Press("?", {"F", "\r"});  // the last name again
  EXPECT_EQ(r.eng().FileName, "README\\GPS.TXT");

  // The typed name is also turned to upper case.
  r.Press("?", {"F", "trouble.txt\r"});
  EXPECT_EQ(r.eng().FileName, "README\\TROUBLE.TXT") << "an extension is kept";

  // The file lies in the root, outside README, so it is found only if the leading backslash keeps
  // the directory from being added. The extension is still supplied.
  testsupport::WriteHostFile(r.hp.RootPath("NOTES.TXT"), "my own notes\r\n");
  r.Press("?", {"F", "\\NOTES\r"});
  EXPECT_EQ(r.eng().FileName, "\\NOTES.TXT") << "a name from the root is used as it stands";
  EXPECT_TRUE(Shows(r, "my own notes"));

  r.Press("?", {"F", "END\r"});
  EXPECT_TRUE(Shows(r, "These TXT files are in the QXTO\\README directory.")) << "the listing, nothing shown";
  EXPECT_TRUE(Shows(r, "KEYS    .TXT"));

  // The 23 columns are the 17 of the path and the 6 of NotFnd, which follows without a blank.
  r.Press("?", {"F", "NOSUCH\r"});
  EXPECT_EQ(r.Text(3, 50, 23), "README\\NOSUCH.TXTNotFnd") << "the error trap's mark";
  // File 3 is the viewer's; a failed open must leave it free for the next text.
  EXPECT_FALSE(r.pf().dos->IsOpen(3));
}

// A text longer than a page: a page, then PgDn a page more, Down one line
// more, Q ends; alone for 80 seconds it ends by itself.
TEST(ViewTextFile, PagesThroughAFile) {
  for (bool keys : {true, false}) {
    Rig r;
    std::string text;
    for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\r\n";
    r.hp.WriteProgramFile("README/LONG.TXT", text);
    // The script's "at" counts from the start of the run, not from this call, so the start time is
    // added to it.
    const double t = r.pf().RunTime();
    if (keys)
      r.pf().script = pc::KeyScript("{at " + std::to_string(t + 2) + "}{PgDn}{wait 2}{Down}{wait 2}Q");
    r.eng().FileName = "LONG";
    qxto::ViewTextFile(*r.prog, qxto::kViewReadme);
    const int page = static_cast<int>(r.eng().TextRows) - 3;
    // With 25 text rows a page is 22 lines: PgDn brings the last line shown to 44 and Down to 45.
    // Without keys it stays at 22.
    const int last = keys ? 2 * page + 1 : page;
    EXPECT_TRUE(Shows(r, "line " + std::to_string(last) + " ")) << last;
    EXPECT_FALSE(Shows(r, "line " + std::to_string(last + 1) + " ")) << Screen(r);
    if (keys) {
      // The scripted Q comes about 6 seconds after the start, so an end near 80 would mean that
      // the key was missed.
      EXPECT_LT(r.pf().RunTime() - t, 80);
    } else {
      EXPECT_GE(r.pf().RunTime() - t, 80) << "the idle limit";
    }
    EXPECT_FALSE(r.pf().dos->IsOpen(3));
    EXPECT_EQ(basic::Trim(r.screen().TextRow(static_cast<int>(r.eng().TextRows))), "") << "the prompt row cleared";
  }
}

// The shipped help files fit the pages they are shown on, and CD.MAP, the
// map HELP-Maps shows, reads within the limits of a map slot.
TEST(HelpFiles, TheShippedTextsAndTheOverviewMap) {
  const fs::path data = fs::path(QXTO_SOURCE_DIR) / "data";
  auto lines = [](const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> v;
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  };
  const auto help = lines(data / "SYSTEM" / "QXTOHLP.sys");
  EXPECT_LE(help.size(), 23u) << "the help page's frame is 23 rows";
  for (const char* name : {"UNPROTO2.sys", "SUMMARY.sys"})
    EXPECT_LE(lines(data / "SYSTEM" / name).size(), 23u) << name << " fits one page of 25 rows";
  // The directory is walked instead of a list of names, so a text added later is checked too.
  for (const auto& entry : fs::directory_iterator(data / "README"))
    for (const auto& l : lines(entry.path())) EXPECT_LE(l.size(), 80u) << entry.path() << ": " << l;
  for (const auto& l : help) EXPECT_LE(l.size(), 80u) << l;

  std::ifstream in(data / "MAPS" / "CD.MAP", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  mapfile::ReadReport report;
  const mapfile::MapData map = mapfile::ReadMap(mapfile::SplitLines(bytes), mapfile::SlotReadOptions(1), &report);
  // Reading a map that is too large cuts it and sets these flags, so they must be checked as well
  // as the counts.
  EXPECT_FALSE(report.pointsCut);
  EXPECT_FALSE(report.labelsCut);
  EXPECT_GT(map.PointCount(), 100);
  std::vector<std::string> labels;
  // Labels are numbered from 1 to LabelCount inclusive. Trailing blanks are removed because the
  // names below are compared whole.
  for (int i = 1; i <= map.LabelCount(); ++i) labels.push_back(basic::RTrim(map.labels[static_cast<size_t>(i)].text));
  for (const char* name : {"USA", "MISSOURI", "KCMETRO", "JACKSON", "JOHNSON", "WYANDOTT", "CLAY"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), name), labels.end()) << name << " has its box";
}

}  // namespace
