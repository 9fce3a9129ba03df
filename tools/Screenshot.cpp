// Renders the main window's three pages, the coin page with sample counts and
// the value entry dialog to PNG files, on the offscreen platform:
//   rivo-screenshot [directory]        (default: screenshots)
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <cstdio>

#include "window/widgets/DataSetDialog.h"
#include "window/look/Fonts.h"
#include "window/MainForm.h"
#include "window/widgets/StringGrid.h"

namespace {

bool Save(QWidget& widget, const QDir& dir, const QString& file) {
  QApplication::processEvents();
  const QString path = dir.filePath(file);
  if (!widget.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// Counts as a full read would show them: a surplus, a shortage, an even row.
void FillSampleCoinCounts(rivo::StringGrid& grid) {
  const int sample[][3] = {{80, 50, 52}, {80, 50, 47}, {80, 50, 50}, {60, 20, 20},
                           {80, 0, 3},   {80, 0, 0},   {80, 0, 0},   {60, 0, 0}};
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 3; ++column) {
      grid.SetCell(column, row, QString::number(sample[row - 1][column - 1]));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(rivo::kApplicationTitle));
  rivo::InstallJapaneseFonts();

  const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
  if (!QDir().mkpath(dir.path())) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(dir.path()));
    return 1;
  }

  rivo::MainForm form;
  rivo::DataSetDialog dialog;
  form.UseDialog(&dialog);
  form.show();

  bool ok = true;
  form.PageControl->setCurrentIndex(0);
  ok &= Save(form, dir, QStringLiteral("main-sales.png"));
  form.PageControl->setCurrentIndex(1);
  ok &= Save(form, dir, QStringLiteral("main-change.png"));
  FillSampleCoinCounts(*form.CoinGrid);
  ok &= Save(form, dir, QStringLiteral("main-change-sample-counts.png"));
  form.PageControl->setCurrentIndex(2);
  ok &= Save(form, dir, QStringLiteral("main-settings.png"));

  dialog.Label->setText(QStringLiteral("コラム1 設定価格"));
  dialog.SubLabel->setText(QStringLiteral("[ 0 ～ 6990 ]"));
  dialog.Edit->setText(QStringLiteral("1500"));
  dialog.show();
  ok &= Save(dialog, dir, QStringLiteral("dataset-dialog.png"));
  return ok ? 0 : 1;
}
