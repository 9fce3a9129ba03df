/*
 * Tests the three forms in which one reading of a unit is written: JSON, a CSV header with its
 * row, and a table for people. KnownReading() fills a reading with figures that can be worked out
 * from their slot, and the tests look for those figures under their names. The CSV tests take
 * lines apart with SplitCsvLine(), a small reader written here, so that the writer is not checked
 * against itself.
 */
#include "cli/ReadOutput.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

namespace rivo::cli {
namespace {

// A unit with a distinct number in every slot, so that a figure in the wrong
// place shows.
UnitReading KnownReading() {
  UnitReading reading;
  reading.timeStamp = "2024-05-01T09:05:07+09:00";
  reading.port = "COM3";
  reading.versionText = "RIVO ver2.00";
  DeviceState& s = reading.state;
  // Columns are stored from index 0 and shown from 1. Column 4 is index 3, so its price is 100 * 4
  // = 400 and its counter is 12345 + 3 = 12348.
  for (int c = 0; c < kColumnCount; ++c) {
    s.columnPrice()[c] = 100 * (c + 1);
    s.salesCounter()[c] = 12345 + c;
  }
  // The tens tell the three counts apart and the units tell the tube: tube 8 is index 7 and holds
  // 17, 27 and 37.
  for (int t = 0; t < kTubeCount; ++t) {
    s.tubeCount()[t] = 10 + t;
    s.referenceCount()[t] = 20 + t;
    s.maximumCount()[t] = 30 + t;
  }
  s.totalSales() = 98765;
  s.changeMatchCount() = 10007;
  s.totalRefunds() = 430;
  s.insertedAmount() = 160;
  s.salesOption()[0] = 10;
  s.salesOption()[1] = 1;
  s.salesOption()[2] = 0;
  s.configFlags() = 0;
  s.firmwareVersion() = 200;
  return reading;
}

// Takes one line without its line end and walks it once, with a flag for being inside quotes. A
// comma ends a field only outside quotes. The text "a,""b""",c gives two fields: a,"b" and c. An
// empty line gives one empty field.
std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Inside quotes a doubled quote is one quote of the text. This has to be tested before the
    // single quote below, which would otherwise close the field at the first of the pair.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      field += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // No comma follows the last field, so it is added here, even if it is empty.
  fields.push_back(field);
  return fields;
}

TEST(ReadOutput, JsonHasNamedFieldsNumbersAsNumbersAndCountersAsTheUnitHoldsThem) {
  const nlohmann::json json = nlohmann::json::parse(FormatJson(KnownReading()));
  EXPECT_EQ(json["time"], "2024-05-01T09:05:07+09:00");
  EXPECT_EQ(json["port"], "COM3");
  EXPECT_EQ(json["version"], "RIVO ver2.00");
  EXPECT_EQ(json["firmware"], 200);
  ASSERT_EQ(json["columns"].size(), 4u);
  // The entry at index 1 calls itself column 2, with the price 100 * 2 = 200.
  EXPECT_EQ(json["columns"][1]["column"], 2);
  EXPECT_EQ(json["columns"][1]["price"], 200);
  EXPECT_EQ(json["columns"][0]["salesCounter"], 12345);
  EXPECT_EQ(json["totalSales"], 98765);
  EXPECT_EQ(json["totalRefunds"], 430);
  EXPECT_EQ(json["changeMatchCount"], 10007);
  EXPECT_EQ(json["insertedAmount"], 160);
  ASSERT_EQ(json["tubes"].size(), 8u);
  // Indexes 3 and 4 lie on either side of the change from automatic to manual tubes, where the
  // coins start again at 10 after 500.
  EXPECT_EQ(json["tubes"][4]["tube"], 5);
  EXPECT_EQ(json["tubes"][4]["refill"], "manual");
  EXPECT_EQ(json["tubes"][4]["coin"], 10);
  EXPECT_EQ(json["tubes"][3]["refill"], "automatic");
  EXPECT_EQ(json["tubes"][3]["coin"], 500);
  EXPECT_EQ(json["tubes"][7]["count"], 17);
  EXPECT_EQ(json["tubes"][7]["reference"], 27);
  EXPECT_EQ(json["tubes"][7]["maximum"], 37);
  EXPECT_EQ(json["options"]["consecutiveSales"], 10);
  EXPECT_EQ(json["options"]["buzzer"], 1);
  EXPECT_EQ(json["options"]["priceUnit"], 0);
  EXPECT_EQ(json["configFlags"], 0);
  EXPECT_EQ(json["autoChangeMatchOff"], false);
  EXPECT_TRUE(json["totalSales"].is_number_integer());
}

TEST(ReadOutput, JsonKeepsAnEightDigitPatternAsTheSignedNumberItSpells) {
  UnitReading reading = KnownReading();
  // The smallest 32-bit number has only its top bit set. It has to come out negative, and not as
  // the unsigned 2147483648.
  reading.state.totalSales() = INT32_MIN;
  // Here the flags value 2 has to give true, where the value 0 in the test above gives false.
  reading.state.configFlags() = 2;
  const nlohmann::json json = nlohmann::json::parse(FormatJson(reading));
  EXPECT_EQ(json["totalSales"], -2147483648LL);
  EXPECT_EQ(json["autoChangeMatchOff"], true);
}

TEST(ReadOutput, JsonSurvivesAVersionTextThatIsNotUtf8) {
  UnitReading reading = KnownReading();
  // The byte FF occurs nowhere in UTF-8, and the JSON library by default throws on such text when
  // writing it. The literal is in two parts because a hex escape takes every hex digit that
  // follows, so the 2 would become part of it.
  reading.versionText = "ver\xFF" "2.00";
  const std::string text = FormatJson(reading);
  EXPECT_TRUE(nlohmann::json::accept(text)) << text;
}

TEST(ReadOutput, CsvHeaderNamesEachFieldOfTheRowInOrder) {
  const std::string header = CsvHeader();
  const std::string row = CsvRow(KnownReading());
  ASSERT_EQ(header.back(), '\n');
  ASSERT_EQ(row.back(), '\n');
  // The line end is cut off first, or it would stick to the last name and the last value.
  const auto names = SplitCsvLine(header.substr(0, header.size() - 1));
  const auto values = SplitCsvLine(row.substr(0, row.size() - 1));
  ASSERT_EQ(names.size(), values.size());
  // Looking values up by name ties each one to its header. A name used twice fills one entry only,
  // so the map would end up smaller than the list of names, which the last check notices.
  std::map<std::string, std::string> byName;
  for (std::size_t i = 0; i < names.size(); ++i) byName[names[i]] = values[i];
  EXPECT_EQ(names.front(), "time");
  EXPECT_EQ(byName["time"], "2024-05-01T09:05:07+09:00");
  EXPECT_EQ(byName["port"], "COM3");
  EXPECT_EQ(byName["firmware"], "200");
  EXPECT_EQ(byName["price_4"], "400");
  EXPECT_EQ(byName["sales_1"], "12345");
  EXPECT_EQ(byName["sales_4"], "12348");
  EXPECT_EQ(byName["total_sales"], "98765");
  EXPECT_EQ(byName["total_refunds"], "430");
  EXPECT_EQ(byName["change_match_count"], "10007");
  EXPECT_EQ(byName["inserted"], "160");
  EXPECT_EQ(byName["tube_1"], "10");
  EXPECT_EQ(byName["tube_8"], "17");
  EXPECT_EQ(byName["reference_5"], "24");
  EXPECT_EQ(byName["maximum_8"], "37");
  EXPECT_EQ(byName["option_1"], "10");
  EXPECT_EQ(byName["option_2"], "1");
  EXPECT_EQ(byName["config_flags"], "0");
  EXPECT_EQ(byName.size(), names.size()) << "a column name is used twice";
}

TEST(ReadOutput, CsvQuotesAFieldHoldingACommaOrAQuote) {
  UnitReading reading = KnownReading();
  reading.versionText = "ver2.00, \"B\"";
  const std::string row = CsvRow(reading);
  // The field is put in quotes and each quote in it is doubled. The commas on both sides in the
  // text looked for show that the quoting covers the whole field.
  EXPECT_NE(row.find(",\"ver2.00, \"\"B\"\"\","), std::string::npos) << row;
  // The comma inside the quotes must not add a field, so row and header still split into the same
  // number.
  EXPECT_EQ(SplitCsvLine(row.substr(0, row.size() - 1)).size(),
            SplitCsvLine(CsvHeader().substr(0, CsvHeader().size() - 1)).size());
}

TEST(ReadOutput, TableShowsEveryFigureWithItsLabel) {
  const std::string table = FormatTable(KnownReading());
  // Each piece ends with the line end, so extra text after a figure would make the search fail.
  // The tube rows are the first and the last, with 10, 20, 30 and 17, 27, 37.
  for (const char* line : {"Port                  COM3\n", "Version               RIVO ver2.00 (200)\n",
                           "1       100          12345\n", "4       400          12348\n",
                           "Total sales (yen)     98765\n", "Total refunds (yen)   430\n",
                           "Change matchings      10007\n", "Inserted (yen)        160\n",
                           "1 automatic 10     10     20         30\n", "8 manual 500       17     27         37\n",
                           "Option 1              10 (up to 10 times)\n", "Option 2              1 (buzzer off)\n",
                           "Option 3              0 (prices in 10-yen steps)\n", "Change matching       in use\n"}) {
    EXPECT_NE(table.find(line), std::string::npos) << line << "\n" << table;
  }
}

}  // namespace
}  // namespace rivo::cli
