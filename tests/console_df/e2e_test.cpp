// End to end: QXTOdos with the simulated TNC on COM1 and the simulated DF
// unit, in both its forms on COM2 and sharing the TNC port with DSR. The
// averaged bearings go out as DF reports; INPUT-DF and the PHG entry work;
// omni reports are drawn by strength and fade points with their
// bisectors (pictures in the build folder).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/dfplots.h"
#include "console/dfunit.h"
#include "df.h"
#include "engine/program.h"
#include "engine/receive.h"
#include "engine/stations.h"
#include "mapdisplay/maplist.h"
#include "mapdisplay/projection.h"
#include "platform/presenter.h"
#include "tests/support/device_run.h"

namespace {

using basic::Mid;
using basic::Single;

// The bearing of an own DF report, -1 when the packet is none.
int BearingOf(const std::string& packet, const std::string& comment) {
  if (packet.find(comment) == std::string::npos) return -1;
  const size_t at = packet.find("09436.00W\\");
  if (at == std::string::npos) return -1;
  return static_cast<int>(basic::Val(packet.substr(at + 18, 3)));
}

double AngleBetween(double a, double b) {
  const double d = std::fabs(std::fmod(a - b + 540, 360) - 180);
  return d;
}

struct Form {
  const char* name;
  simdf::Form form;
  bool anticlockwise;
  const char* dfUnit;
  const char* comment;
  double tolerance;  // degrees: the Q0ZJT unit reports in 22.5-degree steps
};

class DfUnits : public ::testing::TestWithParam<Form> {};

TEST_P(DfUnits, AveragedBearingsGoOutAsDfReports) {
  const Form& f = GetParam();
  simdf::Options o;
  o.form = f.form;
  o.anticlockwise = f.anticlockwise;
  simdf::Unit unit(o);
  // COM2 at 4800 baud, a refresh period of 5 s.
  testsupport::DeviceRun run(
      {{11, "0,\"COM2:\""}, {12, "0,0,4800"}, {14, std::string(f.dfUnit) + ",0"}, {17, "5,540"}}, unit);
  run.RunUntil(15 * 60);
  int reports = 0;
  for (const auto& p : run.tnc->sent) {
    const int b = BearingOf(p.line, f.comment);
    if (b < 0) continue;
    ++reports;
    SCOPED_TRACE(p.line);
    EXPECT_NE(p.line.find("\\000/000/"), std::string::npos);
    EXPECT_GE(b, 1);
    EXPECT_LE(b, 360);
    // Read up to a refresh period before it went out; the bearing turns 5
    // degrees a minute from 340 through north.
    EXPECT_LT(AngleBetween(b, simdf::ScriptedBearing(o, p.at)), f.tolerance);
  }
  EXPECT_GE(reports, 2) << f.name;
  EXPECT_GT(unit.reports, 100);
}

INSTANTIATE_TEST_SUITE_P(Forms, DfUnits,
                         ::testing::Values(Form{"doppler", simdf::Form::Doppler, false, "99", "/DSInc DF", 6},
                                           Form{"q0zjt", simdf::Form::Q0zjt, false, "-1", "/Q0ZJT DF", 18},
                                           Form{"q0zjt_other_way", simdf::Form::Q0zjt, true, "-1", "/Q0ZJT DF", 18}),
                         [](const auto& info) { return std::string(info.param.name); });

// A device that says nothing.
struct Quiet final : simdevice::Device {
  std::string Receive(std::string_view, double) override { return {}; }
  std::string Poll(double) override { return {}; }
};

TEST(DfUnitOnTheTncPort, ReadWhenItLowersDsr) {
  simdf::Options o;
  o.form = simdf::Form::Q0zjt;
  o.dsr = true;
  o.firstAt = 30;  // after the TNC's set-up
  o.keyEvery = 60;
  simdf::Unit unit(o);
  Quiet quiet;
  // DF SETUP DFSP: the unit shares the TNC port; none on the device port.
  testsupport::DeviceRun run({{14, "0,55"}, {17, "5,540"}}, quiet);
  run.tnc->ShareWith(&unit);
  run.tnc->HearAt(200, "W0ABC>QXT874,WIDE2-1:@251803z3900.00N/09430.00W-A station heard meanwhile");
  run.RunUntil(10 * 60);
  int reports = 0;
  for (const auto& p : run.tnc->sent) {
    const int b = BearingOf(p.line, "/Q0ZJT DF");
    if (b < 0) continue;
    ++reports;
    EXPECT_LT(AngleBetween(b, simdf::ScriptedBearing(o, p.at)), 18) << p.line;
  }
  EXPECT_GE(reports, 1);
  // The TNC's lines still come in between the unit's turns.
  run.prog->eng.CurrentStation = -1;
  qxto::FindStation(*run.prog, "W0ABC    ");
  EXPECT_GE(run.prog->eng.CurrentStation, 1);
}

TEST(DfOnTheMap, ManualReportsOmniPlotAndFadePoints) {
  Quiet quiet;
  testsupport::DeviceRun run({{11, "0,\"COM2:\""}, {12, "0,0,4800"}, {14, "99,0"}, {17, "5,540"}}, quiet);
  // Omni signal reports of five stations around the city.
  run.tnc->HearAt(20, "W0DFA>QXT874,WIDE2-1:@251800z3905.00N/09440.00W\\DFS0130/not heard");
  run.tnc->HearAt(21, "W0DFB>QXT874,WIDE2-1:@251800z3850.00N/09450.00W\\DFS3130/weak");
  run.tnc->HearAt(22, "W0DFC>QXT874,WIDE2-1:@251800z3845.00N/09425.00W\\DFS7130/strong");
  run.tnc->HearAt(23, "W0DFD>QXT874,WIDE2-1:@251800z3858.00N/09415.00W\\DFS9130/very strong");
  run.tnc->HearAt(24, "W0DFE>QXT874,WIDE2-1:@251800z3910.00N/09455.00W\\DFS0130/not heard");
  run.RunUntil(60);
  auto& e = run.e();

  // INPUT-DF: a bearing of 45 with quality 6 goes out at once.
  run.Keys("45\r6");
  {
    std::string own = e.StationLine[0];
    qxto::EnterDfReport(*run.prog, own);
    e.StationLine[0] = own;
  }
  run.RunUntil(70);
  EXPECT_FALSE(run.SentWith("09436.00W\\000/000/045/966/DFreport").empty());
  // PHG: 25 W, 40 ft, 3 dB, omni.
  run.Keys("25\r40\r3\r0\r");
  {
    std::string own = e.StationLine[0];
    qxto::EnterPhgDfs(*run.prog, -1, own);
    e.StationLine[0] = own;
  }
  EXPECT_EQ(Mid(e.StationLine[0], 38, 8), "PHG5230/");

  // The omni reports by strength, the strongest on top.
  run.prog->map.DfsPlotOn = -1;
  run.prog->map.DfsPlotKind = -1;
  qxto::ChooseMap(*run.prog);
  Single x = 0, y = 0;
  qxto::Xval(*run.prog, 94.25f, x);
  qxto::Yval(*run.prog, 38.97f, y);
  EXPECT_GT(run.Count(static_cast<int>(x) - 20, static_cast<int>(y) - 20, static_cast<int>(x) + 20,
                      static_cast<int>(y) + 20, 12),
            10);  // strength 9 fills light red (the station's painted DF triangle covers its middle)
  EXPECT_TRUE(pc::SavePng(run.hp.pf->screen, std::string(QXTO_BINARY_DIR) + "/console_df_omni.png"));

  // F5 three times along a road, then Fadeplot: three lines, three
  // bisectors.
  run.prog->map.DfsPlotOn = 0;
  qxto::ChooseMap(*run.prog);
  const float points[3][2] = {{38.80f, 94.75f}, {38.95f, 94.70f}, {39.05f, 94.50f}};
  for (const auto& pt : points) {
    std::string pos, line;
    qxto::PosText(pt[0], pt[1], "/", pos);
    run.Keys("N");
    qxto::AddFadePoint(*run.prog, pos, line);
    qxto::AddStation(*run.prog, basic::Left(line, 9));
    e.WorkLine = line;
    qxto::UpdateStation(*run.prog);
  }
  qxto::PlotFadeBisectors(*run.prog);
  qxto::FindStation(*run.prog, "(ALL)A3  ");
  EXPECT_GE(e.CurrentStation, 1);
  EXPECT_GT(run.Count(0, 30, 639, 300, 15), 300);
  EXPECT_TRUE(pc::SavePng(run.hp.pf->screen, std::string(QXTO_BINARY_DIR) + "/console_df_fadepoints.png"));
}

}  // namespace
