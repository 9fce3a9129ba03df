#include <QCoreApplication>
#include <gtest/gtest.h>

// Tests of Qt pieces with no widgets still get an application object, so that
// Qt's event loop and timers work where a piece uses them.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
