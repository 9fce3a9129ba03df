// Integer fields of a PostgreSQL result in the text form and in the binary
// form the report's loads ask for, read from results built in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ledger/PgConnection.h"
#include "tests/support/RowName.h"

namespace rivo::ledger {
namespace {

// The format codes libpq itself uses for a column.
constexpr int kTextForm = 0;
constexpr int kBinaryForm = 1;

struct IntegerRow {
  const char* name;
  int form;
  std::string bytes;
  std::int64_t expected;
};

// A one-row, one-column result holding `bytes` in `form`.
[[nodiscard]] PgResult ResultHolding(const IntegerRow& row) {
  // A null connection is allowed here, so no server is needed.
  PgResult result(PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK));
  PGresAttDesc column{};
  column.name = const_cast<char*>("value");
  column.format = row.form;
  // A binary integer has its byte count as type length; -1 marks a type of variable length, as
  // text is.
  column.typlen = row.form == kBinaryForm ? static_cast<int>(row.bytes.size()) : -1;
  // The columns must be set before the value, since PQsetvalue refuses a field number the result
  // does not have. Both calls return 0 on failure.
  EXPECT_EQ(PQsetResultAttrs(result.get(), 1, &column), 1);
  // Row 0 of a result without rows appends one. The length is passed because binary values contain
  // zero bytes.
  EXPECT_EQ(PQsetvalue(result.get(), 0, 0, const_cast<char*>(row.bytes.data()), static_cast<int>(row.bytes.size())), 1);
  return result;
}

[[nodiscard]] std::string Bytes(std::initializer_list<unsigned char> values) {
  return {values.begin(), values.end()};
}

class PgIntegerRows : public testing::TestWithParam<IntegerRow> {};

TEST_P(PgIntegerRows, ReadsTheFieldInItsForm) {
  const auto result = ResultHolding(GetParam());
  // The form is not passed in: PgInteger has to learn it from the result.
  EXPECT_EQ(PgInteger(result.get(), 0, 0), GetParam().expected);
}

// In binary the byte count decides the integer's width and so its sign: ff ff is -1 as two bytes,
// while 00 00 ff ff is 65535 as four. A width of three bytes gives 0 and no error.
const IntegerRow kRows[] = {
    {"TextDigits", kTextForm, "65535", 65535},
    {"TextNegative", kTextForm, "-32768", -32768},
    {"TextMilliseconds", kTextForm, "1704067200000", 1'704'067'200'000},
    {"SmallintMinusOne", kBinaryForm, Bytes({0xff, 0xff}), -1},
    {"IntegerCounterTop", kBinaryForm, Bytes({0x00, 0x00, 0xff, 0xff}), 65535},
    {"IntegerNegativeOffset", kBinaryForm, Bytes({0xff, 0xff, 0x8f, 0x80}), -28800},
    {"IntegerLargest", kBinaryForm, Bytes({0x7f, 0xff, 0xff, 0xff}), 2'147'483'647},
    {"BigintMilliseconds", kBinaryForm, Bytes({0x00, 0x00, 0x01, 0x8c, 0xc2, 0x51, 0xf4, 0x00}), 1'704'067'200'000},
    {"BigintBeforeTheEpoch", kBinaryForm, Bytes({0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfc, 0x18}), -1000},
    {"BinaryOfNoIntegerWidth", kBinaryForm, Bytes({0x01, 0x02, 0x03}), 0},
};

INSTANTIATE_TEST_SUITE_P(Fields, PgIntegerRows, testing::ValuesIn(kRows), test::RowName());

}  // namespace
}  // namespace rivo::ledger
