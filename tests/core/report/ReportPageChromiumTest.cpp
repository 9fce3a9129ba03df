// The report's page opened in headless Chromium: it renders, holds its
// charts, prints on A4, and every figure of its tables is in the page the
// browser built, in its row. Skipped, saying so, where Chromium is not
// installed (Debian's package "chromium").
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/report/ReportCharts.h"
#include "core/report/ReportHtml.h"
#include "tests/cli/support/ChildProcess.h"
#include "tests/core/report/Occurrences.h"
#include "tests/core/report/SampleReport.h"

namespace rivo::report {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Row = std::vector<std::string>;

constexpr auto kBrowserLimit = 120s;

[[nodiscard]] std::optional<fs::path> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string folders = path;
  // Takes the folders in PATH's order, and the first match wins, as in a shell. For "/a:/b" the
  // entries are [0, 2) and [3, 5); start then becomes 6, past the size of 5, and the loop ends.
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const fs::path candidate = fs::path(folders.substr(start, end - start)) / program;
    std::error_code error;
    // Empty entries are skipped, not read as the current folder. The error code keeps a folder
    // that can't be examined from throwing.
    if (end > start && fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

// Every table row of a page as the texts of its cells, marks (※n) and
// inner markup taken out.
[[nodiscard]] std::vector<Row> TableRows(const std::string& page) {
  // [\s\S] stands for any character, as a dot stops at line ends. The cell pattern would match
  // thead as well, so it is applied only to the inside of a row.
  static const std::regex kRow("<tr[^>]*>([\\s\\S]*?)</tr>");
  static const std::regex kCell("<t[dh][^>]*>([\\s\\S]*?)</t[dh]>");
  static const std::regex kMark("<sup[^>]*>[\\s\\S]*?</sup>");
  static const std::regex kTag("<[^>]*>");
  std::vector<Row> rows;
  for (auto row = std::sregex_iterator(page.begin(), page.end(), kRow); row != std::sregex_iterator(); ++row) {
    // A named copy, because the cell iterators point into it for the whole inner loop.
    const std::string inner = (*row)[1];
    Row cells;
    for (auto cell = std::sregex_iterator(inner.begin(), inner.end(), kCell); cell != std::sregex_iterator(); ++cell) {
      // Marks go first, together with their text; if the tags went first, a count of 4 with mark
      // ※1 would read 4※1. Entities stay as written.
      cells.push_back(std::regex_replace(std::regex_replace(std::string((*cell)[1]), kMark, ""), kTag, ""));
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

// Adds ten cells: count and yen for each of the four columns, then the two totals, in the order of
// the page's sales tables.
void AddSales(Row& row, const std::array<ColumnFigures, kColumnCount>& columns, std::int64_t count,
              std::int64_t yen) {
  for (const ColumnFigures& column : columns) {
    row.push_back(GroupedDigits(column.count));
    row.push_back(GroupedDigits(column.yen));
  }
  row.push_back(GroupedDigits(count));
  row.push_back(GroupedDigits(yen));
}

// The rows the report's figures make, worked out from its value.
[[nodiscard]] std::vector<Row> ExpectedRows(const Report& report) {
  const std::string noReadings = "読み取りなし(この期間の販売は、次に読み取った期間に数えています)";
  std::vector<Row> rows;
  for (const UnitReport& unit : report.units) {
    for (const PeriodReport& period : unit.periods) {
      Row row{DateText(period.period.start), GroupedDigits(period.readings)};
      if (period.readings == 0) {
        row.push_back(noReadings);
      } else {
        AddSales(row, period.columns, period.count, period.yen);
        row.push_back(period.refundYen ? GroupedDigits(*period.refundYen) : "基板が総返金を数えない");
        row.push_back(GroupedDigits(period.changeMatchings) + "回");
      }
      rows.push_back(row);

      // The same period's row in the table of lowest tube counts, where the counts follow the date
      // directly with no cell for the readings.
      Row lowest{DateText(period.period.start)};
      if (!period.tubes) lowest.push_back(noReadings);
      for (std::size_t t = 0; period.tubes && t < kTubeCount; ++t) {
        lowest.push_back(GroupedDigits((*period.tubes)[t].lowest));
      }
      rows.push_back(lowest);
    }
    Row total{"合計", ""};
    AddSales(total, unit.columns, unit.count, unit.yen);
    // Blank under refunds and change matchings, like the second cell under readings: the total row
    // gives no sum for these.
    total.insert(total.end(), {"", ""});
    rows.push_back(total);
    const char* kTubeNames[] = {"自動補充チューブ10円硬貨", "自動補充チューブ50円硬貨", "自動補充チューブ100円硬貨",
                                "自動補充チューブ500円硬貨", "手動補充チューブ10円硬貨", "手動補充チューブ50円硬貨",
                                "手動補充チューブ100円硬貨", "手動補充チューブ500円硬貨"};
    // Tubes count from 1 and the names from 0: tube 4 is kTubeNames[3], the automatic 500 yen
    // tube. The report must have tubes for every unit and, further down, a fleet.
    for (const TubeStanding& tube : *unit.tubes) {
      Row row{kTubeNames[tube.tube - 1], GroupedDigits(tube.latest), GroupedDigits(tube.reference)};
      rows.push_back(row);
    }
  }
  for (const FleetPeriod& period : report.fleet->periods) {
    Row row{DateText(period.period.start), "全ユニット合計(" + GroupedDigits(period.units) + "台)"};
    if (period.units == 0) {
      row.push_back(noReadings);
    } else {
      AddSales(row, period.columns, period.count, period.yen);
    }
    rows.push_back(row);
  }
  Row fleet{"合計", "全ユニット"};
  AddSales(fleet, report.fleet->columns, report.fleet->count, report.fleet->yen);
  rows.push_back(fleet);
  return rows;
}

// A row of the page that begins with the expected cells.
[[nodiscard]] bool HasRowBeginningWith(const std::vector<Row>& rows, const Row& expected) {
  for (const Row& row : rows) {
    // The size is checked first, since std::equal reads as many cells from row as expected has.
    // Further cells in the page's row are ignored.
    if (row.size() >= expected.size() && std::equal(expected.begin(), expected.end(), row.begin())) return true;
  }
  return false;
}

// GoogleTest makes a new fixture for each test, so each has its own scratch folder and page. SetUp
// finds the browser and writes the page; Browse needs both, and a test body runs only if SetUp
// neither skipped nor failed.
class ReportPageInChromiumTest : public testing::Test {
 protected:
  void SetUp() override {
    browser_ = FindOnPath("chromium");
    if (!browser_) GTEST_SKIP() << "chromium is not installed (Debian package \"chromium\"): the page was not opened";
    std::string pattern = (fs::path(testing::TempDir()) / "rivo-report-page-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so the string must be modifiable. scratch_ is
    // set only once that has worked; TearDown, which runs even after a skip, takes an empty
    // scratch_ to mean there is nothing to remove.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    page_ = scratch_ / "report.html";
    // The temporary stream closes at the end of this statement, so the page is complete on disk
    // before Chromium opens it.
    std::ofstream(page_) << ReportHtml(report_);
  }
  void TearDown() override {
    std::error_code error;
    if (!scratch_.empty()) fs::remove_all(scratch_, error);
  }

  // Chromium headless with a profile of its own, nothing fetched or synced.
  [[nodiscard]] rivo::test::ChildResult Browse(const std::string& name, const std::vector<std::string>& what) {
    // A profile for each run keeps the browser apart from the user's own profile and from an
    // instance already using it.
    const fs::path profile = scratch_ / (name + "-profile");
    fs::create_directories(profile);
    std::vector<std::string> argv{browser_->string(), "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                  "--user-data-dir=" + profile.string()};
    argv.insert(argv.end(), what.begin(), what.end());
    argv.push_back("file://" + page_.string());
    const fs::path output = scratch_ / name;
    fs::create_directories(output);
    rivo::test::ChildProcess browser(output, argv);
    browser.CloseStdin();
    return browser.Wait(kBrowserLimit);
  }

  const Report report_ = test::SampleReport(true);
  std::optional<fs::path> browser_;
  fs::path scratch_;
  fs::path page_;
};

TEST_F(ReportPageInChromiumTest, EveryFigureOfTheTablesIsInThePage) {
  // The dumped DOM is the page after the browser's parser has read it, so a cell the parser drops
  // or moves shows up as a missing row. The sample's two units make 2 * (1 + 8) + 1 = 19 charts.
  const rivo::test::ChildResult result = Browse("dom", {"--dump-dom"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string& dom = result.out;
  ASSERT_NE(dom.find("<html lang=\"ja\">"), std::string::npos) << dom.substr(0, 500);
  // One sales chart and eight tube charts a unit, and the fleet's chart.
  EXPECT_EQ(test::Occurrences(dom, "<svg "), report_.units.size() * (1 + kTubeCount) + 1);
  const std::vector<Row> rows = TableRows(dom);
  for (const Row& expected : ExpectedRows(report_)) {
    std::string shown;
    for (const std::string& cell : expected) shown += "[" + cell + "]";
    EXPECT_TRUE(HasRowBeginningWith(rows, expected)) << "no row " << shown;
  }
}

TEST_F(ReportPageInChromiumTest, PrintsOnA4) {
  const fs::path pdf = scratch_ / "report.pdf";
  const rivo::test::ChildResult result = Browse("pdf", {"--no-pdf-header-footer", "--print-to-pdf=" + pdf.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string printed = rivo::test::ReadWholeFile(pdf);
  ASSERT_EQ(printed.rfind("%PDF-", 0), 0u);
  // Each page has its media box; A4 is 595 x 842 points, and every page is.
  const std::size_t a4 = test::Occurrences(printed, "/MediaBox [0 0 594.95996 841.91998]");
  EXPECT_GE(a4, 1u);
  // Compared with the boxes of any size, so one page in another format fails; the check above
  // keeps 0 = 0 from passing. The sizes are matched as text, digit for digit.
  EXPECT_EQ(a4, test::Occurrences(printed, "/MediaBox ["));
}

}  // namespace
}  // namespace rivo::report
