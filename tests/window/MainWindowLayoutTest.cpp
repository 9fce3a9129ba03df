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

// The window with its controls reachable by their names.
class LayoutTest : public test::WindowTest {
 protected:
  // A control of the window by its name; fails the test for an unknown name.
  QWidget* Control(std::string_view name) const {
    const MainWindow& f = *mainWindow;
    const std::pair<std::string_view, QWidget*> controls[] = {
        {"TopPanel", f.TopPanel},   {"ConBtn", f.ConBtn},         {"ComStatus", f.ComStatus},
        {"Label1", f.Label1},       {"PageControl", f.PageControl}, {"TabSheet1", f.TabSheet1},
        {"TabSheet2", f.TabSheet2}, {"TabSheet3", f.TabSheet3},   {"GroupBox1", f.GroupBox1},
        {"Label9", f.Label9},       {"Opt1Sel", f.Opt1Sel},       {"Label5", f.Label5},
        {"Label3", f.Label3},       {"Opt3Sel", f.Opt3Sel},       {"Label2", f.Label2},
        {"Opt2Sel", f.Opt2Sel},     {"SendSalesBtn", f.SendSalesBtn}, {"LabelAutoFlag", f.LabelAutoFlag},
        {"EarnBtn", f.EarnBtn},     {"SendCoinBtn", f.SendCoinBtn}, {"Panel1", f.Panel1},
        {"Image1", f.Image1},       {"GroupBox3", f.GroupBox3},   {"PanelMode", f.PanelMode},
        {"CntClrBtn", f.CntClrBtn}, {"PCBVer", f.PCBVer},         {"StatusLine", f.StatusLine},
    };
    for (const auto& [controlName, control] : controls) {
      if (controlName == name) return control;
    }
    ADD_FAILURE() << "no control named " << name;
    return nullptr;
  }
};

using GridMember = StringGrid* MainWindow::*;

struct WidthCase {
  const char* name;
  GridMember grid;
  std::vector<int> widths;
};

class ColumnWidthTest : public LayoutTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(ColumnWidthTest, AfterConstruction) {
  const StringGrid* grid = mainWindow.get()->*GetParam().grid;
  std::vector<int> widths;
  for (int column = 0; column < grid->columnCount(); ++column) widths.push_back(grid->ColWidth(column));
  EXPECT_EQ(widths, GetParam().widths);
}

INSTANTIATE_TEST_SUITE_P(Grids, ColumnWidthTest,
                         testing::Values(WidthCase{"SalesGrid", &MainWindow::SalesGrid, {200, 186, 186}},
                                         WidthCase{"CoinGrid", &MainWindow::CoinGrid, {200, 93, 93, 93, 92}},
                                         WidthCase{"TotalGrid1", &MainWindow::TotalGrid1, {300, 145}},
                                         WidthCase{"TotalGrid2", &MainWindow::TotalGrid2, {300, 145}},
                                         WidthCase{"OptGrid1", &MainWindow::OptGrid1, {93, 64}},
                                         WidthCase{"OptGrid2", &MainWindow::OptGrid2, {93, 64}}),
                         rivo::test::RowName());

struct RowCase {
  const char* name;
  GridMember grid;
  int rows;
  int tallRow;  // -1: none
};

class RowHeightTest : public LayoutTest, public testing::WithParamInterface<RowCase> {};

TEST_P(RowHeightTest, TwentyExceptRowSeven) {
  const StringGrid* grid = mainWindow.get()->*GetParam().grid;
  ASSERT_EQ(grid->rowCount(), GetParam().rows);
  for (int row = 0; row < grid->rowCount(); ++row) {
    EXPECT_EQ(grid->RowHeight(row), row == GetParam().tallRow ? 21 : 20) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, RowHeightTest,
                         testing::Values(RowCase{"SalesGrid", &MainWindow::SalesGrid, 5, -1},
                                         RowCase{"CoinGrid", &MainWindow::CoinGrid, 9, 7},
                                         RowCase{"TotalGrid1", &MainWindow::TotalGrid1, 3, -1},
                                         RowCase{"TotalGrid2", &MainWindow::TotalGrid2, 3, -1},
                                         RowCase{"OptGrid1", &MainWindow::OptGrid1, 9, 7},
                                         RowCase{"OptGrid2", &MainWindow::OptGrid2, 10, 7}),
                         rivo::test::RowName());

struct ShapeCase {
  const char* name;
  GridMember grid;
  int columns, rows, fixedColumns, fixedRows;
  QRect place;
};

class GridShapeTest : public LayoutTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(GridShapeTest, CellsFixedCellsAndPlace) {
  const ShapeCase& c = GetParam();
  const StringGrid* grid = mainWindow.get()->*c.grid;
  EXPECT_EQ(grid->columnCount(), c.columns);
  EXPECT_EQ(grid->rowCount(), c.rows);
  EXPECT_EQ(grid->FixedCols(), c.fixedColumns);
  EXPECT_EQ(grid->FixedRows(), c.fixedRows);
  EXPECT_EQ(grid->geometry(), c.place);
  EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridShapeTest,
    testing::Values(ShapeCase{"SalesGrid", &MainWindow::SalesGrid, 3, 5, 1, 1, QRect(8, 4, 577, 106)},
                    ShapeCase{"CoinGrid", &MainWindow::CoinGrid, 5, 9, 1, 1, QRect(8, 4, 577, 191)},
                    ShapeCase{"TotalGrid1", &MainWindow::TotalGrid1, 2, 3, 1, 0, QRect(8, 228, 449, 64)},
                    ShapeCase{"TotalGrid2", &MainWindow::TotalGrid2, 2, 3, 1, 0, QRect(8, 228, 449, 64)},
                    ShapeCase{"OptGrid1", &MainWindow::OptGrid1, 2, 9, 1, 0, QRect(8, 4, 161, 191)},
                    ShapeCase{"OptGrid2", &MainWindow::OptGrid2, 2, 10, 1, 0, QRect(168, 4, 161, 212)}),
    rivo::test::RowName());

struct CaptionCase {
  const char* name;
  GridMember grid;
  int column;
  int row;
  const char* text;
};

class GridCaptionTest : public LayoutTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(GridCaptionTest, FixedCellCaption) {
  const StringGrid* grid = mainWindow.get()->*GetParam().grid;
  EXPECT_EQ(grid->Cell(GetParam().column, GetParam().row), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Captions, GridCaptionTest,
    testing::Values(
        CaptionCase{"SalesPriceHeader", &MainWindow::SalesGrid, 1, 0, "設定価格(円)"},
        CaptionCase{"SalesCounterHeader", &MainWindow::SalesGrid, 2, 0, "販売カウンタ値"},
        CaptionCase{"SalesColumn1FullWidthDigit", &MainWindow::SalesGrid, 0, 1, "コラム１"},
        CaptionCase{"SalesColumn4FullWidthDigit", &MainWindow::SalesGrid, 0, 4, "コラム４"},
        CaptionCase{"SalesCornerEmpty", &MainWindow::SalesGrid, 0, 0, ""},
        CaptionCase{"Total1Sales", &MainWindow::TotalGrid1, 0, 0, "前回の精算(つり銭合わせ)からの総売上(円)"},
        CaptionCase{"Total1Refunds", &MainWindow::TotalGrid1, 0, 1, "前回の精算(つり銭合わせ)からの総返金(円)"},
        CaptionCase{"Total1Settlements", &MainWindow::TotalGrid1, 0, 2, "精算(つり銭合わせ)の通算回数カウンタ値"},
        CaptionCase{"Total2CopiedSales", &MainWindow::TotalGrid2, 0, 0, "前回の精算(つり銭合わせ)からの総売上(円)"},
        CaptionCase{"Total2CopiedSettlements", &MainWindow::TotalGrid2, 0, 2, "精算(つり銭合わせ)の通算回数カウンタ値"},
        CaptionCase{"CoinLargestCount", &MainWindow::CoinGrid, 1, 0, "設定可能数"},
        CaptionCase{"CoinReference", &MainWindow::CoinGrid, 2, 0, "基準枚数"},
        CaptionCase{"CoinCurrent", &MainWindow::CoinGrid, 3, 0, "現在枚数"},
        CaptionCase{"CoinDifference", &MainWindow::CoinGrid, 4, 0, "過不足"},
        CaptionCase{"CoinAutoTube10", &MainWindow::CoinGrid, 0, 1, "自動補充チューブ10円硬貨"},
        CaptionCase{"CoinAutoTube500", &MainWindow::CoinGrid, 0, 4, "自動補充チューブ500円硬貨"},
        CaptionCase{"CoinManualTube10", &MainWindow::CoinGrid, 0, 5, "手動補充チューブ10円硬貨"},
        CaptionCase{"CoinManualTube500", &MainWindow::CoinGrid, 0, 8, "手動補充チューブ500円硬貨"},
        CaptionCase{"Opt1Column1Price", &MainWindow::OptGrid1, 0, 0, "コラム1価格"},
        CaptionCase{"Opt1Auto10", &MainWindow::OptGrid1, 0, 4, "自動10円枚数"},
        CaptionCase{"Opt1Inserted", &MainWindow::OptGrid1, 0, 8, "投入金額(円)"},
        CaptionCase{"Opt2Column1Counter", &MainWindow::OptGrid2, 0, 0, "コラム1カウンタ"},
        CaptionCase{"Opt2Manual500", &MainWindow::OptGrid2, 0, 7, "手動500円枚数"},
        CaptionCase{"Opt2TotalSales", &MainWindow::OptGrid2, 0, 8, "総売上(円)"},
        CaptionCase{"Opt2TotalRefunds", &MainWindow::OptGrid2, 0, 9, "総返金(円)"},
        CaptionCase{"ValuesEmptyAtStart", &MainWindow::OptGrid2, 1, 9, ""}),
    rivo::test::RowName());

using MainWindowTest = LayoutTest;

TEST_F(MainWindowTest, SendCoinBtnLiesExactlyOverCoinGridTopLeftCell) {
  ShowPage(1);
  const StringGrid* grid = mainWindow->CoinGrid;
  const QRect cell = grid->CellRect(0, 0);
  const QRect cellOnPage(grid->viewport()->mapTo(mainWindow->TabSheet2, cell.topLeft()), cell.size());
  EXPECT_EQ(cellOnPage, QRect(9, 5, 200, 20));
  EXPECT_EQ(mainWindow->SendCoinBtn->parentWidget(), mainWindow->TabSheet2);
  EXPECT_EQ(mainWindow->SendCoinBtn->geometry(), cellOnPage);
  // In front of the grid: a click on the cell reaches the button.
  EXPECT_EQ(mainWindow->TabSheet2->childAt(cellOnPage.center()), mainWindow->SendCoinBtn);
}

TEST_F(MainWindowTest, ThirdPageInFront) {
  EXPECT_EQ(mainWindow->PageControl->currentIndex(), 2);
  EXPECT_EQ(mainWindow->PageControl->currentWidget(), mainWindow->TabSheet3);
  EXPECT_TRUE(mainWindow->TabSheet3->isVisible());
  EXPECT_FALSE(mainWindow->TabSheet1->isVisible());
}

TEST_F(MainWindowTest, PagesAndTheirCaptions) {
  ASSERT_EQ(mainWindow->PageControl->count(), 3);
  EXPECT_EQ(mainWindow->PageControl->widget(0), mainWindow->TabSheet1);
  EXPECT_EQ(mainWindow->PageControl->widget(1), mainWindow->TabSheet2);
  EXPECT_EQ(mainWindow->PageControl->widget(2), mainWindow->TabSheet3);
  EXPECT_EQ(mainWindow->PageControl->tabText(0), QStringLiteral("販売管理"));
  EXPECT_EQ(mainWindow->PageControl->tabText(1), QStringLiteral("つり銭管理"));
  EXPECT_EQ(mainWindow->PageControl->tabText(2), QStringLiteral("設定・保守"));
  EXPECT_EQ(mainWindow->PageControl->tabPosition(), QTabWidget::West);
  EXPECT_EQ(mainWindow->PageControl->tabBar()->tabRect(0).size(), QSize(28, 100));
}

TEST_F(MainWindowTest, OptionListsShowNoItemAndAdmitOnlyTheirItems) {
  for (const QComboBox* option : {mainWindow->Opt1Sel, mainWindow->Opt2Sel, mainWindow->Opt3Sel}) {
    EXPECT_EQ(option->currentIndex(), -1);
    EXPECT_TRUE(option->currentText().isEmpty());
    EXPECT_FALSE(option->isEditable());
  }
  EXPECT_FALSE(mainWindow->PanelMode->isEditable());
  ASSERT_EQ(mainWindow->Opt1Sel->count(), 11);
  EXPECT_EQ(mainWindow->Opt1Sel->itemText(0), QStringLiteral("無制限に"));
  EXPECT_EQ(mainWindow->Opt1Sel->itemText(1), QStringLiteral("1回まで"));
  EXPECT_EQ(mainWindow->Opt1Sel->itemText(10), QStringLiteral("10回まで"));
  ASSERT_EQ(mainWindow->Opt3Sel->count(), 2);
  EXPECT_EQ(mainWindow->Opt3Sel->itemText(1), QStringLiteral("100円単位とし、10円つり銭切れ表示は省略"));
  ASSERT_EQ(mainWindow->Opt2Sel->count(), 2);
  EXPECT_EQ(mainWindow->Opt2Sel->itemText(0), QStringLiteral("あり"));
  EXPECT_EQ(mainWindow->Opt2Sel->itemText(1), QStringLiteral("なし"));
  // The lists hold the entries the core's rule (and so rivo-cli) accepts.
  EXPECT_EQ(mainWindow->Opt1Sel->count(), OptionEntryCount(1));
  EXPECT_EQ(mainWindow->Opt2Sel->count(), OptionEntryCount(2));
  EXPECT_EQ(mainWindow->Opt3Sel->count(), OptionEntryCount(3));
  ASSERT_EQ(mainWindow->PanelMode->count(), 2);
  EXPECT_EQ(mainWindow->PanelMode->itemText(1), QStringLiteral("マニュアルモード"));
  EXPECT_EQ(mainWindow->PanelMode->currentIndex(), 0);
}

TEST_F(MainWindowTest, OpensInTheDisconnectedLook) {
  EXPECT_TRUE(mainWindow->ConBtn->isEnabled());
  EXPECT_EQ(mainWindow->ConBtn->text(), QStringLiteral("接続"));
  EXPECT_EQ(mainWindow->ConBtn->toolTip(), QStringLiteral("RIVOを探索し接続します"));
  EXPECT_FALSE(mainWindow->ConBtn->icon().isNull());
  EXPECT_EQ(mainWindow->ConBtnTag, 0);
  EXPECT_EQ(mainWindow->ComStatus->text(), QStringLiteral("未接続"));
  EXPECT_TRUE(mainWindow->ComStatus->isReadOnly());
  EXPECT_TRUE(mainWindow->PCBVer->text().isEmpty());
  EXPECT_TRUE(mainWindow->PCBVer->isReadOnly());
  EXPECT_TRUE(mainWindow->StatusLine->currentMessage().isEmpty());
  EXPECT_FALSE(mainWindow->Timer->isActive());
  EXPECT_EQ(mainWindow->Timer->interval(), 100);
  EXPECT_FALSE(mainWindow->PortOpen());
  for (const QWidget* control : std::initializer_list<const QWidget*>{
           mainWindow->Opt1Sel, mainWindow->Opt2Sel, mainWindow->Opt3Sel, mainWindow->SendSalesBtn, mainWindow->SendCoinBtn, mainWindow->EarnBtn,
           mainWindow->CntClrBtn, mainWindow->PanelMode}) {
    EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
  }
  EXPECT_TRUE(mainWindow->LabelAutoFlag->isHidden());
}

TEST_F(MainWindowTest, WindowClientAreaFixedAtItsPlace) {
  EXPECT_EQ(mainWindow->windowTitle(), QStringLiteral("RIVO-Column UtilitySoftware"));
  EXPECT_EQ(mainWindow->size(), QSize(632, 366));
  EXPECT_EQ(mainWindow->minimumSize(), QSize(632, 366));
  EXPECT_EQ(mainWindow->maximumSize(), QSize(632, 366));
  EXPECT_EQ(mainWindow->geometry().topLeft(), QPoint(200, 120));
  EXPECT_FALSE(mainWindow->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(mainWindow->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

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

INSTANTIATE_TEST_SUITE_P(Controls, ControlPlaceTest,
                         testing::Values(PlaceCase{"ConBtn", "TopPanel", QRect(8, 3, 73, 25)},
                                         PlaceCase{"ComStatus", "TopPanel", QRect(88, 5, 89, 21)},
                                         PlaceCase{"Label1", "TopPanel", QRect(448, 8, 175, 13)},
                                         PlaceCase{"GroupBox1", "TabSheet1", QRect(8, 116, 577, 101)},
                                         PlaceCase{"Label9", "GroupBox1", QRect(32, 28, 56, 13)},
                                         PlaceCase{"Opt1Sel", "GroupBox1", QRect(96, 25, 81, 21)},
                                         PlaceCase{"Label5", "GroupBox1", QRect(184, 28, 28, 13)},
                                         PlaceCase{"Label3", "GroupBox1", QRect(32, 52, 140, 13)},
                                         PlaceCase{"Opt3Sel", "GroupBox1", QRect(176, 49, 305, 21)},
                                         PlaceCase{"Label2", "GroupBox1", QRect(32, 76, 364, 13)},
                                         PlaceCase{"Opt2Sel", "GroupBox1", QRect(408, 70, 73, 21)},
                                         PlaceCase{"SendSalesBtn", "GroupBox1", QRect(470, 8, 105, 25)},
                                         PlaceCase{"LabelAutoFlag", "TabSheet2", QRect(16, 200, 432, 15)},
                                         PlaceCase{"SendCoinBtn", "TabSheet2", QRect(9, 5, 200, 20)},
                                         PlaceCase{"EarnBtn", "TabSheet2", QRect(480, 236, 105, 41)},
                                         PlaceCase{"Panel1", "TabSheet3", QRect(334, 4, 257, 296)},
                                         PlaceCase{"Image1", "Panel1", QRect(3, 3, 251, 290)},
                                         PlaceCase{"GroupBox3", "TabSheet3", QRect(8, 260, 321, 37)},
                                         PlaceCase{"PanelMode", "GroupBox3", QRect(160, 10, 153, 21)},
                                         PlaceCase{"CntClrBtn", "TabSheet3", QRect(8, 204, 153, 25)},
                                         PlaceCase{"PCBVer", "TabSheet3", QRect(8, 232, 321, 21)}),
                         [](const auto& info) { return std::string(info.param.control); });

TEST_F(MainWindowTest, TopPanelPagesAndStatusLineStackDownTheWindow) {
  EXPECT_EQ(mainWindow->TopPanel->geometry(), QRect(0, 0, 632, 32));
  EXPECT_EQ(mainWindow->PageControl->geometry(), QRect(0, 32, 632, 311));
  EXPECT_EQ(mainWindow->StatusLine->geometry(), QRect(0, 343, 632, 23));
}

TEST_F(MainWindowTest, CaptionsAndHintsOfButtonsAndLabels) {
  EXPECT_EQ(mainWindow->EarnBtn->text(), QStringLiteral("精算\n\rつり銭合わせ"));
  EXPECT_EQ(mainWindow->SendCoinBtn->text(), QStringLiteral("確定・送信"));
  EXPECT_EQ(mainWindow->SendCoinBtn->toolTip(), QStringLiteral("基準枚数設定とオプション設定を確定しRIVOに送信します"));
  EXPECT_EQ(mainWindow->SendSalesBtn->text(), QStringLiteral("確定・送信"));
  EXPECT_EQ(mainWindow->CntClrBtn->text(), QStringLiteral("カウンタクリア"));
  EXPECT_EQ(mainWindow->GroupBox1->title(), QStringLiteral("販売オプション"));
  EXPECT_EQ(mainWindow->GroupBox3->title(), QStringLiteral("I/Oポートパネル"));
  EXPECT_EQ(mainWindow->Label9->text(), QStringLiteral("連続販売"));
  EXPECT_EQ(mainWindow->Label5->text(), QStringLiteral("許容"));
  EXPECT_EQ(mainWindow->Label3->text(), QStringLiteral("販売価格の設定単位を"));
  EXPECT_EQ(mainWindow->Label2->text(), QStringLiteral("エラー・警告時／基板操作時／つり銭合わせ時のブザー音"));
  EXPECT_EQ(mainWindow->LabelAutoFlag->text(), QStringLiteral("※自動つり銭合わせ(精算)機能は不使用設定になっています"));
  EXPECT_FALSE(mainWindow->Label1->text().isEmpty());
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
  EXPECT_EQ(control->palette().color(QPalette::Window).rgb(), GetParam().colour);
  // What the operator sees: the control painted in that colour.
  const QImage look = control->grab().toImage();
  EXPECT_EQ(look.pixel(GetParam().emptySpot), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, BackgroundColourTest,
    testing::Values(ColourCase{"TabSheet1", "TabSheet1", qRgb(0xB1, 0xD8, 0xAA), {2, 2}},
                    ColourCase{"TabSheet2", "TabSheet2", qRgb(0xEF, 0xE0, 0x90), {2, 2}},
                    ColourCase{"TabSheet3", "TabSheet3", qRgb(0xCD, 0xD1, 0xEA), {2, 2}},
                    ColourCase{"GroupBox1", "GroupBox1", qRgb(0xB1, 0xD8, 0xAA), {4, 96}},
                    ColourCase{"LabelAutoFlag", "LabelAutoFlag", qRgb(0xEF, 0xE0, 0x90), {431, 0}},
                    ColourCase{"GroupBox3", "GroupBox3", qRgb(0xCD, 0xD1, 0xEA), {4, 33}}),
    rivo::test::RowName());

TEST_F(MainWindowTest, FontsInPixelsWithJapaneseStandIns) {
  // The controls' fonts name the installed stand-in alone, so Qt looks up no
  // fallback faces for them at start-up.
  EXPECT_EQ(mainWindow->font().families(), QStringList{QStringLiteral("IPAGothic")});
  EXPECT_EQ(mainWindow->font().pixelSize(), 13);
  EXPECT_EQ(QFontInfo(mainWindow->font()).family(), QStringLiteral("IPAGothic"));
  EXPECT_EQ(mainWindow->ConBtn->font().pixelSize(), 16);
  EXPECT_TRUE(mainWindow->ConBtn->font().bold());
  EXPECT_EQ(mainWindow->LabelAutoFlag->font().pixelSize(), 15);
  EXPECT_EQ(mainWindow->ComStatus->font().pixelSize(), 13);
  EXPECT_EQ(mainWindow->SalesGrid->font().families(), QStringList{QStringLiteral("IPAPGothic")});
  EXPECT_EQ(QFontInfo(mainWindow->SalesGrid->font()).family(), QStringLiteral("IPAPGothic"));
}

TEST_F(MainWindowTest, FocusOrderPagesFirstThenTopPanel) {
  const std::vector<QWidget*> expected = {
      mainWindow->SalesGrid, mainWindow->Opt3Sel,  mainWindow->Opt1Sel,    mainWindow->SendSalesBtn, mainWindow->Opt2Sel,   mainWindow->TotalGrid1,
      mainWindow->CoinGrid,  mainWindow->TotalGrid2, mainWindow->SendCoinBtn, mainWindow->EarnBtn,    mainWindow->OptGrid1,  mainWindow->OptGrid2,
      mainWindow->PanelMode, mainWindow->CntClrBtn, mainWindow->PCBVer,     mainWindow->ConBtn,       mainWindow->ComStatus,
  };
  std::vector<QWidget*> seen;
  QWidget* widget = mainWindow->SalesGrid;
  do {
    if (std::find(expected.begin(), expected.end(), widget) != expected.end()) seen.push_back(widget);
    widget = widget->nextInFocusChain();
  } while (widget != mainWindow->SalesGrid && seen.size() < expected.size());
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace rivo
