/*
 * Checks the decoding of position reports that keep the latitude and message number in the
 * destination call and pack longitude, speed, course and symbol into the information field.
 * DecodeWith sends one built line through DecodeZor, which rewrites the part after the colon as
 * fixed-column station text and fills the telemetry and status strings. The emergency flag and the
 * telemetry log stay in the program, so table rows get a new Rig and only the test of repeated
 * readings shares one.
 */
#include "engine/zore.h"

#include <gtest/gtest.h>

#include "rig.h"

namespace {

using decoders_test::Rig;

// Longitude 185 degrees (105 with the offset), 12 minutes, 34 hundredths;
// SP 07, DC 45, SE 12; symbol ">".
const std::string kLonSpeedCourse = "q(>#I(>";

struct Decoded {
  std::string station;  // the StationLine the line becomes
  std::string telemetry, status;
};

Decoded DecodeWith(Rig& rig, const std::string& dest, const std::string& info, const std::string& kind) {
  std::string line = "N0CALL>" + dest + ",WIDE1-1:" + info;
  // The destination starts at column 8, right after "N0CALL>", and is taken as exactly six
  // characters; with six, the colon is at column 22.
  const int he = basic::Instr(7, line, ":");
  Decoded d;
  qxto::DecodeZor(*rig, basic::Mid(line, 8, 6), line, he, d.telemetry, d.status, kind);
  d.station = basic::Fixed("N0CALL", 9) + " " + basic::Mid(line, he + 1);
  return d;
}

TEST(ZorE, DecodesDestinationAndInformationField) {
  Rig rig;
  // Taken from a different rig than the rows use; the stamps agree because every rig runs on the
  // virtual clock.
  const std::string stamp = rig.prog->eng.UtcStamp;
  struct Row {
    const char* dest;
    std::string info;
    const char* kind;
    const char* type;
    const char* lat;
    const char* table;
    const char* lon;
    // For 112/074, speed is 7 x 10 + 45 / 10 = 74 with the fraction dropped, and course is the
    // remainder 5 x 100 + 12 = 512, less 400.
    const char* rest;  // symbol, course/speed and message part
    const char* status;
    bool emergency;
  };
  // P to Y stand for the digits 0 to 9 and Z for a blank, so PZQRST reads "0 1234". In the last
  // row "{" is 123 - 28 + 100 = 195, which wraps to 5 degrees, and "]" is 65, which wraps to 5
  // minutes. Rows that begin with \x1c or \x1d carry no table character: the text follows the
  // symbol directly and the table comes out as "/".
  const Row rows[] = {
      {"PZQRST", "`" + kLonSpeedCourse + "/Hello", "Zor-E", "/", "0 12.34N", "/", "10512.34W",
       ">112/074/Zor-E/M0/Off duty..", ">Zor-E: Hello", false},
      {"123456", "`" + kLonSpeedCourse + "\\", "Zor-E", "/", "1234.56S", "\\", "08512.34E",
       ">112/074/Zor-E/M7/EMERGENCY!", "", true},
      {"ABCRST", "'" + kLonSpeedCourse + "/x", "Old-E", "/", "0122.34N", "/", "10512.34W",
       ">112/074/Old-E/C0/Custom   0", ">Zor-E: x", false},
      {"L1QRST", "\x1d" + kLonSpeedCourse + "free", "Zor-b", "/", " 112.34N", "/", "10512.34W",
       ">112/074/Zor-b/C6/Custom   6", ">Zor-E: free", false},
      {"KPZ1PZ", "\x1c" + kLonSpeedCourse + "t", "Old-b", "/", " 0 1.0 S", "/", "10512.34W",
       ">112/074/Old-b/M4/Committed.", ">Zor-E: t", false},
      {"S3PUPY", "`{]>#I(>/", "Zor-E", "/", "3305.09N", "/", "00505.34W",
       ">112/074/Zor-E/M2/In Service", "", false},
  };
  for (const auto& r : rows) {
    Rig rg;
    const Decoded d = DecodeWith(rg, r.dest, r.info, r.kind);
    EXPECT_EQ(basic::Mid(d.station, 11, 1), r.type) << r.dest;
    EXPECT_EQ(basic::Mid(d.station, 12, 7), stamp) << r.dest;
    EXPECT_EQ(basic::Mid(d.station, 19, 8), r.lat) << r.dest;
    EXPECT_EQ(basic::Mid(d.station, 27, 1), r.table) << r.dest;
    EXPECT_EQ(basic::Mid(d.station, 28, 9), r.lon) << r.dest;
    EXPECT_EQ(basic::RTrim(basic::Mid(d.station, 37)), r.rest) << r.dest;
    EXPECT_EQ(basic::Right(d.station, 16), std::string(16, ' ')) << r.dest;
    EXPECT_EQ(d.status, r.status) << r.dest;
    EXPECT_EQ(d.telemetry, "") << r.dest;
    EXPECT_EQ(qxto::TakeZorEmergency(*rg), r.emergency) << r.dest;
    EXPECT_FALSE(qxto::TakeZorEmergency(*rg)) << r.dest;  // read once
    EXPECT_EQ(rg.prog->eng.LastDecision, r.kind);
  }
}

TEST(ZorE, KenwoodKindsAndAltitude) {
  if (!decoders_test::FormatterReady()) GTEST_SKIP() << "number formatter not built yet";
  struct Row {
    std::string info;
    const char* kind;
    const char* type;
    const char* tail;  // from the message part on
    const char* status;
  };
  // Each altitude character is a base 91 digit, its code less 33: "3x with its leading quote is 1
  // x 8281 + 18 x 91 + 87 = 10006. The altitude must start at the second character of the text,
  // after ">", "]" or the added blank; in the last row it starts at the third and stays text.
  const Row rows[] = {
      // 2 x 8281 - 10000 = 6562 metres, 21529 feet; the 4 altitude characters leave the text.
      {"`" + kLonSpeedCourse + "/>#!!}Hi", "TH-D7", "@", "/TH-D7/M0/Off duty../A=021529", ">TH-D7:>Hi"},
      // 10006: 6 metres, 20 feet.
      {"`" + kLonSpeedCourse + "/>\"3x}Hi", "TH-D7", "@", "/TH-D7/M0/Off duty../A=000020", ">TH-D7:>Hi"},
      // 9900: 100 metres below sea level.
      {"`" + kLonSpeedCourse + "/]\"2i}x", "D-700", "@", "/D-700/M0/Off duty../A=-00328", ">D-700:]x"},
      // Above 32700 feet: capped, and written as the formatter's 032000.
      {"`" + kLonSpeedCourse + "/]{{{}", "D-700", "@", "/D-700/M0/Off duty../A=032000", ""},
      // Zor-E text: a blank goes in front, so "xxx}" at its start is the altitude.
      {"`" + kLonSpeedCourse + "/\"3r}Up", "Zor-E", "/", "/Zor-E/M0/Off duty../A=000000", ">Zor-E: Up"},
      {"`" + kLonSpeedCourse + "/x#!!}x", "Zor-E", "/", "/Zor-E/M0/Off duty..", ">Zor-E: x#!!}x"},
  };
  for (const auto& r : rows) {
    Rig rig;
    const Decoded d = DecodeWith(rig, "PZQRST", r.info, r.kind);
    EXPECT_EQ(basic::Mid(d.station, 11, 1), r.type) << r.kind;
    EXPECT_EQ(basic::RTrim(basic::Mid(d.station, 45)), r.tail) << r.kind;
    EXPECT_EQ(d.status, r.status) << r.kind;
  }
}

TEST(ZorE, TelemetryForms) {
  if (!decoders_test::FormatterReady()) GTEST_SKIP() << "number formatter not built yet";
  struct Row { std::string info; const char* kind; const char* telemetry; const char* status; };
  // After "'" come five hex pairs, 0A being 10; after "`" come two, which fill the first and third
  // values; after \x1d come five plain bytes. The lower-case "0a" gives 000, not 10.
  const Row rows[] = {
      {"`" + kLonSpeedCourse + "/'0A1B2C3D4EText", "Zor-E", "T#ZOR,010,027,044,061,078", ">Zor-E: Text"},
      {"`" + kLonSpeedCourse + "/`0a1BText", "Zor-E", "T#ZOR,000,---,027,---,---", ">Zor-E: Text"},
      {"\x1d" + kLonSpeedCourse + "\x1d\x01\x02\x03\x04\xffTx", "Zor-b", "T#ZOR,001,002,003,004,255",
       ">Zor-E: Tx"},
      {"`" + kLonSpeedCourse + "/'0A1B", "Zor-E", "", ""},  // the line ends inside the block
  };
  for (const auto& r : rows) {
    Rig rig;
    const Decoded d = DecodeWith(rig, "PZQRST", r.info, r.kind);
    EXPECT_EQ(d.telemetry, r.telemetry) << r.telemetry;
    EXPECT_EQ(d.status, r.status) << r.telemetry;
  }
}

TEST(ZorE, TelemetryIsLoggedOncePerNewReading) {
  // The trial line goes to a separate program, so the log counted below still starts empty.
  Rig probe;
  const basic::Single before = probe.prog->eng.LogCount;
  qxto::LogMessageLine(*probe, "probe");
  if (probe.prog->eng.LogCount == before || !decoders_test::FormatterReady())
    GTEST_SKIP() << "log or number formatter not built yet";
  Rig rig;
  auto& e = rig.prog->eng;
  const std::string first = "`" + kLonSpeedCourse + "/'0A1B2C3D4E";
  DecodeWith(rig, "PZQRST", first, "Zor-E");
  ASSERT_EQ(e.LogCount, 1);
  EXPECT_EQ(basic::Left(e.LogBuffer[1], 10), "N0CALL    ");
  EXPECT_EQ(basic::RTrim(basic::Mid(e.LogBuffer[1], 18)), "T#ZOR,010,027,044,061,078");
  DecodeWith(rig, "PZQRST", first, "Zor-E");  // the same reading again
  EXPECT_EQ(e.LogCount, 1);
  // 4F turns the last value from 78 into 79; one changed value is enough for a new log line.
  DecodeWith(rig, "PZQRST", "`" + kLonSpeedCourse + "/'0A1B2C3D4F", "Zor-E");
  EXPECT_EQ(e.LogCount, 2);
}

TEST(ZorE, KindOfTheInformationField) {
  struct Row { std::string info; const char* kind; };
  const Row rows[] = {
      {"\x1d" + kLonSpeedCourse + "x", "Zor-b"}, {"`" + kLonSpeedCourse + "/x", "Zor-E"},
      {"\x1c" + kLonSpeedCourse + "x", "Old-b"}, {"'" + kLonSpeedCourse + "/x", "Old-E"},
      {"`" + kLonSpeedCourse + "/>x", "TH-D7"},  {"'" + kLonSpeedCourse + "/]x", "D-700"},
      {"`q(>#I(", ""},                           // 7 characters: too short
      {">Status text>here", ""},                 // a ">" alone is no Zor-E report
      {"@092345z/]L!!<<!!>", ""},
  };
  // 14 is the column of the colon. The kind depends on the first character as well as a ">" or "]"
  // in tenth place: the last row has "]" there but begins with "@".
  for (const auto& r : rows) EXPECT_EQ(qxto::ZorKind("N0CALL>PZQRST:" + r.info, 14), r.kind) << r.info;
}

// Two digits are kept, with a leading zero where needed: 5 becomes "05" and 123 loses its hundred.
TEST(ZorE, TwoDigitFields) {
  EXPECT_EQ(qxto::ZorTwoDigits("\x21", 1), "05");   // 33 - 28
  EXPECT_EQ(qxto::ZorTwoDigits("\x97", 1), "23");   // 151 - 28 = 123
  EXPECT_EQ(qxto::ZorTwoDigits("\x10", 1), "12");   // |16 - 28|
  EXPECT_EQ(qxto::ZorTwoDigits("", 1), "28");       // missing: code 0
}

}  // namespace
