/*
 * Checks the Japanese text that ChangeMatchReportText makes from a ChangeMatchReport. One test
 * compares a whole report as a single string, line feeds included. The table test splits the text
 * into lines and compares them with a fixed opening line, the row's own figures and the fixed
 * closing instructions, so a row spells out only what its figures change.
 */
#include "operations/ChangeMatchReportText.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>
#include <string>

namespace rivo {
namespace {

using namespace Qt::StringLiterals;

const QString kPayoutWarning = u"コインメカニズムの余剰硬貨払い出しが終わるまで,操作しないで下さい."_s;
const QString kOkInstruction = u"不足硬貨の補充を行い基準枚数に合わせる場合は,補充後「OK」をクリックして下さい."_s;
const QString kCancelInstruction =
    u"不足硬貨の補充を行わずにつり銭合せ処理を終了する場合は「キャンセル」をクリックして下さい."_s;

TEST(ChangeMatchReportTextTest, ExampleReportReadsLineByLine) {
  ChangeMatchReport report;
  report.changeMatchCount = 12;
  report.totalSales = 1500;
  // Index 2 is the automatic 100 yen tube, so this gives the one shortage line below. The refunds
  // are left unset and must show as 0.
  report.shortage[2] = 3;

  EXPECT_EQ(ChangeMatchReportText(report),
            u"自動つり銭合せを開始しました.\n"
            u"精算カウンタ:0012\n"
            u"総売上(円):1500\n"
            u"総返金(円):0\n"
            u"自動補充チューブ[100円]:3枚 不足\n"
            u"\n"
            u"コインメカニズムの余剰硬貨払い出しが終わるまで,操作しないで下さい.\n"
            u"\n"
            u"不足硬貨の補充を行い基準枚数に合わせる場合は,補充後「OK」をクリックして下さい.\n"
            u"不足硬貨の補充を行わずにつり銭合せ処理を終了する場合は「キャンセル」をクリックして下さい.\n"_s);
}

// The lines of a report, without the last line feed's empty rest.
[[nodiscard]] QStringList Lines(const QString& text) {
  // Splitting "a\n" gives "a" and an empty string, and that last piece is dropped. Only one is
  // removed, so a surplus blank line at the end of a report still fails the comparison.
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  return lines;
}

struct ReportCase {
  std::string name;
  ChangeMatchReport report;
  QStringList figureLines;  // from the counter to the last shortage line

  // GoogleTest finds this function by argument lookup and prints the row's name in its messages
  // instead of the contents of the struct.
  friend void PrintTo(const ReportCase& row, std::ostream* out) { *out << row.name; }
};

class ChangeMatchReportLinesTest : public testing::TestWithParam<ReportCase> {};

// Comparing whole lists also catches a line too many, such as a shortage line for a tube that
// lacks nothing.
TEST_P(ChangeMatchReportLinesTest, ShowsTheFiguresThenTheInstructions) {
  QStringList expected{u"自動つり銭合せを開始しました."_s};
  expected += GetParam().figureLines;
  expected += QStringList{u""_s, kPayoutWarning, u""_s, kOkInstruction, kCancelInstruction};
  EXPECT_EQ(Lines(ChangeMatchReportText(GetParam().report)), expected);
}

// The shortage comes before the refunds, in the order of the arguments and not of the printed
// lines. An empty {} for it means no tube is short.
[[nodiscard]] ChangeMatchReport Report(std::int32_t counter, std::int32_t sales, TubeLayout shortage,
                                       std::int32_t refunds) {
  ChangeMatchReport report;
  report.changeMatchCount = counter;
  report.totalSales = sales;
  report.shortage = shortage;
  report.totalRefunds = refunds;
  return report;
}

// The counter shows its last four digits, padded with zeros: 12345 gives 2345, 10000 gives 0000
// and 7 gives 0007. Shortages 0 to 3 are the automatic tubes for 10, 50, 100 and 500 yen, and 4 to
// 7 the manual ones in the same order. The larger values tell decimal from hexadecimal: 300 would
// otherwise read 12C. The row names become test names, so they must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Reports, ChangeMatchReportLinesTest,
    testing::Values(
        // A unit that did not answer: every figure 0 and no shortage line.
        ReportCase{"NothingShortRefundsLineThenWarning",
                   Report(0, 0, {}, 0),
                   {u"精算カウンタ:0000"_s, u"総売上(円):0"_s, u"総返金(円):0"_s}},
        ReportCase{"CounterAboveTenThousandShowsLastFourDigits",
                   Report(12345, 800, {}, 0),
                   {u"精算カウンタ:2345"_s, u"総売上(円):800"_s, u"総返金(円):0"_s}},
        ReportCase{"CounterTenThousandShowsZeros",
                   Report(10000, 0, {}, 0),
                   {u"精算カウンタ:0000"_s, u"総売上(円):0"_s, u"総返金(円):0"_s}},
        ReportCase{"RefundsShownInDecimal",
                   Report(7, 123456, {}, 2500),
                   {u"精算カウンタ:0007"_s, u"総売上(円):123456"_s, u"総返金(円):2500"_s}},
        ReportCase{"ManualTubeCountInDecimal",
                   Report(1, 0, {0, 0, 0, 0, 300, 0, 0, 0}, 0),
                   {u"精算カウンタ:0001"_s, u"総売上(円):0"_s, u"総返金(円):0"_s,
                    u"手動補充チューブ[10円]:300枚 不足"_s}},
        ReportCase{"EveryTubeShortInTubeOrder",
                   Report(2, 10, {1, 2, 3, 4, 5, 6, 7, 8}, 0),
                   {u"精算カウンタ:0002"_s, u"総売上(円):10"_s, u"総返金(円):0"_s,
                    u"自動補充チューブ[10円]:1枚 不足"_s, u"自動補充チューブ[50円]:2枚 不足"_s,
                    u"自動補充チューブ[100円]:3枚 不足"_s, u"自動補充チューブ[500円]:4枚 不足"_s,
                    u"手動補充チューブ[10円]:5枚 不足"_s, u"手動補充チューブ[50円]:6枚 不足"_s,
                    u"手動補充チューブ[100円]:7枚 不足"_s, u"手動補充チューブ[500円]:8枚 不足"_s}},
        ReportCase{"OnlyTubesWithMissingCoinsHaveALine",
                   Report(3, 0, {0, 9, 0, 0, 0, 0, 0, 4660}, 0),
                   {u"精算カウンタ:0003"_s, u"総売上(円):0"_s, u"総返金(円):0"_s,
                    u"自動補充チューブ[50円]:9枚 不足"_s, u"手動補充チューブ[500円]:4660枚 不足"_s}}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rivo
