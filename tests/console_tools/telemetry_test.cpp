// The telemetry page: the newest T# reports under the channel definitions
// heard or sent, and its satellite form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/commafield.h"
#include "console/telemetry.h"
#include "engine/program.h"
#include "engine/receive.h"
#include "platform/presenter.h"
#include "tests/console_tools/rig.h"

namespace {

using toolstest::ToolsRig;

TEST(NextCommaField, FieldsInTurnTheLastOneAgain) {
  struct Row {
    std::string text;
    std::vector<std::string> fields;
  };
  const std::vector<Row> rows = {
      {"alpha,beta", {"alpha", "beta", "beta"}},
      {"a,,c", {"a", "", "c", "c"}},
      {"Volts,Amps{12}", {"Volts", "Amps", "Amps"}},  // the message number is no part of it
      {"x", {"x", "x"}},
      {"{1", {"", ""}},
      {"", {"", ""}},
  };
  for (const auto& row : rows) {
    int position = 1;
    for (const auto& want : row.fields) {
      EXPECT_EQ(qxto::NextCommaField(row.text, position), want) << row.text;
    }
  }
}

// Log lines as the receive path files a telemetry report.
void LogTelemetry(ToolsRig& r, const std::string& call, const std::string& stamp, const std::string& report) {
  auto& e = r.e();
  e.LogBuffer[static_cast<size_t>(++e.LogCount)] = basic::Fixed(basic::Fixed(call, 9) + " " + stamp + " " + report, 80);
}

TEST(TelemetryPage, RawValuesUnderTheDefaultNames) {
  ToolsRig r;
  LogTelemetry(r, "W0TLM-11", "010010", "T#005,100,200,050,000,255,10101010");
  LogTelemetry(r, "W0TLM-11", "010020", "T#12,100,200,050,000,255,10101010");  // no serial: not shown
  LogTelemetry(r, "W0ONE", "010025", ">a status text");
  qxto::TelemetryPage(*r.prog, qxto::kTelemetryOpen);
  EXPECT_EQ(r.e().PageCode, "TLM");
  EXPECT_EQ(r.Text(2, 3, 48), " QXTO TELEMETRY FOR the QXTO Zor-Encoder        ");
  EXPECT_EQ(r.Text(4, 1, 80), "CALL   SER TIME Battery DIGI>1 Temp  Rate  AD-4 Bit 1 Bit2 Bit Bit Bit X  Y  Z  ");
  EXPECT_EQ(r.Text(5, 17, 24), ".1volts SSID=0 Deg F Pot");
  EXPECT_EQ(r.Text(6, 1, 48), "------ --- ---- ------- ------ ----- ----- ---- ");
  // Bits in their sense show the (blank) default unit, the others "...".
  EXPECT_EQ(basic::RTrim(r.Text(7, 1, 80)),
            "TLM-11 005 0010  100     200    50    0     255       ...      ...     ...   ...");
  EXPECT_EQ(basic::Trim(r.Text(8, 1, 80)), "") << "the report without a serial number";
}

// Definitions sent as messages by any station, heard in the traffic or
// sent by the own station, apply to every station's reports.
TEST(TelemetryPage, DefinitionsFromTheTrafficAndTheOwnLines) {
  ToolsRig r;
  auto& traffic = r.prog->map.TrafficList;
  // Sender, ">" and addressee in columns 1-11, ":" in 12, the text from 13.
  traffic[1] = basic::Fixed("W0TLM>W0TLM:PARM.Volts,Amps,Temp,Hum,Wind,Door,Fan", 80);
  traffic[2] = basic::Fixed("W0TLM>W0TLM:UNIT.V,A,F,%,mph,open,on", 80);
  traffic[3] = basic::Fixed("W0TLM>W0TLM:EQNS.0,0.1,0,0,1,-10,0,1,0,0,1,0,0,0.01,0", 80);
  auto& e = r.e();
  e.OutgoingCount = 1;
  e.OutgoingQueue[1] = "To W0TLM-11 :BITS.10000000,Club Weather Node{15}";
  LogTelemetry(r, "W0TLM-11", "010010", "T#007,125,020,072,045,100,10000001");
  qxto::TelemetryPage(*r.prog, qxto::kTelemetryOpen);
  EXPECT_EQ(r.Text(2, 3, 38), " QXTO TELEMETRY FOR Club Weather Node ") << "the title of the BITS in force";
  EXPECT_EQ(r.Text(4, 17, 30), "Volts   Amps   Temp  Hum   Win");
  const std::string row = basic::RTrim(r.Text(7, 1, 80));
  EXPECT_EQ(row.substr(0, 15), "TLM-11 007 0010");
  EXPECT_NE(row.find(" 12.5 "), std::string::npos) << row << ": 0.1 x 125";
  EXPECT_NE(row.find(" 10 "), std::string::npos) << row << ": 20 - 10";
  EXPECT_NE(row.find(" 1 "), std::string::npos) << row << ": 0.01 x 100";
  EXPECT_NE(row.find("open"), std::string::npos) << row << ": bit 1 in its sense";
  EXPECT_EQ(row.substr(row.size() - 3), "...") << row << ": bit 8 is not";
  EXPECT_TRUE(pc::SavePng(r.s(), ToolsRig::Picture("telemetry_page.png")));
}

// ORBIX frames 10 and 11 of side A and one of side B make one line per
// side; other stations' reports are not on this form.
TEST(TelemetryPage, TheSatelliteFormAssemblesEachSide) {
  ToolsRig r;
  LogTelemetry(r, "W0TLM-11", "010001", "T#001,100,100,100,100,100,11111111");
  LogTelemetry(r, "OB2TLM", "010002", "T#041,200,201,202,203,204,01010101,0000,001100");
  LogTelemetry(r, "ORBIX2", "010003", "T#042,055,056,057,058,059,10101010,1111,001000");
  LogTelemetry(r, "OB2ISS", "010004", "T#043,077,078,079,080,081,00000000,0000,001100");
  qxto::TelemetryPage(*r.prog, qxto::kTelemetrySatellite);
  const auto& t = r.prog->con.TelemetryTemplate;
  EXPECT_EQ(t[0].substr(0, 58), "ORBIX-A*  010002 T#041,200,201,202,203,055,01010101,0000,0")
      << "channels 1-4 of frame 11, channel 5 the first value of frame 10";
  EXPECT_EQ(t[1].substr(0, 8), "ORBIX-B*");
  EXPECT_EQ(t[1].substr(23, 15), "077,078,079,080");
  EXPECT_EQ(r.prog->con.tlm.SatelliteSide, "A") << "the last frame seen";
  std::vector<std::string> shown;
  for (int row = 7; row <= 10; ++row) shown.push_back(r.Text(row, 1, 15));
  EXPECT_EQ(shown[0], "OB2ISS 043 0004");
  EXPECT_EQ(shown[1], "ORBIX2 042 0003");
  EXPECT_EQ(shown[2], "ORBIX2 041 0002");
  EXPECT_EQ(basic::Trim(shown[3]), "") << "W0TLM-11 is no satellite";
  qxto::TelemetryPage(*r.prog, qxto::kTelemetrySatellite);
  EXPECT_EQ(r.Text(4, 17, 5), "Batry") << "a satellite was seen: its own names";
  EXPECT_EQ(r.Text(2, 3, 32), " QXTO TELEMETRY FOR Orbix Side-A");
  EXPECT_TRUE(pc::SavePng(r.s(), ToolsRig::Picture("telemetry_satellite.png")));
}

// A report coming in while the page is shown writes the page again; the
// large edition has no telemetry page.
TEST(TelemetryPage, AReceivedReportRewritesTheOpenPage) {
  for (bool large : {false, true}) {
    ToolsRig r("2026-03-01 00:30:00", large);
    r.e().PageCode = "TLM";
    std::string line = "W0TLM-11>QXT874,WIDE2-1:T#009,111,222,033,044,055,11110000";
    qxto::DoRcvPkt(*r.prog, line);
    ASSERT_GE(r.e().LogCount, 1);
    EXPECT_EQ(r.e().LogBuffer[static_cast<size_t>(r.e().LogCount)].substr(17, 6), "T#009,");
    if (large) {
      EXPECT_EQ(basic::Trim(r.Text(7, 1, 15)), "") << "QXTOmax";
    } else {
      EXPECT_EQ(r.Text(7, 1, 15), "TLM-11 009 " + r.e().LocalStamp.substr(2, 4));
    }
  }
}

}  // namespace
