// rivo-sim: one simulated RIVO unit on a pseudo-terminal, with a console on
// standard input and, when asked, a demonstration loop of customers.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/link/PortMap.h"
#include "sim/Console.h"
#include "sim/Demo.h"
#include "sim/SimOptions.h"
#include "sim/SimServer.h"

namespace {

using namespace rivo::sim;
using Clock = std::chrono::steady_clock;

// Ctrl-C and SIGTERM only write a byte here; the main loop sees it and ends
// normally, so the server's destructor removes the port's link.
int signalWriteFd = -1;

// Calls nothing but write, which is async-signal-safe. The pipe is non-blocking, so a full pipe
// cannot stall the handler; a lost byte does no harm then, as unread ones already wait.
extern "C" void OnSignal(int) {
  const char byte = 1;
  (void)!::write(signalWriteFd, &byte, 1);
}

class SignalPipe {
 public:
  SignalPipe() {
    std::array<int, 2> fds{-1, -1};
    if (::pipe2(fds.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
    read_ = UniqueFd(fds[0]);
    write_ = UniqueFd(fds[1]);
    // Set before the handlers are installed, so a signal that arrives at once finds the pipe's
    // descriptor and not -1.
    signalWriteFd = write_.Get();
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
  }
  [[nodiscard]] int ReadFd() const { return read_.Get(); }

 private:
  UniqueFd read_;
  UniqueFd write_;
};

// Console output comes from the main thread and, when tracing, from the
// server's thread.
std::mutex outputMutex;

void Say(const std::string& text) {
  if (text.empty()) return;
  std::lock_guard lock(outputMutex);
  std::cout << text << std::flush;
}

// A bare carriage return would move the terminal's cursor back over the line, so it is spelled out
// as a backslash and an r. An empty reply shows as (nothing).
[[nodiscard]] std::string Visible(const std::string& bytes) {
  std::string text;
  for (char c : bytes) text += c == '\r' ? std::string("\\r") : std::string(1, c);
  return text.empty() ? "(nothing)" : text;
}

[[nodiscard]] UnitModel ConfiguredUnit(const SimOptions& options) {
  UnitState state;
  state.firmwareVersion = options.firmwareVersion;
  if (options.versionText) state.modelName = *options.versionText;
  return UnitModel(state, UnitTiming{options.restart, options.settle});
}

// Splits what standard input gave into lines.
class LineReader {
 public:
  // Appends the bytes read; returns the complete lines.
  std::vector<std::string> Feed(const char* bytes, std::size_t count) {
    // A read can stop in the middle of a line, so the tail waits for the next call: "he" returns
    // nothing, then "lp\nqu" returns "help" and keeps "qu".
    pending_.append(bytes, count);
    std::vector<std::string> lines;
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      lines.push_back(pending_.substr(0, end));
      // Takes the newline out with the line; left in, it would be found again at position 0 and
      // the loop would not end.
      pending_.erase(0, end + 1);
    }
    return lines;
  }

 private:
  std::string pending_;
};

}  // namespace

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::cerr << "rivo-sim: " << parsed.error << "\n" << Usage();
    return 2;
  }
  const SimOptions& options = parsed.options;
  if (options.help || options.version) {
    std::cout << (options.help ? Usage() : VersionLine());
    return 0;
  }

  // Stands before the server so that a signal during start-up leaves a byte in the pipe, which the
  // first poll then finds.
  SignalPipe signals;
  const std::filesystem::path directory = options.directory.empty() ? rivo::DefaultPortDirectory() : options.directory;
  // Atomic because the console changes it on this thread while the trace callback reads it on the
  // server's.
  std::atomic<bool> tracing = options.trace;
  std::ofstream recordFile;
  if (!options.recordFile.empty()) {
    recordFile.open(options.recordFile, std::ios::app);
    if (!recordFile) {
      std::cerr << "rivo-sim: cannot write " << options.recordFile << "\n";
      return 1;
    }
  }
  // Declared after what its trace uses, so it stops before they go.
  SimServer server(directory, options.port, ConfiguredUnit(options));
  server.SetPaced(options.paced);
  // Installed before Start so that the first command is caught too. The record file gets commands
  // whether or not tracing is on, and std::endl flushes it after each one.
  server.SetTrace([&](const std::string& command, const std::string& reply) {
    if (recordFile.is_open()) recordFile << command << std::endl;
    if (tracing) Say(command + "  ->  " + Visible(reply) + "\n");
  });

  if (!server.Start()) {
    std::cerr << "rivo-sim: COM" << options.port << " is not published: " << server.StartFailure() << "\n";
    return 1;
  }
  const bool interactive = ::isatty(STDIN_FILENO) == 1;
  Say("rivo-sim: COM" + std::to_string(options.port) + " is " + server.LinkPath().string() + " -> " +
      server.DevicePath() + " (firmware " + std::to_string(options.firmwareVersion) +
      (options.demo ? ", demo" : "") + (options.paced ? ", paced" : "") + ")\n" +
      (interactive ? "Type help for the commands.\n" : ""));

  DemoScript demo;
  std::optional<Clock::time_point> nextDemoStep;
  if (options.demo) nextDemoStep = Clock::now();
  bool stdinOpen = true;
  LineReader reader;
  bool quit = false;

  while (!quit) {
    std::array<pollfd, 2> fds{pollfd{signals.ReadFd(), POLLIN, 0}, pollfd{STDIN_FILENO, POLLIN, 0}};
    int timeout = -1;
    if (nextDemoStep) {
      // Rounded up, since 0.4 ms cut to 0 would make poll return at once and spin until the step
      // is due. An overdue step gives 0, because a negative timeout would wait without end.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*nextDemoStep - Clock::now());
      timeout = static_cast<int>(std::max<long long>(0, left.count()));
    }
    // Once standard input has ended it is left out of the set; it would otherwise report ready at
    // once on each pass.
    const int ready = ::poll(fds.data(), stdinOpen ? 2 : 1, timeout);
    if (ready < 0 && errno != EINTR) break;
    if (fds[0].revents & POLLIN) break;  // Ctrl-C, SIGTERM, SIGHUP

    if (stdinOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
      std::array<char, 1024> buffer{};
      const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
      if (n <= 0 && !(n < 0 && errno == EINTR)) {
        // End of input ends an operator's session; without a terminal (run
        // from a script with no input) the unit keeps serving until a signal.
        stdinOpen = false;
        if (interactive) quit = true;
      }
      // An interrupted read passes 0 bytes here. Quit just sets a flag, so further lines from the
      // same read still run before the loop ends.
      for (const std::string& line : reader.Feed(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0)) {
        const ConsoleCommand command = ParseConsoleLine(line);
        if (command.verb == ConsoleVerb::Quit) quit = true;
        if (command.verb == ConsoleVerb::Trace) {
          tracing = command.on;
          Say(std::string("trace ") + (command.on ? "on" : "off") + "\n");
        }
        Say(RunConsoleCommand(command, server));
      }
    }

    if (nextDemoStep && Clock::now() >= *nextDemoStep) {
      const Clock::time_point now = Clock::now();
      const DemoStep step = server.WithUnit([&](UnitModel& unit) { return demo.Next(unit, now); });
      if (!step.said.empty()) Say("[demo] " + step.said + "\n");
      // Counted from the start of this step, so a late step shifts the following ones instead of
      // being made up for.
      nextDemoStep = now + step.pause;
    }
  }

  server.Stop();
  Say("rivo-sim: stopped, " + server.LinkPath().string() + " removed\n");
  return 0;
}
