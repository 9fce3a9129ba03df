/*
 * Starts the real program as a child process without any display settings and checks that it ends
 * by itself with an explanation on standard error.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The program file, named by CTest.
QString Program() { return qEnvironmentVariable("RIVO_UTILITY"); }

TEST(Program, WithoutDisplayExplainsAndFails) {
  ASSERT_FALSE(Program().isEmpty()) << "RIVO_UTILITY is not set";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // QT_QPA_PLATFORM goes too, since a value such as offscreen would let Qt start without a
  // display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(Program(), {});
  ASSERT_TRUE(program.waitForFinished(60000));
  // A crash or abort also gives a failure, so the exit must be a normal one with a nonzero code.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(program.exitCode(), 0);
  const QString message = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_TRUE(message.contains(QStringLiteral("no display"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("xvfb-run -a"))) << message.toStdString();
  // No toolkit error in place of the explanation.
  EXPECT_FALSE(message.contains(QStringLiteral("qt.qpa"))) << message.toStdString();
}

}  // namespace
