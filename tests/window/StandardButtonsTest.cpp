/*
 * Runs the window against a simulated unit and cancels its message boxes through the button that
 * reads キャンセル, so an English text fails the test even if the button's role is right. Each row of
 * JapaneseCancelTest gives the operation, the answers for earlier boxes and the command stretches
 * expected in the unit's record. A separate plain test covers installing the Japanese texts from a
 * directory that lacks the translation file.
 */
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <ostream>

#include "tests/support/WindowFixture.h"
#include "window/look/StandardTexts.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

using namespace Qt::StringLiterals;

// What the operator saw on the box answered by PressCancelByItsText.
struct CancelPress {
  QStringList buttonTexts;
  bool found = false;
  QMessageBox::StandardButton role = QMessageBox::NoButton;
};

// The operator presses the button that reads 「キャンセル」, finding it by its
// text alone, as someone following the report's instruction does.
[[nodiscard]] Answer PressCancelByItsText(CancelPress& press) {
  return Act([&press](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    ASSERT_NE(box, nullptr);
    QAbstractButton* cancel = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      press.buttonTexts << button->text();
      if (button->text() == u"キャンセル"_s) cancel = button;
    }
    press.found = cancel != nullptr;
    // Rejecting closes a box that has no such button, so the click that opened it can return; the
    // test then fails on found and prints the texts it saw.
    if (cancel == nullptr) {
      box->reject();
      return;
    }
    // Read before the click, because the click closes the box and it may no longer exist
    // afterwards.
    press.role = box->standardButton(cancel);
    cancel->click();
  });
}

enum class Operation { CounterClear, ChangeMatching };

struct CancelCase {
  std::string name;
  Operation operation;
  std::vector<Answer> before;  // the boxes answered before the one pressed by its text
  std::vector<Series> stretches;

  friend void PrintTo(const CancelCase& row, std::ostream* out) { *out << row.name; }
};

class JapaneseCancelTest : public WindowTest, public testing::WithParamInterface<CancelCase> {};

TEST_P(JapaneseCancelTest, BoxShowsKyanseruAndPressingItCancels) {
  sim::UnitState unit = BalancedUnit();
  unit.tubeCount[2] = unit.referenceCount[2] - 3;  // a shortage for the report
  ASSERT_NO_FATAL_FAILURE(StartAndConnect(unit));

  CancelPress press;
  std::vector<Answer> answers = GetParam().before;
  // The answer keeps a reference to press, so it is built here, where press outlives Run, and not
  // in the parameter table.
  answers.push_back(PressCancelByItsText(press));
  QPushButton* button =
      GetParam().operation == Operation::CounterClear ? View().CounterClearButton() : View().ChangeMatchingButton();
  Run([button] { button->click(); }, std::move(answers));

  EXPECT_TRUE(press.found) << press.buttonTexts.join(u" | "_s).toStdString();
  EXPECT_EQ(press.buttonTexts, (QStringList{u"OK"_s, u"キャンセル"_s}));
  EXPECT_EQ(press.role, QMessageBox::Cancel);
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), GetParam().stretches));
  EXPECT_TRUE(View().Connected());
}

// The first two rows cancel the opening confirmation and expect no command. The third confirms it
// with Ok, so the press lands on the report that follows RVU1 and RVER.
INSTANTIATE_TEST_SUITE_P(
    Boxes, JapaneseCancelTest,
    testing::Values(CancelCase{"CounterClearConfirmationSendsNothing", Operation::CounterClear, {}, {}},
                    CancelCase{"ChangeMatchingConfirmationSendsNothing", Operation::ChangeMatching, {}, {}},
                    CancelCase{"ChangeMatchingReportEndsWithoutRefill",
                               Operation::ChangeMatching,
                               {Ok()},
                               {{"RVU1", "RVER"}, Join({{"RVEQ"}, FullReadSeries(true), {"RVU0"}})}}),
    rivo::test::RowName());

TEST(StandardTexts, MissingFileLeavesEnglishButtonsAndSaysSo) {
  const QTemporaryDir empty;
  testing::internal::CaptureStderr();
  const bool installed = InstallJapaneseStandardTexts(empty.path());
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_FALSE(installed);
  EXPECT_NE(said.find("qtbase_ja.qm"), std::string::npos) << said;
  EXPECT_NE(said.find(empty.path().toStdString()), std::string::npos) << said;
  EXPECT_NE(said.find("English"), std::string::npos) << said;
  // The equality alone would still pass if the message left out the file or the directory, hence
  // the separate searches above.
  EXPECT_EQ(said, MissingStandardTextsMessage(empty.path()).toStdString());
}

}  // namespace
}  // namespace rivo::test
