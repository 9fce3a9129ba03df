#pragma once

#include <memory>
#include <streambuf>

#include "cli/ConsoleText.h"

namespace rivo::cli {

// For as long as it lives, standard output and standard error that are a
// Windows console receive their texts as UTF-16 (cli/ConsoleText.h); any
// other stream, and every stream elsewhere, is left as it is.
class ConsoleStreams {
 public:
  ConsoleStreams();
  ~ConsoleStreams();
  ConsoleStreams(const ConsoleStreams&) = delete;
  ConsoleStreams& operator=(const ConsoleStreams&) = delete;

 private:
  std::unique_ptr<ConsoleTextBuffer> out_;
  std::unique_ptr<ConsoleTextBuffer> err_;
  std::streambuf* originalOut_ = nullptr;
  std::streambuf* originalErr_ = nullptr;
};

}  // namespace rivo::cli
