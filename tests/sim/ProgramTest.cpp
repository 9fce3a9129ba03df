/*
 * Runs the built rivo-sim as a process of its own and checks what shows only from outside: exit
 * codes, signals, printed text, the port link and the record file. ChildSim starts the program
 * directly, and a test waits with LinkAppears before it opens the port, because the child gets
 * ready in its own time. RunForOutput goes through a shell instead, to catch what is printed.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramVersion.h"
#include "core/link/DeviceLink.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo::sim {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The tests spell the link's name out as "com9", so the two have to change together.
constexpr int kPort = 9;

// rivo-sim run as a child process, with no terminal on standard input, as
// scripts run it.
class ChildSim {
 public:
  explicit ChildSim(std::vector<std::string> args) : args_(std::move(args)) {
    // Everything the child needs is made before the fork: between fork and
    // exec only plain system calls are safe.
    args_.insert(args_.begin(), RIVO_SIM_PROGRAM);
    // Points into the strings of args_, which must not change from here on; execv needs the null
    // pointer at the end.
    std::vector<char*> argv;
    for (std::string& arg : args_) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ != 0) return;
    // Only the child gets here. Standard error stays connected, so its messages appear among the
    // test's output. Should execv fail, the child ends with 127 and never runs on as a second copy
    // of the test.
    const int devNull = ::open("/dev/null", O_RDWR);
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(devNull, STDOUT_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ~ChildSim() {
    // Ends a child still running when a failed ASSERT left the test early, and collects it. After
    // Wait the process number may belong to another process, so it must not be signalled again.
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      (void)Wait();
    }
  }
  // Two copies would both end and collect the same child.
  ChildSim(const ChildSim&) = delete;
  ChildSim& operator=(const ChildSim&) = delete;

  void Signal(int signal) const { ::kill(pid_, signal); }
  // The exit status, or -1 when it did not end normally.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::vector<std::string> args_;
  pid_t pid_ = -1;
  bool waited_ = false;
};

[[nodiscard]] bool LinkAppears(const std::filesystem::path& link) {
  const auto giveUp = Clock::now() + 5s;
  // Looks at the link itself and does not follow it to the device.
  while (!std::filesystem::is_symlink(link)) {
    if (Clock::now() > giveUp) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

[[nodiscard]] std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct EndRow {
  const char* name;
  int signal;
};

class ProgramEnd : public testing::TestWithParam<EndRow> {};

TEST_P(ProgramEnd, ServesRecordsAndRemovesItsLinkOnTheSignal) {
  test::TempDir dir;
  const std::filesystem::path record = dir.Path() / "record.txt";
  const std::filesystem::path ports = dir.Path() / "ports";
  // The ports directory is not made beforehand, so the program has to create it.
  ChildSim sim({"--dir", ports.string(), "--port", std::to_string(kPort), "--firmware", "123", "--record",
                record.string()});
  ASSERT_TRUE(LinkAppears(ports / "com9"));

  {
    // In a block of its own, so that the host's end is gone before the signal is sent.
    DeviceLink link{PortMap(ports, false)};
    link.OpenPort(kPort);
    ASSERT_TRUE(link.IsOpen());
    EXPECT_EQ(link.Transact({"RV", 0}), (Reply{"", kAccepted}));
    EXPECT_EQ(link.Transact({"RVV", 100}).payload.substr(0, 19), "RIVO-COLUMN ver1.23");
  }

  sim.Signal(GetParam().signal);
  // Wait gives -1 for a process killed by the signal, so 0 means the program caught it and ended
  // by itself.
  EXPECT_EQ(sim.Wait(), 0);
  // symlink_status does not follow the link; a link left behind to a vanished device would
  // otherwise count as gone.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(ports / "com9")));
  EXPECT_EQ(ReadAll(record), "RV\nRVV\n");
}

// Started where an operator's link or another simulator has the number: the
// program says so and ends, and the link and the other simulator are as they
// were.
TEST(ProgramStart, OverAnExistingLinkOrBesideARunningSimulatorItTouchesNothing) {
  test::TempDir dir;
  const std::filesystem::path ports = dir.Path() / "ports";
  std::filesystem::create_directories(ports);
  std::filesystem::create_symlink("/dev/null", ports / "com4");
  {
    ChildSim refused({"--dir", ports.string(), "--port", "4"});
    EXPECT_EQ(refused.Wait(), 1);
  }
  EXPECT_EQ(std::filesystem::read_symlink(ports / "com4"), std::filesystem::path("/dev/null"));

  ChildSim running({"--dir", ports.string(), "--port", std::to_string(kPort)});
  // Without this wait the second simulator might get the port first.
  ASSERT_TRUE(LinkAppears(ports / "com9"));
  // Kept to show afterwards that the link was not replaced by one to another device.
  const std::filesystem::path device = std::filesystem::read_symlink(ports / "com9");
  {
    ChildSim beside({"--dir", ports.string(), "--port", std::to_string(kPort)});
    EXPECT_EQ(beside.Wait(), 1);
  }
  EXPECT_EQ(std::filesystem::read_symlink(ports / "com9"), device);
  DeviceLink link{PortMap(ports, false)};
  link.OpenPort(kPort);
  ASSERT_TRUE(link.IsOpen());
  EXPECT_EQ(link.Transact({"RV", 0}), (Reply{"", kAccepted}));
  running.Signal(SIGTERM);
  EXPECT_EQ(running.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramEnd,
                         testing::Values(EndRow{"CtrlC", SIGINT}, EndRow{"Terminate", SIGTERM},
                                         EndRow{"HangUp", SIGHUP}),
                         rivo::test::RowName());

TEST(ProgramOptions, VersionTextGoesOutAsItsBytes) {
  test::TempDir dir;
  const std::filesystem::path ports = dir.Path() / "ports";
  ChildSim sim({"--dir", ports.string(), "--port", std::to_string(kPort), "--version-text", "\\x83\\x8A\\x83\\x7B"});
  ASSERT_TRUE(LinkAppears(ports / "com9"));
  DeviceLink link{PortMap(ports, false)};
  link.OpenPort(kPort);
  ASSERT_TRUE(link.IsOpen());
  const std::string version = link.Transact({"RVV", 100}).payload;
  EXPECT_EQ(version.size(), 100U);
  // No shell lies between, so the program itself turns the escapes into four bytes; " ver2.00"
  // adds eight.
  EXPECT_EQ(version.substr(0, 12), "\x83\x8A\x83\x7B ver2.00");
}

TEST(ProgramOptions, BadOptionEndsWithUsage) {
  ChildSim sim({"--port", "0"});
  // Unlike the 1 for a port that is already in use.
  EXPECT_EQ(sim.Wait(), 2);
}

struct Printed {
  std::string output;
  // Stays -1 if the pipe could not be opened.
  int exitCode = -1;
};

// Runs rivo-sim with one option, on a port directory of its own, and takes
// what it prints. A program that served instead of answering is ended after
// a while and reports 124.
[[nodiscard]] Printed RunForOutput(const std::string& option) {
  Printed printed;
  test::TempDir dir;
  // The directory is quoted for the shell but the option is not, so it has to be a plain word.
  const std::string command = "timeout 20 " + std::string(RIVO_SIM_PROGRAM) + " --dir '" + dir.Path().string() +
                              "' " + option + " < /dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return printed;
  char buffer[256];
  // Reads up to the end of the output before pclose, and appends by length because the buffer has
  // no closing NUL.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.output.append(buffer, n);
  const int status = ::pclose(pipe);
  printed.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return printed;
}

TEST(ProgramOptions, VersionPrintsNameAndVersionAndEnds) {
  const Printed printed = RunForOutput("--version");
  EXPECT_EQ(printed.exitCode, 0);
  EXPECT_EQ(printed.output, std::string("rivo-sim ") + kProgramVersion + "\n");
}

TEST(ProgramOptions, HelpListsTheOptions) {
  const Printed printed = RunForOutput("--help");
  EXPECT_EQ(printed.exitCode, 0);
  // With a start position of 0, rfind can match only at the very beginning.
  EXPECT_EQ(printed.output.rfind("usage: rivo-sim", 0), 0u) << printed.output;
  for (const char* option : {"--port", "--dir", "--demo", "--version"}) {
    EXPECT_NE(printed.output.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace rivo::sim
