// rivo-utility: the maintenance utility for the RIVO unit.
#include <QIcon>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "window/widgets/ValueEntryDialog.h"
#include "window/pictures/ResourcePicture.h"
#include "window/CommandLine.h"
#include "window/DisplayCheck.h"
#include "window/ExceptionDisplay.h"
#include "window/look/Fonts.h"
#include "window/MainWindow.h"
#include "window/look/StandardTexts.h"
#include "core/text/ProcessText.h"
#include "core/text/TraceWriter.h"
#include "core/text/Utf8Path.h"

namespace {

[[nodiscard]] QIcon MainIcon() {
  return rivo::LoadResourceIcon(
      {QStringLiteral("MainIcon16"), QStringLiteral("MainIcon32"), QStringLiteral("MainIcon48")});
}

[[nodiscard]] bool CanOpenWindow() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  return rivo::DisplayAvailable(qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                                qEnvironmentVariable("WAYLAND_DISPLAY"));
#else
  return true;
#endif
}

// Creates the window and the dialog and runs the message loop. An exception
// from the window's construction (a lamp picture missing, say) ends the start
// here, before the window is shown.
int Run(rivo::TraceWriter& trace, const std::optional<std::string>& ledgerPlace) {
  rivo::InstallJapaneseFonts();
  QApplication::setWindowIcon(MainIcon());
  rivo::MainWindow mainWindow;
  if (trace.IsOpen()) mainWindow.TraceExchangesTo(trace);
  mainWindow.RecordInto(rivo::ledger::OpenExistingLedger(ledgerPlace, rivo::ledger::EnvironmentOfThisProcess(),
                                                         rivo::ledger::ThisHostSystem()));
  rivo::ValueEntryDialog valueEntryDialog;
  mainWindow.UseDialog(&valueEntryDialog);
  mainWindow.show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (rivo::AnswerCommandLine(argc, argv)) return 0;  // --version, --help
  // UTF-8 on every system, as the core takes a ledger's place and a trace's
  // file: on Windows argv has lost what the ANSI code page cannot hold.
  const rivo::WindowOptions options = rivo::WindowOptionsFrom(rivo::ProgramArguments(argc, argv));
  if (options.error) {
    std::fprintf(stderr, "%s\n", options.error->c_str());
    return 2;
  }
  rivo::TraceWriter trace;
  if (options.traceFile && !trace.Open(rivo::PathFromUtf8(*options.traceFile))) {
    std::fprintf(stderr, "rivo-utility: cannot append the trace to %s\n", options.traceFile->c_str());
    return 2;
  }
  if (!CanOpenWindow()) {
    const QString program = QString::fromLocal8Bit(argc > 0 ? argv[0] : "rivo-utility");
    std::fputs(rivo::NoDisplayMessage(program).toLocal8Bit().constData(), stderr);
    return 2;
  }

  rivo::GuardedApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(rivo::kApplicationTitle));
  // Before the window: its boxes' standard buttons speak Japanese.
  rivo::InstallJapaneseStandardTexts();
  try {
    return Run(trace, options.ledgerPlace);
  } catch (const std::exception& error) {
    rivo::ShowException(QString::fromStdString(error.what()));
  } catch (...) {
    rivo::ShowException(QString());
  }
  // The start failed: the program ends after the message, reporting failure.
  return 1;
}
