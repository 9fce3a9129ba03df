#pragma once

#include <filesystem>
#include <fstream>

#include "cli/UnitReading.h"

namespace rivo::cli {

// The sales log of "read --append": opened before anything is sent, so that
// a log that cannot be written costs no exchange, and written only with a
// read that counted. A log this run created and never wrote to is removed
// again, so a failed read leaves the directory as it was.
class CsvLog {
 public:
  explicit CsvLog(std::filesystem::path file);
  ~CsvLog();
  CsvLog(const CsvLog&) = delete;
  CsvLog& operator=(const CsvLog&) = delete;

  [[nodiscard]] bool Opened() const { return stream_.is_open(); }
  // One row, after the header when the file was new or empty; false when it
  // could not be written.
  [[nodiscard]] bool Append(const UnitReading& reading);

 private:
  std::filesystem::path file_;
  std::ofstream stream_;
  bool created_ = false;
  bool fresh_ = false;
  bool written_ = false;
};

}  // namespace rivo::cli
