#include <QApplication>
#include <gtest/gtest.h>

#include "window/look/StandardTexts.h"

// Widget tests run on the offscreen platform (set by CTest) with one
// application object for the whole executable, with the standard texts the
// program installs, so that windows look as the operator sees them.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  rivo::InstallJapaneseStandardTexts();
  return RUN_ALL_TESTS();
}
