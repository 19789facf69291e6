// XMT-Query builds the query the status box sends once; FILE-Print picks
// the kinds of traffic echoed to the printer.
#include <gtest/gtest.h>

#include "console/querymenu.h"
#include "engine/statusline.h"
#include "tests/console_setup/setup_rig.h"

namespace consoletest {
namespace {

// Queues all the answers before the menu runs, so each call must give every answer the menu will
// ask for, in order. A text longer than one character goes in through PushText, a single character
// such as "R" or a bare Enter through PushKey.
void Query(Rig& r, std::initializer_list<std::string> answers) {
  for (const auto& a : answers) {
    if (a.size() > 1) r.pf().input.PushText(a);
    else r.pf().input.PushKey(a);
  }
  qxto::QueryMenu(*r.prog);
}

TEST(QueryMenu, ARadiusQueryAroundTheCursorGoesOutOnce) {
  Rig r;
  auto& e = r.eng();
  r.map().proj.CursorLat = 38.98f;
  r.map().proj.CursorLon = 76.48f;
  // The queries are counted in a row of HeardHistory past the station capacity, column 0 being the
  // current hour.
  const auto row = static_cast<size_t>(r.prog->edition.StationCapacity) + 2;
  const int before = e.HeardHistory[row][0];
  Query(r, {"R", "\r"});
  EXPECT_EQ(e.OneShotText, "?QXTO? 38.98,-76.48 , 64");
  // The count starts from a floor of 32: an empty count becomes 33, while one of 40 would become
  // 41.
  EXPECT_EQ(e.HeardHistory[row][0], std::max(before, 32) + 1) << "this hour's queries counted";
  // Empties what has gone out so far, so the next check sees only what StatusBox sends.
  r.Sent();
  qxto::StatusBox(*r.prog);
  EXPECT_NE(r.Sent().find(":?QXTO? 38.98,-76.48 , 64"), std::string::npos) << "on the air";
  qxto::StatusBox(*r.prog);
  EXPECT_EQ(r.Sent(), "") << "once";
  // On HF the default radius is 4096 miles; east of Greenwich the
  // longitude goes out positive.
  e.HfBand = -1;
  // West is positive inside the program and negative in the query, so 76.48 went out as -76.48 and
  // -2.5 here goes out as 2.5.
  r.map().proj.CursorLon = -2.5f;
  Query(r, {"R", "\r"});
  EXPECT_EQ(e.OneShotText, "?QXTO? 38.98, 2.5  , 4096");
}

TEST(QueryMenu, DirectedQueries) {
  struct Row {
    std::initializer_list<std::string> answers;
    const char* text;
  } rows[] = {
      {{"P", "k0abc\r"}, ":K0ABC    :?QXTOP }"},
      {{"A", "k0abc\r"}, ":K0ABC    :?QXTO? }"},
      {{"S", "k0abc\r"}, ":K0ABC    :?QXTOS }"},
      {{"M", "k0abc\r"}, ":K0ABC    :?QXTOM }"},
      {{"O", "k0abc\r"}, ":K0ABC    :?QXTOO }"},
      {{"D", "k0abc\r"}, ":K0ABC    :?QXTOD }"},
      {{"T", "k0abc\r"}, ":K0ABC    :?QXTOT }"},
      {{"Z", "k0abc\r"}, ":K0ABC    :?QXTO? }"},
      {{"H", "k0abc\r", "w0xyz\r"}, ":K0ABC    :?QXTOH W0XYZ     }"},
  };
  // Each row gets a fresh Rig, so the text, the pending mark and the last target can come only
  // from its own query.
  for (const Row& row : rows) {
    Rig r;
    r.eng().msg.ReplyAckText = "AB";
    Query(r, row.answers);
    // Calls are raised to capitals and filled to nine columns, the second one of H as well;
    // ReplyAckText follows the closing brace directly. Z, which has no query text of its own,
    // gives the same text as A.
    EXPECT_EQ(r.eng().OneShotText, row.text + std::string("AB"));
    EXPECT_EQ(r.eng().OneShotPending, 1);
    EXPECT_EQ(r.con().LastQueryTarget, "K0ABC");
    EXPECT_FALSE(r.pf().input.KeyWaiting());
  }
}

TEST(QueryMenu, TheLastTargetIsOfferedAndAGatewayPathAsksForOne) {
  Rig r;
  auto& e = r.eng();
  Query(r, {"P", "k0abc\r"});
  // StatusBox is not run here to send the first query, so its pending mark is cleared by hand.
  e.OneShotPending = 0;
  Query(r, {"S", "\r"});
  EXPECT_EQ(e.OneShotText.substr(0, 11), ":K0ABC    :");
  // Through a gateway the radius query is a query to one station.
  e.TncDigiPath = " VIA GATE,WIDE2-2";
  Query(r, {"R", "w0gate\r"});
  EXPECT_EQ(e.OneShotText, ":W0GATE   :?QXTO? }");
  // No station named: nothing goes out.
  Rig none;
  none.eng().OneShotPending = 0;
  Query(none, {"P", "\r"});
  EXPECT_EQ(none.eng().OneShotPending, 0);
  EXPECT_EQ(none.eng().OneShotText, "?QXTO?") << "nothing new";
}

// Each category is one bit: B 1, M 2, O 4, S 8, T 16, W 32, P 64. A gives 23, which is 1 + 2 + 4 +
// 16, and N gives 0. Enter and a letter not offered leave the mask alone.
TEST(PrintMenu, CategoriesToggleTheirBits) {
  struct Row {
    float before;
    const char* key;
    float after;
  } rows[] = {{0, "W", 32}, {32, "W", 0}, {23, "B", 22}, {0, "B", 1}, {0, "M", 2}, {0, "O", 4}, {0, "S", 8},
              {0, "T", 16},  {0, "P", 64}, {5, "A", 23},  {127, "N", 0}, {9, "\r", 9}, {9, "X", 9}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    Rig r;
    r.eng().PrintMask = row.before;
    r.pf().input.PushKey(row.key);
    qxto::PrintMenu(*r.prog);
    EXPECT_EQ(r.eng().PrintMask, row.after);
  }
  // The mode field shows what is printed.
  Rig r;
  r.pf().input.PushKey("A");
  qxto::PrintMenu(*r.prog);
  // The four names stand for the four bits of 23.
  EXPECT_EQ(r.Text(2, 54, 23), "PRINT Blns,Msgs,Obj,Trf");
}

}  // namespace
}  // namespace consoletest
