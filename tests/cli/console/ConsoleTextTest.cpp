/*
 * Covers the way of text to a console. WritingFor chooses between UTF-16 and plain UTF-8 bytes,
 * WholeUtf8Length tells how much of a run of bytes can be converted yet, Utf16FromUtf8 converts,
 * and ConsoleTextBuffer hands UTF-16 to a write function. The first three are checked by tables;
 * the buffer is driven through a std::ostream, with lambdas standing in for the console.
 */
#include "cli/ConsoleText.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rivo::cli {
namespace {

struct WritingCase {
  const char* name;
  // Both members have to agree before UTF-16 is chosen: NulDevice is a Character handle but has
  // false, TerminalPipe has true but is a Pipe, and both get bytes.
  StreamHandle handle;
  TextWriting expected;
};

class Writing : public testing::TestWithParam<WritingCase> {};

TEST_P(Writing, IsUtf16OnlyForAConsole) { EXPECT_EQ(WritingFor(GetParam().handle), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    ConsoleText, Writing,
    testing::Values(WritingCase{"Console", {HandleType::Character, true}, TextWriting::Utf16Console},
                    WritingCase{"NulDevice", {HandleType::Character, false}, TextWriting::Utf8Bytes},
                    WritingCase{"AppendFile", {HandleType::Disk, false}, TextWriting::Utf8Bytes},
                    WritingCase{"Pipe", {HandleType::Pipe, false}, TextWriting::Utf8Bytes},
                    // A terminal emulator that talks to the program through a
                    // pipe shows UTF-8 itself.
                    WritingCase{"TerminalPipe", {HandleType::Pipe, true}, TextWriting::Utf8Bytes},
                    WritingCase{"NoStream", {HandleType::None, false}, TextWriting::Utf8Bytes}),
    rivo::test::RowName());

struct ConversionCase {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, GivesUtf16) { EXPECT_EQ(Utf16FromUtf8(GetParam().utf8), GetParam().utf16); }

// Each malformed byte in these rows becomes its own U+FFFD, and a valid byte behind it survives:
// E7 B2 followed by z gives two replacements and the z. A character beyond the basic plane takes
// two UTF-16 units, so U+1F600 becomes D83D DE00.
INSTANTIATE_TEST_SUITE_P(
    ConsoleText, Conversion,
    testing::Values(
        ConversionCase{"Ascii", "price 1500\n", u"price 1500\n"},
        ConversionCase{"Japanese", "精算カウンタ:0007", u"精算カウンタ:0007"},
        ConversionCase{"TwoByteCharacters", "\xC2\xA5\xC3\xA9", u"\u00A5\u00E9"},
        ConversionCase{"BeyondTheBasicPlane", "\xF0\x9F\x98\x80", u"\U0001F600"},
        ConversionCase{"StrayContinuationByte", "a\x80z", u"a\uFFFDz"},
        ConversionCase{"CutOffAtTheEnd", "a\xE7\xB2", u"a\uFFFD\uFFFD"},
        ConversionCase{"CutOffByAscii", "\xE7\xB2z", u"\uFFFD\uFFFDz"},
        ConversionCase{"OverlongSlash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        ConversionCase{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        ConversionCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        ConversionCase{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    rivo::test::RowName());

struct WholeCase {
  const char* name;
  std::string bytes;
  // How many leading bytes are ready to be converted. For a, E7, B2 it is 1, because two bytes of
  // a three-byte character still wait for the last; with all three bytes present it is 4.
  std::size_t whole;
};

class Whole : public testing::TestWithParam<WholeCase> {};

TEST_P(Whole, KeepsACutOffCharacterBack) { EXPECT_EQ(WholeUtf8Length(GetParam().bytes), GetParam().whole); }

INSTANTIATE_TEST_SUITE_P(ConsoleText, Whole,
                         testing::Values(WholeCase{"Empty", "", 0}, WholeCase{"Ascii", "abc", 3},
                                         WholeCase{"WholeJapanese", "a精", 4},
                                         WholeCase{"LeadByteOnly", "a\xE7", 1},
                                         WholeCase{"TwoOfThreeBytes", "a\xE7\xB2", 1},
                                         WholeCase{"ThreeOfFourBytes", "a\xF0\x9F\x98", 1},
                                         WholeCase{"WholeFourBytes", "a\xF0\x9F\x98\x80", 5},
                                         // Not the start of anything: the conversion replaces it.
                                         WholeCase{"StrayContinuation", "a\x80", 2}),
                         rivo::test::RowName());

// What a console receives, text by text.
struct Console {
  // One entry for each call of the write function, so that a test can examine the single parts as
  // well as the joined text.
  std::vector<std::u16string> texts;
  [[nodiscard]] std::u16string All() const {
    std::u16string all;
    for (const auto& text : texts) all += text;
    return all;
  }
};

TEST(ConsoleTextBuffer, FlushedMidCharacterWritesOnlyWholeCharacters) {
  // Declared outside the block because the buffer's lambda refers to it and the texts are read
  // after the buffer is gone.
  Console console;
  {
    ConsoleTextBuffer buffer([&](std::u16string_view text) {
      console.texts.emplace_back(text);
      // Reports the write as done; false would fail the stream, as the last test shows.
      return true;
    });
    // Declared after the buffer, so it is destroyed first and never points to a buffer that no
    // longer exists.
    std::ostream stream(&buffer);
    const std::string text = "総売上(円):1500\n";
    // Byte by byte, flushed after each: a character's first bytes wait.
    for (const char byte : text) stream << byte << std::flush;
  }
  EXPECT_EQ(console.All(), u"総売上(円):1500\n");
  for (const auto& text : console.texts) EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos);
}

TEST(ConsoleTextBuffer, ALongTextArrivesWholeWithoutAFlush) {
  Console console;
  std::u16string expected;
  {
    ConsoleTextBuffer buffer([&](std::u16string_view text) {
      console.texts.emplace_back(text);
      return true;
    });
    std::ostream stream(&buffer);
    // Long enough to be written in parts; put byte by byte, so that the
    // parts' ends fall inside characters (7 bytes a line).
    const std::string line = "不足\n";
    for (int count = 0; count < 2000; ++count) {
      for (const char byte : line) stream.put(byte);
      expected += u"不足\n";
    }
    // Asked while the buffer still lives: 2000 lines of 7 bytes are 14000 bytes without a flush,
    // so some must have been written already. The comparison after the block also needs the rest,
    // which has to go out when the buffer is destroyed.
    EXPECT_FALSE(console.texts.empty());
  }
  EXPECT_EQ(console.All(), expected);
  for (const auto& text : console.texts) EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos);
}

TEST(ConsoleTextBuffer, AFailedWriteFailsTheStream) {
  // The failure has to travel from the write function through the buffer to the stream, which sets
  // badbit when its buffer reports a failed flush.
  ConsoleTextBuffer buffer([](std::u16string_view) { return false; });
  std::ostream stream(&buffer);
  stream << "精算" << std::flush;
  EXPECT_TRUE(stream.bad());
}

}  // namespace
}  // namespace rivo::cli
