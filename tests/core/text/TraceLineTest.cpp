/*
 * Fixes the exact text of trace lines: EscapedBytes turns raw bytes into printable ASCII, and
 * TraceLine puts time, direction and an optional status around them.
 */
#include "core/text/TraceLine.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace rivo {
namespace {

using namespace std::string_literals;

struct EscapeCase {
  const char* name;
  std::string bytes;
  const char* expected;
};

class Escapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(Escapes, KeepPrintableAsciiAndNameTheRest) { EXPECT_EQ(EscapedBytes(GetParam().bytes), GetParam().expected); }

// The backslash itself is doubled, so an escape in the output can't be confused with the same
// characters in the input. The Nul row needs the s suffix: a plain literal would end the string
// after "OK".
INSTANTIATE_TEST_SUITE_P(
    TraceLine, Escapes,
    testing::Values(EscapeCase{"Command", "RVSP2=05DC\r", "RVSP2=05DC\\r"},
                    EscapeCase{"ReplyWithBlanks", "OK   :0001\r", "OK   :0001\\r"},
                    EscapeCase{"LineFeedAndTab", "a\nb\t", "a\\nb\\t"},
                    EscapeCase{"Backslash", "a\\b", "a\\\\b"},
                    EscapeCase{"Nul", "OK\0x"s, "OK\\x00x"},
                    EscapeCase{"HighByte", "\xFF\x80", "\\xFF\\x80"},
                    EscapeCase{"Delete", "\x7F", "\\x7F"},
                    EscapeCase{"Empty", "", ""}),
    rivo::test::RowName());

// 12,345,678 microseconds read as 12 seconds and six decimals, the seconds padded to five places.
TEST(TraceLine, SentLineHasTimeDirectionAndBytes) {
  EXPECT_EQ(TraceLine(std::chrono::microseconds(12'345'678), TraceDirection::Sent, "RVRC1\r", std::nullopt),
            "   12.345678 > RVRC1\\r\n");
}

TEST(TraceLine, ReceivedLineEndsWithTheStatus) {
  EXPECT_EQ(TraceLine(std::chrono::microseconds(5), TraceDirection::Received, "ERR12:\r", 12),
            "    0.000005 < ERR12:\\r  status 12\n");
  // With no bytes received, the blank after the arrow and the two before the status stand
  // together, which makes three.
  EXPECT_EQ(TraceLine(std::chrono::microseconds(1'000'000), TraceDirection::Received, "", 100),
            "    1.000000 <   status 100\n");
}

}  // namespace
}  // namespace rivo
