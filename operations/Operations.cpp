#include "ui/MainForm.h"

namespace rivo {

// Not built yet: filled in with the operator's operations.
void MainForm::SalesGridSelectCell(int, int) {}
void MainForm::CoinGridSelectCell(int, int) {}
void MainForm::SendSalesBtnClick() {}
void MainForm::SendCoinBtnClick() {}
void MainForm::CntClrBtnClick() {}
void MainForm::EarnBtnClick() {}

}  // namespace rivo
