// The object editor: course and speed, areas, comments and time stamps on
// a copy given back only when confirmed; and an own object and an area
// object made, sent, shown, edited and killed on the demo station.
#include <gtest/gtest.h>

#include "console/listcursor.h"
#include "console/objecteditor.h"
#include "engine/scheduler.h"
#include "engine/stations.h"
#include "mapdisplay/maplist.h"
#include "tests/console_setup/setup_rig.h"

namespace consoletest {
namespace {

const std::string kObject = basic::Fixed("W0OBJ     +251200z3900.00N/09430.00W-PHG5130/old comment", 80);

// The editor on `line` with the keys typed (texts end in "\r").
std::string Edit(Rig& r, std::string line, std::initializer_list<std::string> keys, std::string* answer = nullptr) {
  for (const auto& k : keys) {
    if (k.size() > 1) r.pf().input.PushText(k);
    else r.pf().input.PushKey(k);
  }
  std::string a;
  qxto::EditObject(*r.prog, line, a);
  if (answer) *answer = a;
  EXPECT_FALSE(r.pf().input.KeyWaiting()) << "every key asked for";
  return line;
}

TEST(ObjectEditor, CourseSpeedCommentAndStamp) {
  Rig r;
  r.eng().CurrentStation = 5;
  // Nothing moving: the extension stays, the comment goes from 46.
  std::string l = Edit(r, kObject, {"\r", "\r", "\r", "new comment\r", "\r", "Y"});
  EXPECT_EQ(l.substr(37, 8), "PHG5130/");
  EXPECT_EQ(basic::RTrim(l.substr(45)), "new comment");
  EXPECT_EQ(l[9], '%') << "taken as it stands by the station update";
  EXPECT_EQ(l.substr(11, 7), r.eng().UtcStamp);
  EXPECT_EQ(l.size(), 80u);
  // Moving: course and speed from 38.
  l = Edit(r, kObject, {"\r", "90\r", "30\r", "\r", "s\r", "Y"});
  EXPECT_EQ(l.substr(37, 8), "090/030/");
  EXPECT_EQ(l.substr(11, 7), "251200z") << "S keeps the stamp";
  EXPECT_EQ(basic::RTrim(l.substr(45)), "old comment") << "Enter keeps the comment";
  // A comment that is an extension replaces it; a long stamp keeps to its
  // seven columns.
  l = Edit(r, kObject, {"\r", "\r", "\r", "PHG2360 on the hill\r", "3112592012\r", "Y"});
  EXPECT_EQ(basic::RTrim(l.substr(37)), "PHG2360 on the hill");
  EXPECT_EQ(l.substr(11, 7), "3112592");
  EXPECT_EQ(l.substr(18, 8), "3900.00N") << "the position untouched";
  // The own station's course is the vehicle heading.
  r.eng().CurrentStation = 0;
  Edit(r, kObject, {"\r", "270\r", "5\r", "\r", "\r", "Y"});
  EXPECT_EQ(r.map().plot.VehicleHeading, 270);
}

TEST(ObjectEditor, OnlyYesChangesTheLine) {
  Rig r;
  std::string answer;
  EXPECT_EQ(Edit(r, kObject, {"\r", "90\r", "30\r", "other\r", "\r", "N"}, &answer), kObject);
  EXPECT_EQ(answer, "N");
  // Other answers ring and ask again; Y after them.
  r.pf().speaker->ClearLog();
  const std::string l = Edit(r, kObject, {"\r", "90\r", "30\r", "\r", "\r", "X", "7", "Y"}, &answer);
  EXPECT_EQ(l.substr(37, 8), "090/030/");
  EXPECT_EQ(r.pf().speaker->Log()->size(), 2u);
  // 99 answers that are neither: the editor ends, nothing changed.
  r.pf().input.PushText("\r90\r30\r\r\r");
  for (int i = 0; i < 99; ++i) r.pf().input.PushKey("Q");
  std::string line = kObject, a;
  qxto::EditObject(*r.prog, line, a);
  EXPECT_EQ(line, kObject);
  EXPECT_FALSE(r.pf().input.KeyWaiting());
}

TEST(ObjectEditor, TheSymbolFromThePicker) {
  Rig r;
  const std::string l = Edit(r, kObject, {"C", "2", "\r", "\r", "\r", "\r", "Y"});  // Car
  EXPECT_EQ(l.substr(26, 1) + l.substr(36, 1), "/>");
}

TEST(ObjectEditor, AreaObjects) {
  struct Row {
    const char* name;
    float cursorLat, cursorLon;  // the centre is 38.9 N 94.6 W
    std::initializer_list<std::string> keys;  // after the symbol
    const char* ext;                           // columns 38-44
    const char* comment;                       // from column 46
  } rows[] = {
      {"a filled circle of colour 12, a degree north", 39.9f, 94.1f, {"C", "Y", "12\r"}, "5381227", ""},
      {"no answer is a box", 39.9f, 94.6f, {"\r", "N", "\r"}, "438/501", ""},
      {"a line to the east", 38.9f, 94.0f, {"L", "5\r", "3\r"}, "101/330", "{005}"},
      {"a line to the west", 38.9f, 95.2f, {"L", "0\r", "\r"}, "601/530", ""},
      {"a triangle, a colour outside 0-15 asked again", 38.4f, 94.6f, {"T", "N", "20\r", "9\r"}, "327/901", ""},
      {"a shape not offered keeps the old one", 39.9f, 94.6f, {"X", "14\r"}, "T991401", ""},
      {"no colour keeps the old one", 39.9f, 94.6f, {"B", "Y", "n\r"}, "938CCXX", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rig r;
    r.map().proj.CursorLat = row.cursorLat;
    r.map().proj.CursorLon = row.cursorLon;
    const std::string area = basic::Fixed("AREA1     +251200z3900.00N\\09430.00WlT99CCXX/area", 80);
    std::vector<std::string> keys = {"\r"};
    keys.insert(keys.end(), row.keys.begin(), row.keys.end());
    for (const char* k : {"\r", "\r", "Y"}) keys.push_back(k);
    for (const auto& k : keys) {
      if (k.size() > 1) r.pf().input.PushText(k);
      else r.pf().input.PushKey(k);
    }
    std::string line = area, a;
    qxto::EditObject(*r.prog, line, a);
    EXPECT_FALSE(r.pf().input.KeyWaiting());
    EXPECT_EQ(line.substr(37, 7), row.ext);
    EXPECT_EQ(line.substr(45, std::string(row.comment).size()), row.comment);
  }
  // Ten degrees away: cut to 99 with a warning and a tone.
  Rig r;
  r.map().proj.CursorLat = 48.9f;
  r.map().proj.CursorLon = 94.6f;
  r.pf().speaker->ClearLog();
  const std::string l =
      Edit(r, basic::Fixed("AREA1     +251200z3900.00N\\09430.00Wl/area", 80), {"\r", "B", "N", "\r", "\r", "\r", "Y"});
  EXPECT_EQ(l.substr(37, 7), "499/501");
  ASSERT_EQ(r.pf().speaker->Log()->size(), 1u);
  EXPECT_EQ(r.pf().speaker->Log()->front().frequency, 700);
  EXPECT_EQ(qxto::AreaExtent(1), 38) << "the whole part of the root of 1501";
}

TEST(ObjectEditor, ADfReportGoesBeforeTheComment) {
  Rig r;
  const std::string df = basic::Fixed("W0DF      +251200z3900.00N/09430.00W\\000/000/omni", 80);
  const std::string l = Edit(r, df, {"\r", "\r", "\r", "90\r", "7", "fox hunt\r", "\r", "Y"});
  EXPECT_EQ(l.substr(44, 6), "/090/9") << l;
  EXPECT_EQ(basic::RTrim(l.substr(53)), "fox hunt");
}

TEST(ObjectEditor, TheGameOnlyNumbersTheMove) {
  Rig r;
  r.eng().ports.GameMode = -1;
  const int a = r.AddStation("OBJ1", 39, 94.5, "/-", ' ', '+');
  const int b = r.AddStation("W0OTHER", 39.1, 94.5);
  std::string answer;
  std::string l = Edit(r, kObject, {}, &answer);
  EXPECT_EQ(answer, "Y");
  EXPECT_EQ(basic::RTrim(l.substr(44)), "Move # 1");
  EXPECT_EQ(r.Row(a)[17], '*');
  EXPECT_NE(r.Row(b)[17], '*');
  l = Edit(r, kObject, {});
  EXPECT_EQ(basic::RTrim(l.substr(44)), "Move # 2");
}

// An own object made with INPUT-AddOBJ: its latitude and longitude, its
// name, then the object editor's keys.
int MakeObject(Rig& r, const std::string& name, const std::string& lat, const std::string& lon,
               std::initializer_list<std::string> editorKeys) {
  std::vector<std::string> keys = {"A", lat + "\r", lon + "\r", name + "\r"};
  keys.insert(keys.end(), editorKeys.begin(), editorKeys.end());
  PressAll(r, "I", keys);
  EXPECT_FALSE(r.pf().input.KeyWaiting());
  qxto::FindStation(*r.prog, basic::Fixed(basic::UCase(name), 9));
  return static_cast<int>(r.eng().CurrentStation);
}

TEST(ObjectEditor, AnOwnObjectIsSentShownEditedAndKilled) {
  Rig r;
  auto& e = r.eng();
  r.map().proj.CursorLat = 39.05f;
  r.map().proj.CursorLon = 94.45f;
  const int row =
      MakeObject(r, "rally", "3903.00N", "09427.00W", {"C", "2", "45\r", "10\r", "Car rally start\r", "\r", "Y"});
  ASSERT_GT(row, 0);
  EXPECT_EQ(r.Row(row).substr(0, 11), "RALLY     +");
  r.Sent();
  r.hp.Clock().Advance(10);
  r.Press("X", {"O"});
  const std::string sent = r.Sent();
  EXPECT_NE(sent.find(":;RALLY    *" + e.UtcStamp + "3903.00N/09427.00W>045/010/Car rally start"), std::string::npos)
      << sent;
  // On the map: its label beside its symbol.
  qxto::ChooseMap(*r.prog);
  EXPECT_NE(r.screen().TextDump().find("RALLY"), std::string::npos);

  // Edited from the positions page: the new comment goes out.
  r.eng().CurrentStation = row;
  r.map().proj.CursorPosText = r.Row(row).substr(18, 18);  // as the positions page's E does
  r.pf().input.PushText("\r\r\rAt the finish\r\rY");
  qxto::StoreEditedRecord(*r.prog);
  EXPECT_EQ(basic::RTrim(r.Row(row).substr(45)), "At the finish");
  r.hp.Clock().Advance(10);
  r.Press("X", {"O"});
  EXPECT_NE(r.Sent().find(":;RALLY    *"), std::string::npos);

  // Killed for everyone: it stays as "_" and goes out as killed.
  e.HookedStation = row;
  r.Press("D", {"Y"});
  ASSERT_EQ(r.Row(row).substr(0, 11), "RALLY     _");
  r.Press("C");  // the hook let go
  r.hp.Clock().Advance(10);
  r.Press("X", {"O"});
  const std::string killed = r.Sent();
  EXPECT_NE(killed.find(":;RALLY    _"), std::string::npos) << killed << r.screen().TextDump();
}

TEST(ObjectEditor, AnAreaObjectIsSentAndDrawn) {
  Rig r;
  auto& e = r.eng();
  e.MapRange = 128;
  // The cursor half a degree from the centre each way: a filled blue box.
  r.map().proj.CursorLat = 39.4f;
  r.map().proj.CursorLon = 94.1f;
  // The area symbol by its name (A, the fifth), a box filled with colour 1.
  const int row =
      MakeObject(r, "storm", "3924.00N", "09406.00W", {"A", "5", "B", "Y", "1\r", "Storm cell\r", "\r", "Y"});
  ASSERT_GT(row, 0);
  EXPECT_EQ(r.Row(row).substr(37, 7), "927/127") << "a filled box of colour 1, 27 by 27";
  r.Sent();
  r.hp.Clock().Advance(10);
  r.Press("X", {"O"});
  const std::string sent = r.Sent();
  EXPECT_NE(sent.find(":;STORM    *" + e.UtcStamp + "3924.00N\\09406.00Wl927/127 Storm cell"), std::string::npos)
      << sent;
  qxto::ChooseMap(*r.prog);
  float x = 0, y = 0;
  qxto::Xval(*r.prog, 94.1f, x);
  qxto::Yval(*r.prog, 39.4f, y);
  int blue = 0;
  for (int dy = -40; dy <= 40; ++dy)
    for (int dx = -40; dx <= 40; ++dx) blue += r.screen().Point(static_cast<int>(x) + dx, static_cast<int>(y) + dy) == 1;
  EXPECT_GT(blue, 100) << "the filled area on the map";

  // Edited into a circle of colour 5, then killed for everyone.
  e.CurrentStation = row;
  r.map().proj.CursorPosText = r.Row(row).substr(18, 18);
  r.map().proj.CursorLat = 39.4f;
  r.map().proj.CursorLon = 94.1f;
  r.pf().input.PushText("\rCN\r\r\rY");
  qxto::StoreEditedRecord(*r.prog);
  EXPECT_EQ(r.Row(row).substr(37, 7), "027/527");
  r.hp.Clock().Advance(10);
  r.Press("X", {"O"});
  EXPECT_NE(r.Sent().find("Wl027/527 Storm cell"), std::string::npos);
  e.HookedStation = row;
  r.Press("D", {"Y"});
  r.Press("C");
  r.hp.Clock().Advance(10);
  r.Press("X", {"O"});
  EXPECT_NE(r.Sent().find(":;STORM    _"), std::string::npos);
}

}  // namespace
}  // namespace consoletest
