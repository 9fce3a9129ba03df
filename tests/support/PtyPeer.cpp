/*
 * Plays the far end of a serial link over a pseudo-terminal: the constructor opens both ends and
 * links the slave under the port name, where the host can open it. Bytes go in and out through the
 * master, by direct calls or from the thread that Serve starts, and that thread must end before
 * the descriptors close.
 */
#include "tests/support/PtyPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace rivo::test {
namespace {

// In the default mode the terminal would echo bytes written to the master back to it, where they
// would read as commands, and turn CR into LF on the way to the host.
void MakeRaw(int fd) {
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) return;
  ::cfmakeraw(&tio);
  ::tcsetattr(fd, TCSANOW, &tio);
}

}  // namespace

PtyPeer::PtyPeer(const std::filesystem::path& portDirectory, int portNumber) {
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pseudo-terminal");
  slavePath_ = ::ptsname(master_);
  slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) throw std::runtime_error("cannot open " + slavePath_);
  MakeRaw(master_);
  MakeRaw(slave_);
  std::filesystem::create_directories(portDirectory);
  link_ = portDirectory / ("com" + std::to_string(portNumber));
  // create_symlink fails if the name exists, so a link left behind goes first.
  std::filesystem::remove(link_);
  std::filesystem::create_symlink(slavePath_, link_);
}

PtyPeer::~PtyPeer() {
  Stop();
  HangUp();
  std::error_code ignored;
  std::filesystem::remove(link_, ignored);
}

void PtyPeer::Send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string PtyPeer::ReceiveCommand(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string command;
  while (command.empty() || command.back() != '\r') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd entry{master_, POLLIN, 0};
    // A timeout and an interrupting signal both lead back to the deadline check.
    if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0) continue;
    char c = 0;
    // One byte at a time, so that anything after the CR stays queued for the next call.
    if (::read(master_, &c, 1) != 1) break;
    command.push_back(c);
  }
  return command;
}

void PtyPeer::Serve(std::function<std::string(const std::string&)> reply) {
  server_ = std::jthread([this, reply = std::move(reply)](std::stop_token stop) {
    while (!stop.stop_requested()) {
      // The short wait bounds how long Stop blocks on an idle line.
      std::string command = ReceiveCommand(std::chrono::milliseconds(50));
      if (command.empty() || command.back() != '\r') continue;
      command.pop_back();
      Send(reply(command));
    }
  });
}

void PtyPeer::Stop() {
  if (server_.joinable()) {
    server_.request_stop();
    server_.join();
  }
}

void PtyPeer::HangUp() {
  // The thread uses master_, so it must have ended before the close.
  Stop();
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
  slave_ = master_ = -1;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rivo-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace rivo::test
