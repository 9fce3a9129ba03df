/*
 * Forks a child, puts the limits on it, runs the given call there and sends the outcome back
 * through a pipe as text. Dropping root or capping the file size cannot be undone by the process,
 * so it happens in a child that ends afterwards. The parent reads the pipe to its end, collects
 * the child and turns the text back into an optional error.
 */
#include "tests/core/ledger/InChild.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace rivo::test {
namespace {

constexpr uid_t kNobody = 65534;

// Loops because write may take fewer bytes than asked. On failure it gives up silently, and the
// parent judges by what arrived.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

[[nodiscard]] std::optional<ledger::StoreError> ApplyLimits(const ChildLimits& limits) {
  // The group goes first: once the user is no longer root, setgid would be refused. Without root
  // nothing needs to change.
  if (limits.unprivileged && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
    return ledger::StoreError{ledger::StoreFault::Other, "the child could not become nobody"};
  }
  if (limits.fileSizeLimit) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{*limits.fileSizeLimit, *limits.fileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      return ledger::StoreError{ledger::StoreFault::Other, "the child could not limit the file size"};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ledger::StoreError> InChild(const ChildLimits& limits,
                                          const std::function<std::optional<ledger::StoreError>()>& call) {
  int pipeEnds[2] = {-1, -1};
  if (::pipe(pipeEnds) != 0) return ledger::StoreError{ledger::StoreFault::Other, "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    auto outcome = ApplyLimits(limits);
    // Runs the call just when all limits hold; otherwise their error is the outcome.
    if (!outcome) outcome = call();
    // "ok", or the fault's number, a newline and the message.
    WriteAll(pipeEnds[1], outcome ? std::to_string(static_cast<int>(outcome->fault)) + "\n" + outcome->message
                                  : std::string("ok"));
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  // Reading ends when no write end is open, which is why the parent closes its own first. It also
  // comes before waitpid, since a child with a message larger than the pipe would otherwise block
  // for good.
  std::string said;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) said.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.empty()) {
    return ledger::StoreError{ledger::StoreFault::Other, "the child ended without an outcome"};
  }
  if (said == "ok") return std::nullopt;
  // Splits at the first newline, so the message may contain more of them: "2\na\nb" gives fault 2
  // and the message "a\nb".
  const auto newline = said.find('\n');
  return ledger::StoreError{static_cast<ledger::StoreFault>(std::stoi(said.substr(0, newline))),
                            said.substr(newline + 1)};
}

}  // namespace rivo::test
