// Standard output and error on a Windows console: UTF-16 through
// WriteConsoleW.
#include <windows.h>

#include <iostream>
#include <string_view>

#include "cli/ConsoleStreams.h"

namespace rivo::cli {
namespace {

[[nodiscard]] HandleType TypeOf(HANDLE handle) {
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: return HandleType::Disk;
    case FILE_TYPE_CHAR: return HandleType::Character;
    case FILE_TYPE_PIPE: return HandleType::Pipe;
    default: return HandleType::None;
  }
}

[[nodiscard]] StreamHandle Describe(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return {};
  DWORD mode = 0;
  return {TypeOf(handle), GetConsoleMode(handle, &mode) != 0};
}

// The console may take a long text in parts.
[[nodiscard]] bool WriteToConsole(HANDLE console, std::u16string_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.data()), static_cast<DWORD>(text.size()),
                       &written, nullptr) ||
        written == 0) {
      return false;
    }
    text.remove_prefix(written);
  }
  return true;
}

// Puts a console text buffer under `stream` when `which` is a console;
// returns the buffer it replaced, or none.
std::streambuf* OntoConsole(std::ostream& stream, DWORD which, std::unique_ptr<ConsoleTextBuffer>& buffer) {
  HANDLE handle = GetStdHandle(which);
  if (WritingFor(Describe(handle)) != TextWriting::Utf16Console) return nullptr;
  stream.flush();
  buffer = std::make_unique<ConsoleTextBuffer>([handle](std::u16string_view text) {
    return WriteToConsole(handle, text);
  });
  return stream.rdbuf(buffer.get());
}

}  // namespace

ConsoleStreams::ConsoleStreams() {
  originalOut_ = OntoConsole(std::cout, STD_OUTPUT_HANDLE, out_);
  originalErr_ = OntoConsole(std::cerr, STD_ERROR_HANDLE, err_);
}

ConsoleStreams::~ConsoleStreams() {
  if (originalOut_ != nullptr) {
    std::cout.flush();
    std::cout.rdbuf(originalOut_);
  }
  if (originalErr_ != nullptr) {
    std::cerr.flush();
    std::cerr.rdbuf(originalErr_);
  }
}

}  // namespace rivo::cli
