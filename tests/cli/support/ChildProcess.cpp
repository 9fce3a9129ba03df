/*
 * Starts a program with fork and execve and collects what it leaves. Its output goes straight to
 * two files, so it can be read while the child runs, and no output pipe can fill up and block the
 * child. Wait reaps the child, turns its status into an exit code, reads both files and sets pid_
 * to -1; after that Signal, another Wait and the destructor leave the old process id alone.
 */
#include "tests/cli/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace rivo::test {
namespace {

using namespace std::chrono_literals;
// Numbers the children of this test process, so that several in one scratch directory get files of
// their own, such as child0.out and child1.out.
std::atomic<int> childCount{0};

}  // namespace

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

ChildProcess::ChildProcess(const std::filesystem::path& scratch, const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment) {
  const int n = childCount++;
  outPath_ = scratch / ("child" + std::to_string(n) + ".out");
  errPath_ = scratch / ("child" + std::to_string(n) + ".err");

  // Everything the child needs is made before fork: after it only
  // async-signal-safe calls.
  std::vector<std::string> envText;
  // An entry given here replaces the test's own of the same name: with two,
  // the child would see the first.
  auto overridden = [&](std::string_view entry) {
    // The '=' stays part of the name, so that HOMEPAGE=x does not count as a replacement for HOME.
    const std::string_view name = entry.substr(0, entry.find('=') + 1);
    return std::ranges::any_of(environment, [&](const std::string& e) { return e.starts_with(name); });
  };
  for (char** e = environ; *e != nullptr; ++e) {
    if (!overridden(*e)) envText.emplace_back(*e);
  }
  for (const std::string& entry : environment) envText.push_back(entry);
  std::vector<char*> env;
  // The pointers reach into the strings of envText, which therefore must not grow or change from
  // here on.
  for (std::string& entry : envText) env.push_back(entry.data());
  env.push_back(nullptr);
  std::vector<std::string> argText = argv;
  std::vector<char*> args;
  for (std::string& arg : argText) args.push_back(arg.data());
  args.push_back(nullptr);

  int pipeFds[2] = {-1, -1};
  // Close-on-exec keeps these descriptors out of every program started later; a copy of the write
  // end held elsewhere would keep the child from seeing the end of its input. dup2 leaves the flag
  // off its copies, so 0, 1 and 2 stay open. If no pipe can be had, pid_ stays -1 and Wait returns
  // a default result.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
  const int outFd = ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int errFd = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

  pid_ = ::fork();
  // The child must not get past this block: if execve fails, _exit ends it with 127, without
  // running the test's exit handlers or flushing its copied buffers.
  if (pid_ == 0) {
    ::dup2(pipeFds[0], STDIN_FILENO);
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    ::execve(args[0], args.data(), env.data());
    ::_exit(127);
  }
  ::close(pipeFds[0]);
  ::close(outFd);
  ::close(errFd);
  stdin_ = pipeFds[1];
}

ChildProcess::~ChildProcess() {
  // A child nobody waited for is killed and also reaped, so that no zombie is left.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  CloseStdin();
}

void ChildProcess::WriteStdin(const std::string& text) {
  if (stdin_ >= 0) (void)!::write(stdin_, text.data(), text.size());
}

void ChildProcess::CloseStdin() {
  if (stdin_ >= 0) ::close(stdin_);
  // Makes a second call harmless, which matters because both Wait and the destructor call this.
  stdin_ = -1;
}

void ChildProcess::Signal(int signal) {
  if (pid_ > 0) ::kill(pid_, signal);
}

std::string ChildProcess::OutputSoFar() const { return ReadWholeFile(outPath_); }

bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds limit) const {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (OutputSoFar().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(10ms);
  }
  // A last look, since the text may have arrived during the final sleep.
  return OutputSoFar().find(text) != std::string::npos;
}

// Standard input stays open while this waits: a child that reads to the end of its input needs
// CloseStdin first, or it runs into the limit.
ChildResult ChildProcess::Wait(std::chrono::milliseconds limit) {
  ChildResult result;
  if (pid_ <= 0) return result;
  const auto end = std::chrono::steady_clock::now() + limit;
  // A descriptor that becomes readable the moment the child ends, so that the
  // benchmarks time the child and not a polling step; where there is none,
  // waitpid is asked every 5 ms.
  // (Through syscall: glibc 2.36 declares pidfd_open without C linkage for C++.)
  const int exited = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    // Rounded up, so that a remaining 0.4 ms counts as 1 ms and the child is not killed before its
    // time is over.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left <= 0ms) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      // Replaces the status of the kill, which would otherwise be reported as 128 + 9 = 137.
      status = -1;
      break;
    }
    if (exited >= 0) {
      pollfd wait{exited, POLLIN, 0};
      ::poll(&wait, 1, static_cast<int>(std::min(left, 1000ms).count()));
    } else {
      std::this_thread::sleep_for(5ms);
    }
  }
  if (exited >= 0) ::close(exited);
  pid_ = -1;
  CloseStdin();
  if (status == -1) {
    result.exitCode = -1;
  } else if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.exitCode = 128 + WTERMSIG(status);
  }
  result.out = ReadWholeFile(outPath_);
  result.err = ReadWholeFile(errPath_);
  return result;
}

}  // namespace rivo::test
