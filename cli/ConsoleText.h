#pragma once

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace rivo::cli {

// rivo-cli's texts are UTF-8. A Windows console shows bytes in its own code
// page (932 on a Japanese system), so there each text goes to the console as
// UTF-16 instead; files and pipes keep the UTF-8 bytes, so that --append
// files and redirected JSON read the same on every system.

// What the system says of a standard stream's handle.
enum class HandleType { None, Disk, Character, Pipe };
struct StreamHandle {
  HandleType type = HandleType::None;
  // Only a console answers for its console mode; the NUL device and a serial
  // port are character devices too, but do not.
  bool answersConsoleMode = false;
};

enum class TextWriting {
  Utf8Bytes,     // the bytes as they are
  Utf16Console,  // as UTF-16, through the console's own call
};

[[nodiscard]] TextWriting WritingFor(StreamHandle handle);

// How many leading bytes of `bytes` end on a whole UTF-8 character: a
// character cut off at the end waits for the rest of its bytes.
[[nodiscard]] std::size_t WholeUtf8Length(std::string_view bytes);

// UTF-16 of UTF-8 text; each byte that begins no valid character becomes
// U+FFFD.
[[nodiscard]] std::u16string Utf16FromUtf8(std::string_view text);

// A stream buffer that hands whole characters, as UTF-16, to `write`
// whenever it is flushed or has gathered a good amount of text.
class ConsoleTextBuffer : public std::streambuf {
 public:
  using Writer = std::function<bool(std::u16string_view)>;
  explicit ConsoleTextBuffer(Writer write);
  ~ConsoleTextBuffer() override;
  ConsoleTextBuffer(const ConsoleTextBuffer&) = delete;
  ConsoleTextBuffer& operator=(const ConsoleTextBuffer&) = delete;

 protected:
  int_type overflow(int_type character) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  static constexpr std::size_t kWriteFrom = 4096;
  // Writes the whole characters gathered; with `everything`, a cut-off one too.
  bool Write(bool everything);

  Writer write_;
  std::string pending_;
};

}  // namespace rivo::cli
