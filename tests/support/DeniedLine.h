#pragma once

#include <cerrno>
#include <string>
#include <utility>

#include "core/link/SerialLine.h"

namespace rivo::test {

// A line that the operator may not open: stands for a device node whose
// permissions deny the user, which a test running as root cannot provoke.
// `group` is the group the open result names as the device's owner.
class DeniedLine final : public SerialLine {
 public:
  explicit DeniedLine(std::string group = {}) : group_(std::move(group)) {}

  OpenResult Open(const std::string& device) override { return {OpenFailure::Denied, device, EACCES, group_}; }
  void Close() override {}
  [[nodiscard]] bool IsOpen() const override { return false; }
  void DiscardInput() override {}
  void Write(std::string_view) override {}
  std::size_t Read(std::span<char>, std::chrono::milliseconds) override { return 0; }
  [[nodiscard]] bool IsGone() const override { return false; }

 private:
  std::string group_;
};

}  // namespace rivo::test
