/*
 * Opens modal windows and acts on them while the call that shows them is still blocked. ShowActing
 * does this for the value entry dialog and returns ShowModal's result, 1 for confirmed and 2 for
 * cancelled; SeeAndPress does it for message boxes and returns what was on the screen before the
 * button was pressed. What an act sees in the open dialog goes into locals captured by reference,
 * which are checked once the dialog has closed. Each act therefore ends by closing its window.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "window/widgets/ValueEntryDialogTestView.h"
#include "tests/support/ModalAnswerer.h"
#include "window/ExceptionDisplay.h"
#include "window/widgets/MessageBox.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

class ValueEntryDialogTest : public testing::Test {
 protected:
  // ShowModal's result while the operator does `act` to the open dialog.
  int ShowActing(std::function<void(QWidget*)> act) {
    // Starts as neither 1 nor 2, so a showing that never ran cannot pass for a confirmed or a
    // cancelled one.
    int result = 0;
    modals.AnswerWhile([&] { result = dialog.ShowModal(); }, {test::Act(std::move(act))});
    return result;
  }

  test::ModalAnswerer modals;
  ValueEntryDialog dialog;
  // Bound to the dialog, so it has to be declared after it: members are constructed in the order
  // of their declaration.
  const ValueEntryDialog::TestView parts{dialog};
};

TEST_F(ValueEntryDialogTest, EnterInTheEditBoxConfirms) {
  EXPECT_EQ(ShowActing([&](QWidget*) {
              // A fresh dialog opens with the focus on OK, so the edit box takes it first, as when
              // an operator clicks into it.
              parts.ValueEdit()->setFocus();
              parts.ValueEdit()->setText(QStringLiteral("1500"));
              QTest::keyClick(parts.ValueEdit(), Qt::Key_Return);
            }),
            1);
  // The parts outlive the showing, so the typed text can still be read from the closed dialog.
  EXPECT_EQ(parts.ValueEdit()->text(), QStringLiteral("1500"));
}

TEST_F(ValueEntryDialogTest, EscapeCancels) {
  EXPECT_EQ(ShowActing([&](QWidget*) {
              parts.ValueEdit()->setFocus();
              QTest::keyClick(parts.ValueEdit(), Qt::Key_Escape);
            }),
            2);
}

struct CloseCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; each makes its
  // own TestView from the dialog it is handed.
  void (*close)(ValueEntryDialog&);
  int expected;
};

// The parameter comes from WithParamInterface because TestWithParam would add a second
// testing::Test base beside the fixture's own.
class ValueEntryDialogCloseTest : public ValueEntryDialogTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(ValueEntryDialogCloseTest, ResultOfEachWayOut) {
  EXPECT_EQ(ShowActing([&](QWidget*) { GetParam().close(dialog); }), GetParam().expected);
  EXPECT_FALSE(dialog.isVisible());
}

// The window's close box counts as a cancel, and Escape cancels even when it is pressed on the OK
// button; both give 2.
INSTANTIATE_TEST_SUITE_P(
    WaysOut, ValueEntryDialogCloseTest,
    testing::Values(
        CloseCase{"OkButton", [](ValueEntryDialog& d) { ValueEntryDialog::TestView(d).OkButton()->click(); }, 1},
        CloseCase{"CancelButton", [](ValueEntryDialog& d) { ValueEntryDialog::TestView(d).CancelButton()->click(); }, 2},
        CloseCase{"CloseBox", [](ValueEntryDialog& d) { d.close(); }, 2},
        CloseCase{"EnterOnOkButton",
                  [](ValueEntryDialog& d) { QTest::keyClick(ValueEntryDialog::TestView(d).OkButton(), Qt::Key_Return); }, 1},
        CloseCase{"EscapeOnOkButton",
                  [](ValueEntryDialog& d) { QTest::keyClick(ValueEntryDialog::TestView(d).OkButton(), Qt::Key_Escape); }, 2}),
    rivo::test::RowName());

TEST_F(ValueEntryDialogTest, FocusFirstOnOkThenCancelThenEditBox) {
  QWidget* first = nullptr;
  QWidget* second = nullptr;
  QWidget* third = nullptr;
  ShowActing([&](QWidget* modal) {
    first = modal->focusWidget();
    // The key goes to whichever widget has the keyboard, so the dialog's own tab order decides
    // what comes next. Starting on OK, the first Tab leads to Cancel and the second to the edit
    // box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    second = modal->focusWidget();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    third = modal->focusWidget();
    // The focus has been recorded by now; this click only ends the showing, and its result is not
    // looked at.
    parts.CancelButton()->click();
  });
  EXPECT_EQ(first, parts.OkButton());
  EXPECT_EQ(second, parts.CancelButton());
  EXPECT_EQ(third, parts.ValueEdit());
}

struct FocusReturnCase {
  const char* name;
  Qt::Key key;  // pressed in the edit box to close the first showing
  int expected;
};

class ValueEntryDialogFocusReturnTest : public ValueEntryDialogTest,
                                     public testing::WithParamInterface<FocusReturnCase> {};

// The operator who typed into the edit box last time finds the cursor there
// again, not on OK.
TEST_P(ValueEntryDialogFocusReturnTest, NextShowingFocusesTheEditBoxAgain) {
  QWidget* before = nullptr;
  EXPECT_EQ(ShowActing([&](QWidget* modal) {
              parts.ValueEdit()->setFocus();
              before = modal->focusWidget();
              QTest::keyClick(parts.ValueEdit(), GetParam().key);
            }),
            GetParam().expected);
  // Without this the second showing would prove nothing: the focus must really have been in the
  // edit box when the first one closed.
  ASSERT_EQ(before, parts.ValueEdit());

  QWidget* inTheDialog = nullptr;
  QWidget* withTheKeyboard = nullptr;
  ShowActing([&](QWidget* modal) {
    // A window remembers its focus widget even when it is not active, while the application's
    // focus widget is the one that receives the keys. Both are recorded, since a remembered focus
    // alone would not let the operator type.
    inTheDialog = modal->focusWidget();
    withTheKeyboard = QApplication::focusWidget();
    parts.CancelButton()->click();
  });
  EXPECT_EQ(inTheDialog, parts.ValueEdit());
  EXPECT_EQ(withTheKeyboard, parts.ValueEdit());
}

INSTANTIATE_TEST_SUITE_P(
    ClosedBy, ValueEntryDialogFocusReturnTest,
    testing::Values(FocusReturnCase{"EnterConfirms", Qt::Key_Return, 1},
                    FocusReturnCase{"EscapeCancels", Qt::Key_Escape, 2}),
    rivo::test::RowName());

TEST_F(ValueEntryDialogTest, CaptionSizeAndCentredOnTheScreen) {
  QRect shown;
  QString title;
  ShowActing([&](QWidget* modal) {
    // Read while the dialog is open, because the place under test is the one it has on the screen.
    shown = modal->geometry();
    title = modal->windowTitle();
    parts.OkButton()->click();
  });
  EXPECT_EQ(title, QStringLiteral("DataSetDialog"));
  EXPECT_EQ(shown.size(), QSize(232, 126));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // QRect's centre is in whole pixels, so halves are rounded away. One pixel of difference, summed
  // over both axes, is allowed for that.
  EXPECT_LE((shown.center() - screen.center()).manhattanLength(), 1);
}

TEST_F(ValueEntryDialogTest, ControlsPlacesAndTexts) {
  // A child widget's geometry is relative to its parent, so these places hold wherever the dialog
  // stands on the screen.
  EXPECT_EQ(parts.OkButton()->geometry(), QRect(28, 90, 75, 25));
  EXPECT_EQ(parts.CancelButton()->geometry(), QRect(132, 90, 75, 25));
  EXPECT_EQ(parts.ValueEdit()->geometry(), QRect(24, 56, 185, 24));
  EXPECT_EQ(parts.SubjectLabel()->geometry(), QRect(24, 8, 185, 16));
  EXPECT_EQ(parts.RangeHintLabel()->geometry(), QRect(32, 32, 161, 12));
  EXPECT_EQ(parts.OkButton()->text(), QStringLiteral("OK"));
  EXPECT_EQ(parts.CancelButton()->text(), QStringLiteral("キャンセル"));
  EXPECT_EQ(parts.SubjectLabel()->text(), QStringLiteral("Label"));
  EXPECT_EQ(parts.RangeHintLabel()->text(), QStringLiteral("SubLabel"));
  EXPECT_TRUE(parts.ValueEdit()->text().isEmpty());
  EXPECT_EQ(parts.SubjectLabel()->font().pixelSize(), 16);
  EXPECT_EQ(parts.ValueEdit()->font().pixelSize(), 16);
  EXPECT_EQ(parts.RangeHintLabel()->font().pixelSize(), 12);
  // This is the family list the font asks for, not the font found for it, so the check does not
  // need IPAPGothic to be installed.
  EXPECT_EQ(dialog.font().families(), QStringList{QStringLiteral("IPAPGothic")});
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST_F(ValueEntryDialogTest, KeepsItsTextsBetweenShowings) {
  dialog.SetSubject(QStringLiteral("コラム2 設定価格"));
  ShowActing([&](QWidget*) { parts.CancelButton()->click(); });
  // Neither showing nor closing may put back the initial text "Label".
  EXPECT_EQ(parts.SubjectLabel()->text(), QStringLiteral("コラム2 設定価格"));
}

// The message box `show` brings up, as seen before `press` answered it.
test::SeenWindow SeeAndPress(const std::function<void()>& show, test::Answer press) {
  test::ModalAnswerer modals;
  const std::vector<test::SeenWindow> seen = modals.AnswerWhile(show, {std::move(press)});
  // Exactly one window may have come up, and it must be a message box. gtest's ASSERT macros
  // cannot be used in a function that returns a value, so the failure is recorded by hand and an
  // empty SeenWindow goes back to the caller, whose own checks then still run.
  if (seen.size() != 1 || !seen.front().isMessageBox) {
    ADD_FAILURE() << "no message box came up";
    return {};
  }
  return seen.front();
}

TEST(MessageBox, ErrorHasOkOnlyAndNoIcon) {
  const test::SeenWindow seen =
      SeeAndPress([] { ShowError(nullptr, QStringLiteral("RIVOが見つかりません")); }, test::Ok());
  EXPECT_EQ(seen.title, QStringLiteral("Error"));
  EXPECT_EQ(seen.text, QStringLiteral("RIVOが見つかりません"));
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  // The whole set is compared, so a further button beside OK would fail too. The single button is
  // wrapped to make both sides the same type.
  EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

struct ConfirmCase {
  const char* name;
  test::Answer press;
  bool expected;
};

class ConfirmInformationTest : public testing::TestWithParam<ConfirmCase> {};

TEST_P(ConfirmInformationTest, TrueOnlyOnOk) {
  // The result of ConfirmInformation exists only inside the callback, so it is checked there; the
  // look of the box is checked afterwards from what SeeAndPress returns.
  const test::SeenWindow seen = SeeAndPress(
      [] { EXPECT_EQ(ConfirmInformation(nullptr, QStringLiteral("よろしいですか")), GetParam().expected); },
      GetParam().press);
  EXPECT_EQ(seen.title, QStringLiteral("Information"));
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmInformationTest,
                         testing::Values(ConfirmCase{"Ok", test::Ok(), true},
                                         ConfirmCase{"Cancel", test::Cancel(), false}),
                         rivo::test::RowName());

TEST(ExceptionDisplay, ShowsTheMessageUnderTheApplicationTitle) {
  // The name belongs to the whole process and stays set for tests that run later. It is set before
  // the box opens, because the box is expected to carry it as its title.
  QCoreApplication::setApplicationName(QStringLiteral("RIVO-Column UtilitySoftware"));
  const test::SeenWindow seen = SeeAndPress(
      [] { ShowException(QStringLiteral("The picture LampDark is missing from the program's resources.")); }, test::Ok());
  EXPECT_EQ(seen.title, QStringLiteral("RIVO-Column UtilitySoftware"));
  EXPECT_EQ(seen.text, QStringLiteral("The picture LampDark is missing from the program's resources."));
  EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

struct ThrownCase {
  const char* name;
  // A function rather than a value, so that rows can throw objects of unrelated types.
  void (*throwIt)();
  const char* shown;
};

class DeliverShowingExceptionsTest : public testing::TestWithParam<ThrownCase> {};

TEST_P(DeliverShowingExceptionsTest, ShowsWhatEscapesAndCountsItUnhandled) {
  const test::SeenWindow seen = SeeAndPress(
      [] {
        // The inner function would return true if nothing were thrown, so false can come only from
        // the handling of the exception.
        EXPECT_FALSE(DeliverShowingExceptions([] {
          GetParam().throwIt();
          return true;
        }));
      },
      test::Ok());
  // The rows hold UTF-8 bytes, some of them Japanese, so decoding them as Latin-1 would give other
  // characters than those in the box.
  EXPECT_EQ(seen.text, QString::fromUtf8(GetParam().shown));
  EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// An int carries no message, so its box comes up with an empty text, but it still comes up and
// waits for OK.
INSTANTIATE_TEST_SUITE_P(
    Thrown, DeliverShowingExceptionsTest,
    testing::Values(ThrownCase{"StdException", [] { throw std::runtime_error("ポートを開けません"); }, "ポートを開けません"},
                    ThrownCase{"NotAnExceptionObjectShowsEmptyMessage", [] { throw 42; }, ""}),
    rivo::test::RowName());

// False is also the answer after an exception, so a caller cannot tell from the result alone
// whether the function returned false or threw.
TEST(DeliverShowingExceptions, PassesTheResultThroughWhenNothingIsThrown) {
  EXPECT_TRUE(DeliverShowingExceptions([] { return true; }));
  EXPECT_FALSE(DeliverShowingExceptions([] { return false; }));
}

}  // namespace
}  // namespace rivo
