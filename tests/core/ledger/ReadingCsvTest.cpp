/*
 * Gives CSV text to ParseReadingCsv and compares the readings, or the errors by line, that come
 * back. Log lines have no unit column, so the second argument supplies a unit name or, when that
 * is empty, a machine name that is joined to the port, as in shop-pc/COM3. Exported text carries
 * its units itself and must survive the round trip. The file table mostly damages one good
 * two-line file and shows that a single bad line leaves no readings at all.
 */
#include "core/ledger/ReadingCsv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ledger/LedgerTime.h"
#include "tests/core/ledger/SampleReadings.h"
#include "tests/support/RowName.h"

namespace rivo::ledger {

// Failures name the line and what is wrong with it.
void PrintTo(const CsvLineError& error, std::ostream* out) { *out << error.line << ": " << error.message; }

namespace {

// The header `read --append` writes, and one of its lines.
constexpr const char* kHeader =
    "time,port,version,firmware,price_1,price_2,price_3,price_4,sales_1,sales_2,sales_3,sales_4,total_sales,"
    "total_refunds,change_match_count,inserted,tube_1,tube_2,tube_3,tube_4,tube_5,tube_6,tube_7,tube_8,reference_1,"
    "reference_2,reference_3,reference_4,reference_5,reference_6,reference_7,reference_8,maximum_1,maximum_2,"
    "maximum_3,maximum_4,maximum_5,maximum_6,maximum_7,maximum_8,option_1,option_2,option_3,config_flags\n";
// Has 44 fields: time, port and version text, then the 41 figures.
constexpr const char* kLine =
    "2024-05-01T09:30:00+09:00,COM3,RIVO Ver2.10,210,100,120,150,130,12,7,3,65535,5490,20,4,0,35,20,30,10,0,0,"
    "0,0,30,15,25,8,0,0,0,0,50,40,50,20,0,0,0,0,0,1,0,2\n";

[[nodiscard]] Reading LineAsReading(const std::string& unit) {
  Reading reading;
  reading.unit = unit;
  // 00:30 UTC on 2024-05-01, which is the line's 09:30 at +09:00.
  reading.time = 1'714'523'400'000;
  reading.utcOffsetSeconds = 9 * 3600;
  reading.port = "COM3";
  reading.versionText = "RIVO Ver2.10";
  // Slot order is not column order: firmware is the fourth column but the last slot, and the
  // line's refunds 20 and change matchings 4 change places here.
  reading.state.slot = {100, 120, 150, 130, 12, 7, 3, 65535,  // prices, sales counters
                        35, 20, 30, 10, 0, 0, 0, 0,          // tubes
                        30, 15, 25, 8, 0, 0, 0, 0,           // reference counts
                        50, 40, 50, 20, 0, 0, 0, 0,          // maximum counts
                        5490, 4, 20, 0,                      // total sales, change matchings, refunds, inserted
                        0, 1, 0, 2, 210};                    // options, configuration flags, firmware
  return reading;
}

// Changes the first occurrence only. `from` must occur in the text, or replace throws
// std::out_of_range.
[[nodiscard]] std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(ReadingCsv, ReadsWhatReadAppendWrites) {
  const auto parsed = ParseReadingCsv(std::string(kHeader) + kLine, {"", "shop-pc"});
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].message;
  ASSERT_EQ(parsed.readings.size(), 1U);
  EXPECT_EQ(parsed.readings[0], LineAsReading("shop-pc/COM3"));
  // --unit names them all.
  EXPECT_EQ(ParseReadingCsv(std::string(kHeader) + kLine, {"kiosk", "shop-pc"}).readings.at(0),
            LineAsReading("kiosk"));
}

TEST(ReadingCsv, ExportedReadingsComeBackTheSame) {
  // The commas, quotes and line feed in these fields force quoting, the 45 ms need a fraction in
  // the time, and the offset is negative with a half hour.
  auto odd = test::SampleReading("shop, \"east\"/COM3", 1'714'523'400'045, 3);
  odd.versionText = "RIVO \"β\",\nline two";
  odd.utcOffsetSeconds = -(3 * 3600 + 30 * 60);
  const std::vector<Reading> readings{test::SampleReading("shop-pc/COM3", 1'714'523'400'000, 1), odd};
  std::string text = LedgerCsvHeader();
  for (const auto& reading : readings) text += LedgerCsvLine(reading);
  // The machine name given here must not show up in the result, because the exported lines name
  // their units.
  const auto parsed = ParseReadingCsv(text, {"", "other-pc"});
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].message;
  EXPECT_EQ(parsed.readings, readings);
}

// "time, port, version, …, config_flags"
[[nodiscard]] std::string HeaderAsList() {
  std::string list;
  for (const char* c = kHeader; *c != '\n'; ++c) list += *c == ',' ? std::string(", ") : std::string(1, *c);
  return list;
}

struct FileRow {
  const char* name;
  std::string text;
  std::size_t readings;              // when the file is taken
  std::vector<CsvLineError> errors;  // when it is not
};

// The second line is an hour later, so the two readings differ in time.
const std::string kTwoLines = std::string(kHeader) + kLine + Replaced(kLine, "09:30:00", "10:30:00");

const FileRow kFileRows[] = {
    {"WindowsLineEnds", Replaced(Replaced(kTwoLines, "config_flags\n", "config_flags\r\n"), ",2\n", ",2\r\n"), 2, {}},
    {"ByteOrderMark", "\xEF\xBB\xBF" + kTwoLines, 2, {}},
    {"BlankLinesAndNoLastLineFeed", std::string(kHeader) + "\n" + kLine + "\n\n" + Replaced(kLine, ",2\n", ",2"), 2,
     {}},
    {"LogsOneAfterAnother", kTwoLines + kHeader + kLine, 3, {}},
    {"Empty", "", 0, {{1, "no header line"}}},
    {"NotTheLogHeader", "date,amount\n2024-05-01,100\n", 0,
     {{1, "unknown column \"date\""},
      {1, "unknown column \"amount\""},
      {1, "no column " + HeaderAsList()}}},
    {"ColumnTwice", Replaced(kTwoLines, "sales_2,", "sales_1,"), 0,
     {{1, "column \"sales_1\" twice"}, {1, "no column sales_2"}}},
    {"LineCutShort", std::string(kHeader) + kLine + "2024-05-01T10:30:00+09:00,COM3,RIVO Ver2.10,210,100\n", 0,
     {{3, "5 fields where the header has 44"}}},
    {"TimeWithoutOffset", Replaced(kTwoLines, "10:30:00+09:00", "10:30:00"), 0,
     {{3, "time \"2024-05-01T10:30:00\" is not a time such as 2024-05-01T09:30:00+09:00"}}},
    {"NotANumber", Replaced(kTwoLines, ",5490,", ",54x0,"), 0, {{2, "total_sales \"54x0\" is not a whole number"}}},
    {"NumberTooBig", Replaced(kTwoLines, ",5490,", ",2147483648,"), 0,
     {{2, "total_sales \"2147483648\" is not a whole number"}}},
    {"EmptyNumber", Replaced(kTwoLines, ",5490,", ",,"), 0, {{2, "total_sales \"\" is not a whole number"}}},
    {"EveryBadLineNamed",
     std::string(kHeader) + Replaced(kLine, ",12,", ",-,") + kLine + Replaced(kLine, "COM3,", "COM3,\"RIVO,") , 0,
     {{2, "sales_1 \"-\" is not a whole number"}, {4, "a quoted field is not closed"}}},
};

class FileRows : public testing::TestWithParam<FileRow> {};

TEST_P(FileRows, AreTakenWholeOrNotAtAll) {
  const auto& row = GetParam();
  const auto parsed = ParseReadingCsv(row.text, {"", "shop-pc"});
  // Both are checked for every row, so a file with errors must also give no readings.
  EXPECT_EQ(parsed.errors, row.errors);
  EXPECT_EQ(parsed.readings.size(), row.readings);
}

INSTANTIATE_TEST_SUITE_P(Files, FileRows, testing::ValuesIn(kFileRows), test::RowName());

}  // namespace
}  // namespace rivo::ledger
