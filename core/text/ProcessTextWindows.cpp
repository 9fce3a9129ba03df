// The command line and the environment on Windows, read as UTF-16 from the
// system: main's argv and getenv carry the ANSI code page's rendering, which
// has already lost what the code page cannot hold.
#include <windows.h>
// After windows.h, which it needs; WIN32_LEAN_AND_MEAN leaves it out.
#include <shellapi.h>

#include <cwchar>
#include <string>
#include <string_view>

#include "core/text/ProcessText.h"
#include "core/text/Utf16Text.h"

namespace rivo {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 code units");

[[nodiscard]] std::u16string_view Utf16Of(const wchar_t* text, std::size_t length) {
  return {reinterpret_cast<const char16_t*>(text), length};
}

// The local memory that CommandLineToArgvW gives, freed on every way out.
struct SplitCommandLine {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);  // after count, which it sets
  SplitCommandLine() = default;
  ~SplitCommandLine() {
    if (arguments != nullptr) ::LocalFree(arguments);
  }
  SplitCommandLine(const SplitCommandLine&) = delete;
  SplitCommandLine& operator=(const SplitCommandLine&) = delete;
};

}  // namespace

std::vector<std::string> ProgramArguments(int argc, const char* const* argv) {
  const SplitCommandLine line;
  if (line.arguments == nullptr) {
    // Only when the system has no memory to split it: the code page's
    // rendering is still right for every ASCII argument.
    if (argc < 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
  }
  std::vector<std::u16string> wide;
  wide.reserve(static_cast<std::size_t>(line.count));
  for (int i = 0; i < line.count; ++i) {
    const wchar_t* argument = line.arguments[i];
    wide.emplace_back(Utf16Of(argument, std::wcslen(argument)));
  }
  return Utf8Arguments(wide);
}

std::optional<std::string> EnvironmentVariable(const char* name) {
  const std::wstring wideName(name, name + std::char_traits<char>::length(name));
  std::wstring value;
  for (;;) {
    // With room for the value and its terminating zero, the call gives the
    // value's length without it; with too little, the room it needs.
    const DWORD room = static_cast<DWORD>(value.size());
    ::SetLastError(ERROR_SUCCESS);
    const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), room);
    if (length == 0) {
      if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    if (length < room) {
      value.resize(length);
      return Utf8FromUtf16(Utf16Of(value.data(), value.size()));
    }
    value.assign(length, L'\0');  // the variable may have grown in between: asked again
  }
}

}  // namespace rivo
