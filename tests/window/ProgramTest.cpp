#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "ProgramVersion.h"

namespace {

// The program file, named by CTest.
QString Program() { return qEnvironmentVariable("RIVO_UTILITY"); }

[[nodiscard]] QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  return environment;
}

TEST(Program, WithoutDisplayExplainsAndFails) {
  ASSERT_FALSE(Program().isEmpty()) << "RIVO_UTILITY is not set";
  QProcess program;
  program.setProcessEnvironment(WithoutDisplay());
  program.start(Program(), {});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(program.exitCode(), 0);
  const QString message = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_TRUE(message.contains(QStringLiteral("no display"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("from the desktop's menu"))) << message.toStdString();
  // No toolkit error in place of the explanation.
  EXPECT_FALSE(message.contains(QStringLiteral("qt.qpa"))) << message.toStdString();
}

// Asked for its version, as a package check or an operator at a terminal
// would, the program answers without looking for a display.
TEST(Program, PrintsItsVersionWithoutDisplay) {
  ASSERT_FALSE(Program().isEmpty()) << "RIVO_UTILITY is not set";
  QProcess program;
  program.setProcessEnvironment(WithoutDisplay());
  program.start(Program(), {QStringLiteral("--version")});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardOutput()),
            QStringLiteral("rivo-utility %1\n").arg(QString::fromLatin1(rivo::kProgramVersion)));
  EXPECT_EQ(program.readAllStandardError(), QByteArray());
}

}  // namespace
