/*
 * Checks the text built from a change-matching report, first as one whole string and then line by
 * line over a table of reports. The table test splits the text with Lines and compares it with a
 * list made of the opening line, the row's own figure lines and the fixed closing lines. The
 * whole-string test alone pins the line feeds, the last one included, because Lines drops them.
 */
#include "core/operations/ChangeMatchReportText.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rivo {
namespace {

const std::string kPayoutWarning = "コインメカニズムの余剰硬貨払い出しが終わるまで,操作しないで下さい.";
const std::string kOkInstruction = "不足硬貨の補充を行い基準枚数に合わせる場合は,補充後「OK」をクリックして下さい.";
const std::string kCancelInstruction =
    "不足硬貨の補充を行わずにつり銭合せ処理を終了する場合は「キャンセル」をクリックして下さい.";

TEST(ChangeMatchReportTextTest, ExampleReportReadsLineByLine) {
  ChangeMatchReport report;
  report.changeMatchCount = 12;
  report.totalSales = 1500;
  // Index 2 is the third tube, so the 3 appears in the automatic 100-yen line. The other tubes and
  // totalRefunds are left unset and must count as 0.
  report.shortage[2] = 3;

  EXPECT_EQ(ChangeMatchReportText(report),
            std::string("自動つり銭合せを開始しました.\n"
            "精算カウンタ:0012\n"
            "総売上(円):1500\n"
            "総返金(円):0\n"
            "自動補充チューブ[100円]:3枚 不足\n"
            "\n"
            "コインメカニズムの余剰硬貨払い出しが終わるまで,操作しないで下さい.\n"
            "\n"
            "不足硬貨の補充を行い基準枚数に合わせる場合は,補充後「OK」をクリックして下さい.\n"
            "不足硬貨の補充を行わずにつり銭合せ処理を終了する場合は「キャンセル」をクリックして下さい.\n"));
}

// The lines of a report, without the last line feed's empty rest.
[[nodiscard]] std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  // Each pass finds the next line feed and moves start just past it, so two feeds in a row give an
  // empty line: "a\n\nb\n" becomes "a", "", "b".
  for (std::string::size_type end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

struct ReportCase {
  std::string name;
  ChangeMatchReport report;
  std::vector<std::string> figureLines;  // from the counter to the last shortage line

  // googletest finds this by argument lookup and prints the row's name when a case fails, instead
  // of the raw bytes of the struct.
  friend void PrintTo(const ReportCase& row, std::ostream* out) { *out << row.name; }
};

class ChangeMatchReportLinesTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ChangeMatchReportLinesTest, ShowsTheFiguresThenTheInstructions) {
  std::vector<std::string> expected{"自動つり銭合せを開始しました."};
  expected.insert(expected.end(), GetParam().figureLines.begin(), GetParam().figureLines.end());
  // The two empty strings are the blank lines around the payout warning; the OK and cancel
  // instructions follow each other without one.
  expected.insert(expected.end(), {"", kPayoutWarning, "", kOkInstruction, kCancelInstruction});
  EXPECT_EQ(Lines(ChangeMatchReportText(GetParam().report)), expected);
}

// Refunds come last here although the text shows them before the shortages. An empty {} for
// shortage means that no tube lacks coins.
[[nodiscard]] ChangeMatchReport Report(std::int32_t counter, std::int32_t sales, TubeLayout shortage,
                                       std::int32_t refunds) {
  ChangeMatchReport report;
  report.changeMatchCount = counter;
  report.totalSales = sales;
  report.shortage = shortage;
  report.totalRefunds = refunds;
  return report;
}

// The counter keeps four digits with leading zeros, so 12345 shows as 2345 and 10000 as 0000,
// while the yen amounts are neither cut nor padded. Shortages must print in decimal: 4660 would be
// 1234 in hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    Reports, ChangeMatchReportLinesTest,
    testing::Values(
        // A unit that did not answer: every figure 0 and no shortage line.
        ReportCase{"NothingShortRefundsLineThenWarning",
                   Report(0, 0, {}, 0),
                   {"精算カウンタ:0000", "総売上(円):0", "総返金(円):0"}},
        ReportCase{"CounterAboveTenThousandShowsLastFourDigits",
                   Report(12345, 800, {}, 0),
                   {"精算カウンタ:2345", "総売上(円):800", "総返金(円):0"}},
        ReportCase{"CounterTenThousandShowsZeros",
                   Report(10000, 0, {}, 0),
                   {"精算カウンタ:0000", "総売上(円):0", "総返金(円):0"}},
        ReportCase{"RefundsShownInDecimal",
                   Report(7, 123456, {}, 2500),
                   {"精算カウンタ:0007", "総売上(円):123456", "総返金(円):2500"}},
        ReportCase{"ManualTubeCountInDecimal",
                   Report(1, 0, {0, 0, 0, 0, 300, 0, 0, 0}, 0),
                   {"精算カウンタ:0001", "総売上(円):0", "総返金(円):0",
                    "手動補充チューブ[10円]:300枚 不足"}},
        ReportCase{"EveryTubeShortInTubeOrder",
                   Report(2, 10, {1, 2, 3, 4, 5, 6, 7, 8}, 0),
                   {"精算カウンタ:0002", "総売上(円):10", "総返金(円):0",
                    "自動補充チューブ[10円]:1枚 不足", "自動補充チューブ[50円]:2枚 不足",
                    "自動補充チューブ[100円]:3枚 不足", "自動補充チューブ[500円]:4枚 不足",
                    "手動補充チューブ[10円]:5枚 不足", "手動補充チューブ[50円]:6枚 不足",
                    "手動補充チューブ[100円]:7枚 不足", "手動補充チューブ[500円]:8枚 不足"}},
        ReportCase{"OnlyTubesWithMissingCoinsHaveALine",
                   Report(3, 0, {0, 9, 0, 0, 0, 0, 0, 4660}, 0),
                   {"精算カウンタ:0003", "総売上(円):0", "総返金(円):0",
                    "自動補充チューブ[50円]:9枚 不足", "手動補充チューブ[500円]:4660枚 不足"}}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
