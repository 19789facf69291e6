// The station update on the map page of a two-page screen: the map drawing
// goes to page 1, the positions line to page 0, and the pages in use end as
// the shown page says, whichever page was active before.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine_receive/rxfixture.h"

using rxtest::Pad;
using rxtest::Rx;

namespace {

// The first row of a page whose text holds `text`, 0 when none does.
int RowWith(pc::Screen& s, int page, const std::string& text) {
  for (int r = 1; r <= s.TextRows(); ++r)
    if (s.TextRowOf(page, r).find(text) != std::string::npos) return r;
  return 0;
}

TEST(UpdatePages, MapPageUpdateEndsOnTheShownPage) {
  struct Case {
    int active, visible;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    SCOPED_TRACE(testing::Message() << "active " << c.active << " visible " << c.visible);
    Rx rx;
    auto& e = rx.eng();
    auto& s = rx.prog->pf.screen;
    ASSERT_EQ(s.SetMode(9), 0);
    e.ScreenMode = 9;
    e.SecondPage = 1;
    e.PageCode = " MP";
    e.DisplaySuppressed = 0;
    e.VisiblePage = static_cast<basic::Single>(c.visible);
    ASSERT_EQ(s.SetPages(c.active, c.visible), 0);
    e.StationCount = 1;
    e.StationLine[1] = Pad("K1ABC     !251200z4903.50N/07201.75W-");
    e.CurrentStation = 1;
    e.WorkLine = Pad("K1ABC     !251200z4903.50N/07201.75W-moved on");
    qxto::UpdateStation(*rx.prog);
    EXPECT_EQ(s.ActivePage(), c.visible);
    EXPECT_EQ(s.VisiblePage(), c.visible);
    // The positions line is written on the text page only.
    EXPECT_GT(RowWith(s, 0, "K1ABC"), 0);
    EXPECT_EQ(RowWith(s, 1, "K1ABC"), 0);
  }
}

}  // namespace
