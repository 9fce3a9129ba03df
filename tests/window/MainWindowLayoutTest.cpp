/*
 * Checks the layout the main window opens with: places, captions, fonts, colours and focus order
 * of its controls, and the state they show while no unit is connected. The tests reach the window
 * through View(). Their tables name grids by accessor and other controls by a string that
 * LayoutTest::Control looks up, so a row can be written before a window exists. Checks that repeat
 * over many controls run once per table row; the rest are single tests on the same fixture. The
 * expected places are exact pixels, so moving a control means changing its row here.
 */
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <string_view>
#include <utility>

#include "core/device/OptionEntry.h"
#include "tests/support/WindowFixture.h"
#include "window/look/Colours.h"
#include "window/widgets/ImageView.h"
#include "window/widgets/StringGrid.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

using Window = MainWindow::TestView;

// The window with its controls reachable by their names.
class LayoutTest : public test::WindowTest {
 protected:
  // A control of the window by its name; fails the test for an unknown name.
  QWidget* Control(std::string_view name) const {
    const Window window = View();
    const std::pair<std::string_view, QWidget*> controls[] = {
        {"TopPanel", window.TopPanel()},
        {"ConnectButton", window.ConnectButton()},
        {"ConnectionStatus", window.ConnectionStatus()},
        {"PowerOnHint", window.PowerOnHint()},
        {"Pages", window.Pages()},
        {"SalesPage", window.SalesPage()},
        {"ChangePage", window.ChangePage()},
        {"SettingsPage", window.SettingsPage()},
        {"SalesOptionsBox", window.SalesOptionsBox()},
        {"RepeatSalesLabel", window.RepeatSalesLabel()},
        {"RepeatSalesBox", window.RepeatSalesBox()},
        {"RepeatSalesAllowedLabel", window.RepeatSalesAllowedLabel()},
        {"PriceStepLabel", window.PriceStepLabel()},
        {"PriceStepBox", window.PriceStepBox()},
        {"BuzzerLabel", window.BuzzerLabel()},
        {"BuzzerBox", window.BuzzerBox()},
        {"SendSalesOptionsButton", window.SendSalesOptionsButton()},
        {"AutoChangeMatchOffNote", window.AutoChangeMatchOffNote()},
        {"ChangeMatchingButton", window.ChangeMatchingButton()},
        {"SendReferenceCountsButton", window.SendReferenceCountsButton()},
        {"IoPanelFrame", window.IoPanelFrame()},
        {"IoPanelView", window.IoPanelView()},
        {"IoPanelBox", window.IoPanelBox()},
        {"PanelModeBox", window.PanelModeBox()},
        {"CounterClearButton", window.CounterClearButton()},
        {"UnitVersion", window.UnitVersion()},
        {"StatusLine", window.StatusLine()},
    };
    for (const auto& [controlName, control] : controls) {
      if (controlName == name) return control;
    }
    // ADD_FAILURE records the failure and lets the function go on, whereas FAIL contains a plain
    // return and does not compile in a function that returns a value. The caller then gets null,
    // which is why ControlPlaceTest asserts on the pointer before using it.
    ADD_FAILURE() << "no control named " << name;
    return nullptr;
  }
};

using GridMember = StringGrid* (Window::*)() const;

// One grid and the widths of its columns from left to right. The grid is given as a pointer to an
// accessor, not to a widget, because the rows are made before a test's window is; the test body
// calls the accessor on its own View().
struct WidthCase {
  const char* name;
  GridMember grid;
  std::vector<int> widths;
};

// WithParamInterface is added to LayoutTest instead of deriving from TestWithParam, which would
// bring in a second testing::Test base beside the fixture's own. The other parameterised fixtures
// here do the same.
class ColumnWidthTest : public LayoutTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(ColumnWidthTest, AfterConstruction) {
  const StringGrid* grid = (View().*GetParam().grid)();
  std::vector<int> widths;
  // Comparing whole vectors checks the number of columns as well: a missing or an extra column
  // fails even when the other widths agree.
  for (int column = 0; column < grid->columnCount(); ++column) widths.push_back(grid->ColWidth(column));
  EXPECT_EQ(widths, GetParam().widths);
}

// The widths have to fit the places listed for GridShapeTest. For CoinGrid they sum to 200 + 3 *
// 93 + 92 = 571; with one pixel between neighbouring columns and one at either edge that makes 571
// + 4 + 2 = 577, the width of its place. A last column of 93 would need one pixel more.
INSTANTIATE_TEST_SUITE_P(Grids, ColumnWidthTest,
                         testing::Values(WidthCase{"SalesGrid", &Window::SalesGrid, {200, 186, 186}},
                                         WidthCase{"CoinGrid", &Window::CoinGrid, {200, 93, 93, 93, 92}},
                                         WidthCase{"SalesTotalsGrid", &Window::SalesTotalsGrid, {300, 145}},
                                         WidthCase{"ChangeTotalsGrid", &Window::ChangeTotalsGrid, {300, 145}},
                                         WidthCase{"PriceMirrorGrid", &Window::PriceMirrorGrid, {93, 64}},
                                         WidthCase{"CounterMirrorGrid", &Window::CounterMirrorGrid, {93, 64}}),
                         rivo::test::RowName());

struct RowCase {
  const char* name;
  GridMember grid;
  int rows;
  int tallRow;  // -1: none
};

class RowHeightTest : public LayoutTest, public testing::WithParamInterface<RowCase> {};

TEST_P(RowHeightTest, TwentyExceptRowSeven) {
  const StringGrid* grid = (View().*GetParam().grid)();
  // The loop below runs over the rows the grid really has, so a missing row would go unnoticed
  // without this check.
  ASSERT_EQ(grid->rowCount(), GetParam().rows);
  for (int row = 0; row < grid->rowCount(); ++row) {
    // A tallRow of -1 equals no row index, so such a grid has to be 20 pixels high in all its
    // rows.
    EXPECT_EQ(grid->RowHeight(row), row == GetParam().tallRow ? 21 : 20) << "row " << row;
  }
}

// The heights add up to the places in GridShapeTest. PriceMirrorGrid has 8 * 20 + 21 = 181, plus 8
// pixels between its 9 rows and 2 at the edges, which gives 191. With 20 for row 7 as well, the
// sum would be 190.
INSTANTIATE_TEST_SUITE_P(Grids, RowHeightTest,
                         testing::Values(RowCase{"SalesGrid", &Window::SalesGrid, 5, -1},
                                         RowCase{"CoinGrid", &Window::CoinGrid, 9, 7},
                                         RowCase{"SalesTotalsGrid", &Window::SalesTotalsGrid, 3, -1},
                                         RowCase{"ChangeTotalsGrid", &Window::ChangeTotalsGrid, 3, -1},
                                         RowCase{"PriceMirrorGrid", &Window::PriceMirrorGrid, 9, 7},
                                         RowCase{"CounterMirrorGrid", &Window::CounterMirrorGrid, 10, 7}),
                         rivo::test::RowName());

struct ShapeCase {
  const char* name;
  GridMember grid;
  int columns, rows, fixedColumns, fixedRows;
  // Position and size as QWidget::geometry() reports them, relative to the grid's parent and not
  // to the window.
  QRect place;
};

class GridShapeTest : public LayoutTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(GridShapeTest, CellsFixedCellsAndPlace) {
  const ShapeCase& c = GetParam();
  const StringGrid* grid = (View().*c.grid)();
  EXPECT_EQ(grid->columnCount(), c.columns);
  EXPECT_EQ(grid->rowCount(), c.rows);
  EXPECT_EQ(grid->FixedCols(), c.fixedColumns);
  EXPECT_EQ(grid->FixedRows(), c.fixedRows);
  EXPECT_EQ(grid->geometry(), c.place);
  // With both scroll bars off, a row or column that reaches past the grid's place has no bar to
  // bring it into view, so cell sizes and place have to change together.
  EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridShapeTest,
    testing::Values(ShapeCase{"SalesGrid", &Window::SalesGrid, 3, 5, 1, 1, QRect(8, 4, 577, 106)},
                    ShapeCase{"CoinGrid", &Window::CoinGrid, 5, 9, 1, 1, QRect(8, 4, 577, 191)},
                    ShapeCase{"SalesTotalsGrid", &Window::SalesTotalsGrid, 2, 3, 1, 0, QRect(8, 228, 449, 64)},
                    ShapeCase{"ChangeTotalsGrid", &Window::ChangeTotalsGrid, 2, 3, 1, 0, QRect(8, 228, 449, 64)},
                    ShapeCase{"PriceMirrorGrid", &Window::PriceMirrorGrid, 2, 9, 1, 0, QRect(8, 4, 161, 191)},
                    ShapeCase{"CounterMirrorGrid", &Window::CounterMirrorGrid, 2, 10, 1, 0, QRect(168, 4, 161, 212)}),
    rivo::test::RowName());

// Column comes before row, as in StringGrid::Cell. Thus 1, 0 is the second cell of the top row,
// and 0, 1 the first cell of the second row.
struct CaptionCase {
  const char* name;
  GridMember grid;
  int column;
  int row;
  const char* text;
};

class GridCaptionTest : public LayoutTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(GridCaptionTest, FixedCellCaption) {
  const StringGrid* grid = (View().*GetParam().grid)();
  EXPECT_EQ(grid->Cell(GetParam().column, GetParam().row), QString::fromUtf8(GetParam().text));
}

// The comparison is exact to the character. SalesGrid numbers its columns with full-width digits,
// while PriceMirrorGrid and CounterMirrorGrid use the ASCII 1, so a caption cannot be copied from
// one to the other. Of runs such as the coin tubes the first and the last are listed, which pins
// both ends of the run.
INSTANTIATE_TEST_SUITE_P(
    Captions, GridCaptionTest,
    testing::Values(
        CaptionCase{"SalesPriceHeader", &Window::SalesGrid, 1, 0, "設定価格(円)"},
        CaptionCase{"SalesCounterHeader", &Window::SalesGrid, 2, 0, "販売カウンタ値"},
        CaptionCase{"SalesColumn1FullWidthDigit", &Window::SalesGrid, 0, 1, "コラム１"},
        CaptionCase{"SalesColumn4FullWidthDigit", &Window::SalesGrid, 0, 4, "コラム４"},
        CaptionCase{"SalesCornerEmpty", &Window::SalesGrid, 0, 0, ""},
        CaptionCase{"SalesTotalsSales", &Window::SalesTotalsGrid, 0, 0, "前回の精算(つり銭合わせ)からの総売上(円)"},
        CaptionCase{"SalesTotalsRefunds", &Window::SalesTotalsGrid, 0, 1, "前回の精算(つり銭合わせ)からの総返金(円)"},
        CaptionCase{"SalesTotalsSettlements", &Window::SalesTotalsGrid, 0, 2, "精算(つり銭合わせ)の通算回数カウンタ値"},
        CaptionCase{"ChangeTotalsCopiedSales", &Window::ChangeTotalsGrid, 0, 0,
                    "前回の精算(つり銭合わせ)からの総売上(円)"},
        CaptionCase{"ChangeTotalsCopiedSettlements", &Window::ChangeTotalsGrid, 0, 2,
                    "精算(つり銭合わせ)の通算回数カウンタ値"},
        CaptionCase{"CoinLargestCount", &Window::CoinGrid, 1, 0, "設定可能数"},
        CaptionCase{"CoinReference", &Window::CoinGrid, 2, 0, "基準枚数"},
        CaptionCase{"CoinCurrent", &Window::CoinGrid, 3, 0, "現在枚数"},
        CaptionCase{"CoinDifference", &Window::CoinGrid, 4, 0, "過不足"},
        CaptionCase{"CoinAutoTube10", &Window::CoinGrid, 0, 1, "自動補充チューブ10円硬貨"},
        CaptionCase{"CoinAutoTube500", &Window::CoinGrid, 0, 4, "自動補充チューブ500円硬貨"},
        CaptionCase{"CoinManualTube10", &Window::CoinGrid, 0, 5, "手動補充チューブ10円硬貨"},
        CaptionCase{"CoinManualTube500", &Window::CoinGrid, 0, 8, "手動補充チューブ500円硬貨"},
        CaptionCase{"PriceMirrorColumn1Price", &Window::PriceMirrorGrid, 0, 0, "コラム1価格"},
        CaptionCase{"PriceMirrorAuto10", &Window::PriceMirrorGrid, 0, 4, "自動10円枚数"},
        CaptionCase{"PriceMirrorInserted", &Window::PriceMirrorGrid, 0, 8, "投入金額(円)"},
        CaptionCase{"CounterMirrorColumn1Counter", &Window::CounterMirrorGrid, 0, 0, "コラム1カウンタ"},
        CaptionCase{"CounterMirrorManual500", &Window::CounterMirrorGrid, 0, 7, "手動500円枚数"},
        CaptionCase{"CounterMirrorTotalSales", &Window::CounterMirrorGrid, 0, 8, "総売上(円)"},
        CaptionCase{"CounterMirrorTotalRefunds", &Window::CounterMirrorGrid, 0, 9, "総返金(円)"},
        CaptionCase{"ValuesEmptyAtStart", &Window::CounterMirrorGrid, 1, 9, ""}),
    rivo::test::RowName());

using MainWindowTest = LayoutTest;

TEST_F(MainWindowTest, SendReferenceCountsButtonLiesExactlyOverCoinGridTopLeftCell) {
  // Index 1 is the change page, which is not in front when the window opens. Showing it first
  // means that the cell and the button are measured as the operator would see them.
  ShowPage(1);
  const StringGrid* grid = View().CoinGrid();
  const QRect cell = grid->CellRect(0, 0);
  // The cell's corner counts from the grid's viewport and the button's geometry from its parent,
  // the change page, so the corner is mapped to the page before the two are compared. The grid
  // stands at (8, 4) and the cell comes out one pixel further in, at (9, 5), with the 200 of
  // column 0 and the 20 of row 0 as its size.
  const QRect cellOnPage(grid->viewport()->mapTo(View().ChangePage(), cell.topLeft()), cell.size());
  EXPECT_EQ(cellOnPage, QRect(9, 5, 200, 20));
  EXPECT_EQ(View().SendReferenceCountsButton()->parentWidget(), View().ChangePage());
  EXPECT_EQ(View().SendReferenceCountsButton()->geometry(), cellOnPage);
  // In front of the grid: a click on the cell reaches the button.
  EXPECT_EQ(View().ChangePage()->childAt(cellOnPage.center()), View().SendReferenceCountsButton());
}

TEST_F(MainWindowTest, ThirdPageInFront) {
  EXPECT_EQ(View().Pages()->currentIndex(), 2);
  EXPECT_EQ(View().Pages()->currentWidget(), View().SettingsPage());
  // isVisible() is true only when the window itself is shown as well, so this relies on the
  // fixture having shown it.
  EXPECT_TRUE(View().SettingsPage()->isVisible());
  EXPECT_FALSE(View().SalesPage()->isVisible());
}

TEST_F(MainWindowTest, PagesAndTheirCaptions) {
  ASSERT_EQ(View().Pages()->count(), 3);
  EXPECT_EQ(View().Pages()->widget(0), View().SalesPage());
  EXPECT_EQ(View().Pages()->widget(1), View().ChangePage());
  EXPECT_EQ(View().Pages()->widget(2), View().SettingsPage());
  EXPECT_EQ(View().Pages()->tabText(0), QStringLiteral("販売管理"));
  EXPECT_EQ(View().Pages()->tabText(1), QStringLiteral("つり銭管理"));
  EXPECT_EQ(View().Pages()->tabText(2), QStringLiteral("設定・保守"));
  EXPECT_EQ(View().Pages()->tabPosition(), QTabWidget::West);
  EXPECT_EQ(View().Pages()->tabBar()->tabRect(0).size(), QSize(28, 100));
}

TEST_F(MainWindowTest, OptionListsShowNoItemAndAdmitOnlyTheirItems) {
  for (const QComboBox* option : {View().RepeatSalesBox(), View().BuzzerBox(), View().PriceStepBox()}) {
    // Left to itself, QComboBox makes the first added item current, so an index of -1 has to be
    // brought about on purpose.
    EXPECT_EQ(option->currentIndex(), -1);
    EXPECT_TRUE(option->currentText().isEmpty());
    EXPECT_FALSE(option->isEditable());
  }
  EXPECT_FALSE(View().PanelModeBox()->isEditable());
  // Index 0 stands for no limit and indices 1 to 10 for that many times, hence 11 entries. Index
  // and number agree, as the text at index 10 shows.
  ASSERT_EQ(View().RepeatSalesBox()->count(), 11);
  EXPECT_EQ(View().RepeatSalesBox()->itemText(0), QStringLiteral("無制限に"));
  EXPECT_EQ(View().RepeatSalesBox()->itemText(1), QStringLiteral("1回まで"));
  EXPECT_EQ(View().RepeatSalesBox()->itemText(10), QStringLiteral("10回まで"));
  ASSERT_EQ(View().PriceStepBox()->count(), 2);
  EXPECT_EQ(View().PriceStepBox()->itemText(1), QStringLiteral("100円単位とし、10円つり銭切れ表示は省略"));
  ASSERT_EQ(View().BuzzerBox()->count(), 2);
  EXPECT_EQ(View().BuzzerBox()->itemText(0), QStringLiteral("あり"));
  EXPECT_EQ(View().BuzzerBox()->itemText(1), QStringLiteral("なし"));
  // The lists hold the entries the core's rule (and so rivo-cli) accepts.
  EXPECT_EQ(View().RepeatSalesBox()->count(), OptionEntryCount(1));
  // The argument is the option's number: 1 for repeat sales, 2 for the buzzer, 3 for the price
  // step. This is not the order of the boxes on the page, where the price step stands above the
  // buzzer.
  EXPECT_EQ(View().BuzzerBox()->count(), OptionEntryCount(2));
  EXPECT_EQ(View().PriceStepBox()->count(), OptionEntryCount(3));
  ASSERT_EQ(View().PanelModeBox()->count(), 2);
  EXPECT_EQ(View().PanelModeBox()->itemText(1), QStringLiteral("マニュアルモード"));
  // Unlike the three option lists, this one opens with its first item chosen.
  EXPECT_EQ(View().PanelModeBox()->currentIndex(), 0);
}

TEST_F(MainWindowTest, OpensInTheDisconnectedLook) {
  EXPECT_TRUE(View().ConnectButton()->isEnabled());
  EXPECT_EQ(View().ConnectButton()->text(), QStringLiteral("接続"));
  EXPECT_EQ(View().ConnectButton()->toolTip(), QStringLiteral("RIVOを探索し接続します"));
  EXPECT_FALSE(View().ConnectButton()->icon().isNull());
  EXPECT_FALSE(View().Connected());
  EXPECT_EQ(View().ConnectionStatus()->text(), QStringLiteral("未接続"));
  EXPECT_TRUE(View().ConnectionStatus()->isReadOnly());
  EXPECT_TRUE(View().UnitVersion()->text().isEmpty());
  EXPECT_TRUE(View().UnitVersion()->isReadOnly());
  EXPECT_TRUE(View().StatusLine()->currentMessage().isEmpty());
  EXPECT_FALSE(View().PollTimer()->isActive());
  EXPECT_EQ(View().PollTimer()->interval(), 100);
  EXPECT_FALSE(View().PortOpen());
  // The element type is spelled out because the list mixes combo boxes with buttons, and a plain
  // braced list needs one common type to be deduced.
  for (const QWidget* control : std::initializer_list<const QWidget*>{
           View().RepeatSalesBox(), View().BuzzerBox(), View().PriceStepBox(), View().SendSalesOptionsButton(),
           View().SendReferenceCountsButton(), View().ChangeMatchingButton(), View().CounterClearButton(),
           View().PanelModeBox()}) {
    EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
  }
  // isHidden() asks whether the note itself was hidden. isVisible() would be false here in any
  // case, because the note's page is not in front.
  EXPECT_TRUE(View().AutoChangeMatchOffNote()->isHidden());
}

TEST_F(MainWindowTest, WindowClientAreaFixedAtItsPlace) {
  EXPECT_EQ(mainWindow->windowTitle(), QStringLiteral("RIVO-Column UtilitySoftware"));
  // size() and geometry() leave out the window frame, so 632 by 366 is the client area. Equal
  // minimum and maximum sizes keep the window from being resized.
  EXPECT_EQ(mainWindow->size(), QSize(632, 366));
  EXPECT_EQ(mainWindow->minimumSize(), QSize(632, 366));
  EXPECT_EQ(mainWindow->maximumSize(), QSize(632, 366));
  EXPECT_EQ(mainWindow->geometry().topLeft(), QPoint(200, 120));
  EXPECT_FALSE(mainWindow->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(mainWindow->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

// Both names have to match an entry in the table of LayoutTest::Control. The parent is part of the
// check because place counts from it: the same rectangle in another parent is another spot in the
// window.
struct PlaceCase {
  const char* control;
  const char* parent;
  QRect place;
};

class ControlPlaceTest : public LayoutTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(ControlPlaceTest, InItsParentAtItsPlace) {
  const QWidget* control = Control(GetParam().control);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->parentWidget(), Control(GetParam().parent));
  EXPECT_EQ(control->geometry(), GetParam().place);
}

// Edges line up between controls, so a number here is often tied to another. PriceStepBox ends at
// 176 + 305 = 481 and BuzzerBox at 408 + 73 = 481. IoPanelView leaves 3 pixels on all sides of its
// frame: 3 + 251 + 3 = 257 and 3 + 290 + 3 = 296. The test name is taken from the control, which
// works because no control is listed twice and test names have to be unique.
INSTANTIATE_TEST_SUITE_P(Controls, ControlPlaceTest,
                         testing::Values(PlaceCase{"ConnectButton", "TopPanel", QRect(8, 3, 73, 25)},
                                         PlaceCase{"ConnectionStatus", "TopPanel", QRect(88, 5, 89, 21)},
                                         PlaceCase{"PowerOnHint", "TopPanel", QRect(448, 8, 175, 13)},
                                         PlaceCase{"SalesOptionsBox", "SalesPage", QRect(8, 116, 577, 101)},
                                         PlaceCase{"RepeatSalesLabel", "SalesOptionsBox", QRect(32, 28, 56, 13)},
                                         PlaceCase{"RepeatSalesBox", "SalesOptionsBox", QRect(96, 25, 81, 21)},
                                         PlaceCase{"RepeatSalesAllowedLabel", "SalesOptionsBox", QRect(184, 28, 28, 13)},
                                         PlaceCase{"PriceStepLabel", "SalesOptionsBox", QRect(32, 52, 140, 13)},
                                         PlaceCase{"PriceStepBox", "SalesOptionsBox", QRect(176, 49, 305, 21)},
                                         PlaceCase{"BuzzerLabel", "SalesOptionsBox", QRect(32, 76, 364, 13)},
                                         PlaceCase{"BuzzerBox", "SalesOptionsBox", QRect(408, 70, 73, 21)},
                                         PlaceCase{"SendSalesOptionsButton", "SalesOptionsBox", QRect(470, 8, 105, 25)},
                                         PlaceCase{"AutoChangeMatchOffNote", "ChangePage", QRect(16, 200, 432, 15)},
                                         PlaceCase{"SendReferenceCountsButton", "ChangePage", QRect(9, 5, 200, 20)},
                                         PlaceCase{"ChangeMatchingButton", "ChangePage", QRect(480, 236, 105, 41)},
                                         PlaceCase{"IoPanelFrame", "SettingsPage", QRect(334, 4, 257, 296)},
                                         PlaceCase{"IoPanelView", "IoPanelFrame", QRect(3, 3, 251, 290)},
                                         PlaceCase{"IoPanelBox", "SettingsPage", QRect(8, 260, 321, 37)},
                                         PlaceCase{"PanelModeBox", "IoPanelBox", QRect(160, 10, 153, 21)},
                                         PlaceCase{"CounterClearButton", "SettingsPage", QRect(8, 204, 153, 25)},
                                         PlaceCase{"UnitVersion", "SettingsPage", QRect(8, 232, 321, 21)}),
                         [](const auto& info) { return std::string(info.param.control); });

TEST_F(MainWindowTest, TopPanelPagesAndStatusLineStackDownTheWindow) {
  // The three bands fill the client area without gap or overlap: 32 + 311 = 343, where the status
  // line begins, and 343 + 23 = 366, the height of the window.
  EXPECT_EQ(View().TopPanel()->geometry(), QRect(0, 0, 632, 32));
  EXPECT_EQ(View().Pages()->geometry(), QRect(0, 32, 632, 311));
  EXPECT_EQ(View().StatusLine()->geometry(), QRect(0, 343, 632, 23));
}

TEST_F(MainWindowTest, CaptionsAndHintsOfButtonsAndLabels) {
  // The caption breaks its line with a line feed followed by a carriage return, in that order, and
  // the comparison expects both.
  EXPECT_EQ(View().ChangeMatchingButton()->text(), QStringLiteral("精算\n\rつり銭合わせ"));
  EXPECT_EQ(View().SendReferenceCountsButton()->text(), QStringLiteral("確定・送信"));
  EXPECT_EQ(View().SendReferenceCountsButton()->toolTip(),
            QStringLiteral("基準枚数設定とオプション設定を確定しRIVOに送信します"));
  EXPECT_EQ(View().SendSalesOptionsButton()->text(), QStringLiteral("確定・送信"));
  EXPECT_EQ(View().CounterClearButton()->text(), QStringLiteral("カウンタクリア"));
  EXPECT_EQ(View().SalesOptionsBox()->title(), QStringLiteral("販売オプション"));
  EXPECT_EQ(View().IoPanelBox()->title(), QStringLiteral("I/Oポートパネル"));
  EXPECT_EQ(View().RepeatSalesLabel()->text(), QStringLiteral("連続販売"));
  EXPECT_EQ(View().RepeatSalesAllowedLabel()->text(), QStringLiteral("許容"));
  EXPECT_EQ(View().PriceStepLabel()->text(), QStringLiteral("販売価格の設定単位を"));
  EXPECT_EQ(View().BuzzerLabel()->text(), QStringLiteral("エラー・警告時／基板操作時／つり銭合わせ時のブザー音"));
  EXPECT_EQ(View().AutoChangeMatchOffNote()->text(),
            QStringLiteral("※自動つり銭合わせ(精算)機能は不使用設定になっています"));
  EXPECT_FALSE(View().PowerOnHint()->text().isEmpty());
}

struct ColourCase {
  const char* name;
  const char* control;
  QRgb colour;
  QPoint emptySpot;  // a point of the control that no child or text covers
};

class BackgroundColourTest : public LayoutTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(BackgroundColourTest, FilledWithItsPageColour) {
  QWidget* control = Control(GetParam().control);
  // The palette alone proves little, since a widget can hold a colour without painting its
  // background; the grab below covers that.
  EXPECT_EQ(control->palette().color(QPalette::Window).rgb(), GetParam().colour);
  // What the operator sees: the control painted in that colour.
  const QImage look = control->grab().toImage();
  // pixel() takes image coordinates, which equal the control's own only at a device pixel ratio of
  // 1.
  EXPECT_EQ(look.pixel(GetParam().emptySpot), GetParam().colour);
}

// Spots count from the control's own corner. A group box has its title and frame along the top, so
// the spots of the two boxes lie near the lower left: (4, 96) in a box 101 high and (4, 33) in one
// 37 high. For the note it is the last pixel of the top line, 431 in a width of 432.
INSTANTIATE_TEST_SUITE_P(
    Controls, BackgroundColourTest,
    testing::Values(ColourCase{"SalesPage", "SalesPage", qRgb(0xB1, 0xD8, 0xAA), {2, 2}},
                    ColourCase{"ChangePage", "ChangePage", qRgb(0xEF, 0xE0, 0x90), {2, 2}},
                    ColourCase{"SettingsPage", "SettingsPage", qRgb(0xCD, 0xD1, 0xEA), {2, 2}},
                    ColourCase{"SalesOptionsBox", "SalesOptionsBox", qRgb(0xB1, 0xD8, 0xAA), {4, 96}},
                    ColourCase{"AutoChangeMatchOffNote", "AutoChangeMatchOffNote", qRgb(0xEF, 0xE0, 0x90), {431, 0}},
                    ColourCase{"IoPanelBox", "IoPanelBox", qRgb(0xCD, 0xD1, 0xEA), {4, 33}}),
    rivo::test::RowName());

TEST_F(MainWindowTest, FontsInPixelsWithJapaneseStandIns) {
  // The controls' fonts name the installed stand-in alone, so Qt looks up no
  // fallback faces for them at start-up.
  EXPECT_EQ(mainWindow->font().families(), QStringList{QStringLiteral("IPAGothic")});
  EXPECT_EQ(mainWindow->font().pixelSize(), 13);
  // QFontInfo tells which font Qt really uses, while font() tells only which was asked for. The
  // two differ when the family is not installed, so this line needs IPAGothic on the machine that
  // runs the tests.
  EXPECT_EQ(QFontInfo(mainWindow->font()).family(), QStringLiteral("IPAGothic"));
  EXPECT_EQ(View().ConnectButton()->font().pixelSize(), 16);
  EXPECT_TRUE(View().ConnectButton()->font().bold());
  EXPECT_EQ(View().AutoChangeMatchOffNote()->font().pixelSize(), 15);
  EXPECT_EQ(View().ConnectionStatus()->font().pixelSize(), 13);
  EXPECT_EQ(View().SalesGrid()->font().families(), QStringList{QStringLiteral("IPAPGothic")});
  EXPECT_EQ(QFontInfo(View().SalesGrid()->font()).family(), QStringLiteral("IPAPGothic"));
}

TEST_F(MainWindowTest, FocusOrderPagesFirstThenTopPanel) {
  // The order does not simply run down the page: PriceStepBox comes before RepeatSalesBox,
  // although it stands below it (y 49 against 25).
  const std::vector<QWidget*> expected = {
      View().SalesGrid(),
      View().PriceStepBox(),
      View().RepeatSalesBox(),
      View().SendSalesOptionsButton(),
      View().BuzzerBox(),
      View().SalesTotalsGrid(),
      View().CoinGrid(),
      View().ChangeTotalsGrid(),
      View().SendReferenceCountsButton(),
      View().ChangeMatchingButton(),
      View().PriceMirrorGrid(),
      View().CounterMirrorGrid(),
      View().PanelModeBox(),
      View().CounterClearButton(),
      View().UnitVersion(),
      View().ConnectButton(),
      View().ConnectionStatus(),
  };
  std::vector<QWidget*> seen;
  QWidget* widget = View().SalesGrid();
  // The focus chain is a ring that also passes through widgets not listed above, such as labels,
  // and those are skipped. The walk ends back at SalesGrid or once all 17 controls have been seen.
  // SalesGrid is both start and end, so it has to be recorded before the condition is tested.
  do {
    if (std::find(expected.begin(), expected.end(), widget) != expected.end()) seen.push_back(widget);
    widget = widget->nextInFocusChain();
  } while (widget != View().SalesGrid() && seen.size() < expected.size());
  // A listed control that is out of the chain leaves seen shorter, and one out of turn changes the
  // order; either fails the comparison.
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace rivo
