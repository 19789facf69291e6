// The digipeater and path analyses: the path statistics, the digipeater-
// path page, the trace of a station's path and the digipeater ranges.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/program.h"
#include "mapdisplay/projection.h"
#include "maxedition/paths.h"
#include "platform/presenter.h"
#include "rig.h"

namespace {

using maxtest::Rig;

std::vector<std::string> Paths(std::initializer_list<const char*> headers) {
  std::vector<std::string> p = {std::string(60, ' ')};
  for (const char* h : headers) p.push_back(basic::Fixed(std::string("* K0ABC") + std::string(14, ' ') + h, 60));
  return p;
}

TEST(PathStats, EachKindOfPathIsCounted) {
  const qxto::PathStats st = qxto::CountPaths(
      Paths({">QXT860,WIDE2-2,WIDE3-3:",  // both WIDE2 and WIDE3
             ">QXT860,KF0RLM-1*,WIDE2-1:", ">QXT860,WIDE1-1,WIDE7-7:", ">QXT860,RELAY*,TCPIP:",
             ">QXT860,RELAY,GATE:", ">QXT860,GATE*:", ">QXT860,TRACE:", ">QXT860,KF0RLM-1*:", ">QXT860:",
             ">QXT860,WIDE:"}),
      10);
  const int wide[8] = {0, 1, 2, 1, 0, 0, 0, 1};
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(st.wide[n], wide[n]) << n;
  EXPECT_EQ(st.tcpip, 1);
  EXPECT_EQ(st.relay, 1);
  EXPECT_EQ(st.gate, 1);
  EXPECT_EQ(st.trace, 1);
  EXPECT_EQ(st.rest, 3);
  // Only rows up to StationCount.
  EXPECT_EQ(qxto::CountPaths(Paths({">QXT860:", ">QXT860,WIDE2-1:"}), 1).wide[2], 0);
}

TEST(PathStats, LinesWithTheirShareOfTheTable) {
  const struct {
    const char* label;
    int count;
    basic::Single stations;
    const char* text;
  } rows[] = {
      {"WIDE2", 12, 35, "WIDE2 =  12  34%"},
      {"RELAY", 1, 3, "RELAY =   1  33%"},
      {"WIDE3", 7, 7, "WIDE3 =   7  %100%"},  // a share of 100 overflows its field
      {"WIDE1", 0, 0, "WIDE1 =   0   0%"},    // an empty table shows 0 %
      {"IGATE", 0, 270, "IGATE =   0   0%"},
  };
  for (const auto& r : rows) EXPECT_EQ(qxto::PathStatText(r.label, r.count, r.stations), r.text);
}

// A table of three stations with their headers and aliases.
struct PathRig : Rig {
  PathRig() {
    Add("KF0RLM-1", 38.82, 94.43, "/#", ">BEACON:");
    Add("K0QZT", 38.84, 94.75, "/_", ">QXT860,KF0RLM-1*,WIDE2-1:");
    Add("W0QJZ", 39.09, 94.63, "/-", ">QXT860,WIDE1-1,KC0TYQ-3*,WIDE2-1:");
    Add("KB0XNZ", 39.1, 94.4, "/-", ">QXT860,TCPIP*:");
    basic::MidAssign(e().HeardPath[2], 13, "WX-SPOT1 ");
    e().HeardPath[4][0] = 'g';
  }
};

TEST(DigiPathPage, TheWidePageWithAliasesAndStatistics) {
  PathRig rig;
  rig.e().DigiPathLimit = 39;
  rig.prog.max.ShowDigiPathsMax(rig.prog, "");
  EXPECT_EQ(rig.e().PageCode, "POD");
  EXPECT_EQ(rig.Text(4, 1, 76), "* CALLSIGN  ALIASES  >TO..,DIGI-1,DIGI-2,DIGI-3*....:       |<truncated here");
  EXPECT_EQ(rig.Text(5, 61, 1), "|");
  // The own station's row has no header: an empty line. Then each row: tag,
  // call, and the path from column 12 on.
  auto shown = [](const std::string& call, const std::string& alias, const std::string& header) {
    return "* " + basic::Fixed(call, 9) + "  " + basic::Fixed(alias, 9) + header;
  };
  EXPECT_EQ(basic::RTrim(rig.Text(7, 1, 80)), shown("KF0RLM-1", "", ">BEACON:"));
  EXPECT_EQ(basic::RTrim(rig.Text(8, 1, 60)), shown("K0QZT", "WX-SPOT1", ">QXT860,KF0RLM-1*,WIDE2-1:"));
  EXPECT_EQ(rig.Text(10, 1, 8), "g KB0XNZ");
  // The limit ruler at column 30 + 39, green.
  EXPECT_EQ(rig.Text(6, 69, 9), " <CFL 39 ");
  EXPECT_GT(rig.Count(551, 80, 552, 300, 10), 100);
  // The statistics at column 62.
  EXPECT_EQ(rig.Text(9, 62, 16), "WIDE1 =   1  25%");
  EXPECT_EQ(rig.Text(10, 62, 16), "WIDE2 =   2  50%");
  EXPECT_EQ(rig.Text(15, 62, 16), "WIDE7 =   0   0%");
  EXPECT_EQ(rig.Text(17, 62, 16), "RELAY =   0   0%");
  EXPECT_EQ(rig.Text(18, 62, 16), "WIDE  =   1  25%");
  EXPECT_EQ(rig.Text(19, 62, 16), "TRACE =   0   0%");
  EXPECT_EQ(rig.Text(21, 62, 16), "IGATE =   1  25%");
  EXPECT_EQ(rig.Text(22, 62, 16), "GATE  =   0   0%");
  pc::SavePng(rig.s(), maxtest::PicturePath("digipaths"));
}

TEST(DigiPathPage, SearchesAndTheLimitRuler) {
  const struct {
    const char* search;
    std::vector<std::string> calls;  // the rows listed, from row 6
  } rows[] = {
      {"WIDE2", {"K0QZT", "W0QJZ"}},
      {"KC0TYQ", {"W0QJZ"}},
      {"H", {"KB0XNZ"}},  // heard on HF, through a gateway or on port 1
      {"G", {"KB0XNZ"}},
      {"*", {"KF0RLM-1", "K0QZT", "W0QJZ"}},
  };
  for (const auto& r : rows) {
    PathRig rig;
    rig.e().DigiPathLimit = 62;  // red, beyond the row: no cursor move
    rig.prog.max.ShowDigiPathsMax(rig.prog, r.search);
    for (size_t i = 0; i < r.calls.size(); ++i)
      EXPECT_EQ(basic::Trim(rig.Text(6 + static_cast<int>(i), 3, 9)), r.calls[i]) << r.search;
    EXPECT_EQ(rig.Text(6 + static_cast<int>(r.calls.size()), 1, 4), " 62 ") << r.search;
  }
  const struct {
    basic::Single limit;
    int column;
    const char* text;
    int colour;
  } limits[] = {
      {20, 50, " <= CNTRL-FLTR-LMIT 20 ", 12},
      {28.5f, 58, " <= CNTRL-FLTR-LMIT 28 ", 10},
      {42, 72, " <CFL 42 ", 12},
      {50, 80, " ", 12},  // column 80: only the number, which wraps
  };
  for (const auto& l : limits) {
    PathRig rig;
    rig.e().DigiPathLimit = l.limit;
    rig.prog.max.ShowDigiPathsMax(rig.prog, "");
    const std::string text = l.text;
    EXPECT_EQ(rig.Text(6, l.column, static_cast<int>(text.size())), text) << l.limit;
    EXPECT_GT(rig.Count(8 * l.column - 1, 80, 8 * l.column, 300, l.colour), 100) << l.limit;
  }
}

// The screen point of a row's position.
std::pair<int, int> At(Rig& rig, double lat, double lon) {
  basic::Single x = 0, y = 0;
  qxto::Xval(rig.prog, static_cast<basic::Single>(lon), x);
  qxto::Yval(rig.prog, static_cast<basic::Single>(lat), y);
  return {basic::Cint(x), basic::Cint(y)};
}

// White pixels around the middle of the line between two positions.
int LinkInk(Rig& rig, double lat1, double lon1, double lat2, double lon2) {
  auto [x1, y1] = At(rig, lat1, lon1);
  auto [x2, y2] = At(rig, lat2, lon2);
  const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  return rig.Count(mx - 2, my - 2, mx + 2, my + 2, 15);
}

TEST(TracePath, HopByHopToTheOwnStation) {
  Rig rig;
  rig.Add("KC0TYQ-3", 39.3, 94.2, "/#", ">BEACON:");
  const int h = rig.Add("W0QJZ", 39.3, 94.8, "/-", ">QXT860,WIDE1-1,KC0TYQ-3*,WIDE2-1:");
  rig.e().HookedStation = h;
  rig.prog.max.TracePath(rig.prog);
  EXPECT_GT(LinkInk(rig, 39.3, 94.8, 39.3, 94.2), 0);  // the station to its digipeater
  EXPECT_GT(LinkInk(rig, 39.3, 94.2, 39, 94.5), 0);    // the digipeater to the own station
  EXPECT_EQ(LinkInk(rig, 39.3, 94.8, 39, 94.5), 0);
  EXPECT_EQ(rig.prog.map.plot.PlotMode, 0);
  EXPECT_EQ(rig.e().HookedStation, h);
  pc::SavePng(rig.s(), maxtest::PicturePath("trace"));
}

TEST(TracePath, DirectOrThroughAnUnknownRelay) {
  {
    Rig rig;  // heard directly: the station and the own one, no line
    const int h = rig.Add("W0QJZ", 39.3, 94.8, "/-", ">QXT860:");
    rig.e().HookedStation = h;
    rig.prog.max.TracePath(rig.prog);
    EXPECT_EQ(LinkInk(rig, 39.3, 94.8, 39, 94.5), 0);
  }
  for (bool relayKnown : {false, true}) {
    Rig rig;
    if (relayKnown) rig.Add("RELAY", 39.3, 94.2, "/#", ">BEACON:");
    const int h = rig.Add("W0QJZ", 39.3, 94.8, "/-", ">QXT860,RELAY*,WIDE2-1:");
    rig.e().HookedStation = h;
    rig.prog.max.TracePath(rig.prog);
    EXPECT_EQ(LinkInk(rig, 39.3, 94.8, 39.3, 94.2) > 0, relayKnown);
    EXPECT_EQ(LinkInk(rig, 39.3, 94.8, 39, 94.5) > 0, !relayKnown);
  }
  Rig none;  // nothing hooked: nothing drawn
  none.e().HookedStation = -1;
  none.prog.max.TracePath(none.prog);
  EXPECT_EQ(none.Count(0, 0, 639, 349, 15), 0);
}

TEST(TracePath, EndsOnAPathCutBehindAComma) {
  Rig rig;
  rig.Add("KC0TYQ-3", 39.3, 94.2, "/#", ">BEACON:");
  // 39 characters: the kept header ends on the comma in its last column.
  const int h = rig.Add("W0QJZ", 39.3, 94.8, "/-", ">QXT860,WIDE1-1,KC0TYQ-3*,WIDE2-1,AB1C,");
  rig.e().HookedStation = h;
  rig.prog.max.TracePath(rig.prog);
  EXPECT_GT(LinkInk(rig, 39.3, 94.8, 39.3, 94.2), 0);
  EXPECT_EQ(rig.prog.map.plot.PlotMode, 0);
}

TEST(DigiRanges, EachDigipeaterToTheStationsItRelayedFirst) {
  Rig rig;
  rig.Add("KF0RLM-1", 39.3, 94.2, "/#", ">BEACON:");
  rig.Add("K0QZT", 39.3, 94.8, "/_", ">QXT860,KF0RLM-1*,WIDE2-1:");
  rig.Add("W0QJZ", 38.7, 94.2, "/-", ">QXT874,KC0TYQ-3,KF0RLM-1*:");  // its second element
  rig.Add("AB0XY-9", 38.7, 94.8, "/>", ">S9PQ8P,KF0RLM-1*,WIDE2-1:");  // a 6-character destination
  qxto::DigiRanges(rig.prog);
  EXPECT_GT(LinkInk(rig, 39.3, 94.2, 39.3, 94.8), 0);
  EXPECT_EQ(LinkInk(rig, 39.3, 94.2, 38.7, 94.2), 0);
  EXPECT_GT(LinkInk(rig, 39.3, 94.2, 38.7, 94.8), 0);
  pc::SavePng(rig.s(), maxtest::PicturePath("digiranges"));
}

}  // namespace
