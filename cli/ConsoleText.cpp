/*
 * Gathers UTF-8 bytes written to a stream and hands them on as UTF-16 through a callback. overflow
 * and xsputn only add to pending_; Write takes the whole characters off its front, converts them
 * and calls write_, either on a flush or once kWriteFrom bytes are waiting. A character split
 * between two writes therefore stays in pending_ until its remaining bytes arrive, and only the
 * destructor pushes out an unfinished one.
 */
#include "cli/ConsoleText.h"

#include <utility>

namespace rivo::cli {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// The length of the character a UTF-8 lead byte begins, 0 for a byte that
// begins none (a continuation byte, or one never used).
[[nodiscard]] std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could begin only overlong forms, and a lead above F4 would pass U+10FFFF, so they
  // count as no lead at all.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

[[nodiscard]] bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The smallest code point a sequence of each length may carry: anything
// below is an overlong form.
[[nodiscard]] char32_t SmallestFor(std::size_t length) {
  switch (length) {
    case 2: return 0x80;
    case 3: return 0x800;
    default: return 0x10000;
  }
}

}  // namespace

TextWriting WritingFor(StreamHandle handle) {
  return handle.type == HandleType::Character && handle.answersConsoleMode ? TextWriting::Utf16Console
                                                                           : TextWriting::Utf8Bytes;
}

std::size_t WholeUtf8Length(std::string_view bytes) {
  // A character is at most four bytes: only the last three can be the start
  // of one still missing bytes.
  const std::size_t size = bytes.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if (IsContinuation(byte)) continue;
    const std::size_t length = SequenceLength(byte);
    // For "a" E3 81, back is 2 at E3, whose length 3 exceeds it, so 1 is returned and two bytes
    // wait. An invalid byte has length 0 and is not held back, since no later byte could complete
    // it.
    return length > back ? size - back : size;
  }
  return size;
}

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = SequenceLength(lead);
    if (length == 1) {
      out.push_back(static_cast<char16_t>(lead));
      ++at;
      continue;
    }
    bool whole = length != 0 && at + length <= text.size();
    // The shift leaves the lead's payload bits: for E3 81 82 the mask is 0x0F, giving 3, and the
    // loop builds 0x3042.
    char32_t code = length == 0 ? 0 : lead & (0x7F >> length);
    for (std::size_t i = 1; whole && i < length; ++i) {
      const auto byte = static_cast<unsigned char>(text[at + i]);
      whole = IsContinuation(byte);
      code = (code << 6) | (byte & 0x3F);
    }
    if (!whole || code < SmallestFor(length) || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(kReplacement);
      // Moves on by one byte, not by length, so that a valid character right after a broken lead
      // is still read.
      ++at;
      continue;
    }
    if (code >= 0x10000) {
      // U+1F600 leaves 0xF600 here, which splits into D83D and DE00.
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    at += length;
  }
  return out;
}

ConsoleTextBuffer::ConsoleTextBuffer(Writer write) : write_(std::move(write)) {}

// May call write_ one last time, so whatever the callback uses must outlive the buffer.
ConsoleTextBuffer::~ConsoleTextBuffer() { Write(true); }

ConsoleTextBuffer::int_type ConsoleTextBuffer::overflow(int_type character) {
  if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
  // No put area is ever set, so each character put singly arrives here.
  pending_.push_back(traits_type::to_char_type(character));
  if (pending_.size() >= kWriteFrom && !Write(false)) return traits_type::eof();
  return character;
}

std::streamsize ConsoleTextBuffer::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  if (pending_.size() >= kWriteFrom && !Write(false)) return 0;
  return count;
}

int ConsoleTextBuffer::sync() { return Write(false) ? 0 : -1; }

bool ConsoleTextBuffer::Write(bool everything) {
  const std::size_t whole = everything ? pending_.size() : WholeUtf8Length(pending_);
  if (whole == 0) return true;
  const std::u16string text = Utf16FromUtf8(std::string_view(pending_).substr(0, whole));
  // Erased before write_ runs, so text whose write fails is not sent again.
  pending_.erase(0, whole);
  return write_(text);
}

}  // namespace rivo::cli
