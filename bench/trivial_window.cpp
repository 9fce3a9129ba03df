// The yardstick of startup_bench: the least a Qt Widgets program does to show
// a window, one label in it.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("RIVO"));
  label.show();
  return QApplication::exec();
}
