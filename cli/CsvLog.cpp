/*
 * Opens the log on construction, flushes after each row so that Append can report a failed write,
 * and tidies up on destruction.
 */
#include "cli/CsvLog.h"

#include "cli/ReadOutput.h"

namespace rivo::cli {

CsvLog::CsvLog(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code error;
  // Must come before open, which creates a missing file and would hide that it was new.
  created_ = !std::filesystem::exists(file_, error);
  stream_.open(file_, std::ios::app | std::ios::binary);
  fresh_ = created_ || std::filesystem::file_size(file_, error) == 0;
}

CsvLog::~CsvLog() {
  if (!stream_.is_open()) return;
  stream_.close();
  if (created_ && !written_) {
    std::error_code error;
    std::filesystem::remove(file_, error);
  }
}

bool CsvLog::Append(const UnitReading& reading) {
  if (!stream_.is_open()) return false;
  written_ = true;
  if (fresh_) stream_ << CsvHeader();
  stream_ << CsvRow(reading);
  stream_.flush();
  return stream_.good();
}

}  // namespace rivo::cli
