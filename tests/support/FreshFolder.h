#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

namespace rivo::test {

// A fresh, empty folder under the system's temporary folder, removed with the
// object. Header-only and without POSIX calls, so that the tests the Windows
// build runs under Wine have one too.
class FreshFolder {
 public:
  explicit FreshFolder(const std::string& prefix) {
    static std::atomic<int> made{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            (prefix + "-" + std::to_string(now) + "-" + std::to_string(made.fetch_add(1)));
    std::filesystem::create_directories(path_);
  }
  ~FreshFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  FreshFolder(const FreshFolder&) = delete;
  FreshFolder& operator=(const FreshFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace rivo::test
