// The station update on the map page of a two-page screen: the map drawing
// goes to page 1, the positions line to page 0, and the pages in use end as
// the shown page says, whichever page was active before.
#include <gtest/gtest.h>

#include <string>

#include "mapdisplay/projection.h"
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

// The Ignore filter keeps out a record the map did not show: with no map
// range that is every record but an area's, whatever the one before it did.
TEST(UpdatePages, WithNoMapRangeTheIgnoreFilterKeepsRecordsOut) {
  Rx rx;
  auto& e = rx.eng();
  ASSERT_EQ(rx.prog->pf.screen.SetMode(9), 0);
  e.ScreenMode = 9;
  e.SecondPage = 1;
  e.PageCode = " MP";
  e.DisplaySuppressed = 0;
  e.IgnoreFilter = -1;
  e.MapCenterLat = 49;
  e.MapCenterLon = 72;
  e.StationCount = 1;
  e.StationLine[1] = Pad("K1ABC     !251200z4903.50N/07201.75W-");
  struct Step {
    float range;
    std::string record;
    bool stored;
  };
  const Step steps[] = {
      {64, "K1ABC     !251200z4903.50N/07201.75W-shown", true},
      {0, "K1ABC     !251200z4903.50N/07201.75W-no map", false},
      {0, "K1ABC     !251200z4903.50N\\07201.75Wlan area", true},
      {0, "K1ABC     !251200z4903.50N/07201.75W-again no map", false},
  };
  std::string last = steps[0].record;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.record);
    e.MapRange = st.range;
    qxto::SetCenterCos(*rx.prog);
    qxto::SetProjectionScale(*rx.prog);
    e.CurrentStation = 1;
    e.WorkLine = Pad(st.record);
    qxto::UpdateStation(*rx.prog);
    if (st.stored) last = st.record;
    EXPECT_EQ(basic::RTrim(e.StationLine[1]), last);
    EXPECT_EQ(basic::IsSet(e.rx.PlotShown), st.stored);
  }
}

}  // namespace
