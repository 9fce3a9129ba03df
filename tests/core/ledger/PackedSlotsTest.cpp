// The figures of a reading as PostgreSQL packs them for a report's load: 41
// big-endian 32-bit integers in slot order, or nothing when they are not whole.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "core/device/DeviceState.h"
#include "core/ledger/LedgerSchema.h"
#include "tests/support/RowName.h"

namespace rivo::ledger {
namespace {

// With 41 slots this is 164 bytes, the one length the rows below expect to be taken.
constexpr std::size_t kPackedSize = 4 * kSlotCount;

struct PackedRow {
  const char* name;
  std::size_t size;                              // bytes in all, zero but where `bytes` says
  std::map<std::size_t, unsigned char> bytes;    // offset → byte
  std::optional<std::map<int, std::int32_t>> expected;  // slot → figure (others 0); empty: refused
};

// Builds the bytes from a sparse description. Offsets must stay below row.size, because operator[]
// does not check them.
[[nodiscard]] std::string Packed(const PackedRow& row) {
  std::string packed(row.size, '\0');
  for (const auto& [offset, byte] : row.bytes) packed[offset] = static_cast<char>(byte);
  return packed;
}

class PackedRows : public testing::TestWithParam<PackedRow> {};

TEST_P(PackedRows, GiveTheFiguresInSlotOrderOrNothing) {
  const auto slots = UnpackSlots(Packed(GetParam()));
  // An ASSERT, so that a mismatch ends the test before either optional is dereferenced below.
  ASSERT_EQ(slots.has_value(), GetParam().expected.has_value());
  if (!slots) return;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // Slots the row does not name must be 0, so a figure that lands in a neighbouring slot fails
    // too.
    const auto given = GetParam().expected->find(slot);
    EXPECT_EQ((*slots)[static_cast<std::size_t>(slot)], given != GetParam().expected->end() ? given->second : 0)
        << "slot " << slot;
  }
}

// Offset of the slot's highest byte; its lowest byte is at + 3.
constexpr std::size_t kSalesSlotByte = 4 * DeviceState::kSalesCounterSlot;
constexpr std::size_t kInsertedSlotByte = 4 * DeviceState::kInsertedAmountSlot;
constexpr std::size_t kFirmwareSlotByte = 4 * DeviceState::kFirmwareVersionSlot;

// Each row sets only the bytes that matter: 0xff at + 2 and + 3 makes 65535, 0x01 and 0x02 there
// make 1 * 256 + 2 = 258, and 0x80 in the highest byte alone sets the sign bit, giving the
// smallest 32-bit value. A length one byte off either way is refused whole.
const PackedRow kRows[] = {
    {"AllZero", kPackedSize, {}, std::map<int, std::int32_t>{}},
    {"FirstPriceLowByteLast", kPackedSize, {{3, 0x78}}, std::map<int, std::int32_t>{{0, 120}}},
    {"CounterAtItsTop", kPackedSize, {{kSalesSlotByte + 2, 0xff}, {kSalesSlotByte + 3, 0xff}},
     std::map<int, std::int32_t>{{DeviceState::kSalesCounterSlot, 65535}}},
    {"NegativeIsSigned", kPackedSize, {{kInsertedSlotByte, 0x80}},
     std::map<int, std::int32_t>{{DeviceState::kInsertedAmountSlot, std::numeric_limits<std::int32_t>::min()}}},
    {"LastSlotLastBytes", kPackedSize, {{kFirmwareSlotByte + 2, 0x01}, {kFirmwareSlotByte + 3, 0x02}},
     std::map<int, std::int32_t>{{DeviceState::kFirmwareVersionSlot, 258}}},
    {"OneByteShort", kPackedSize - 1, {}, std::nullopt},
    {"OneByteOver", kPackedSize + 1, {}, std::nullopt},
    {"Empty", 0, {}, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Slots, PackedRows, testing::ValuesIn(kRows), test::RowName());

}  // namespace
}  // namespace rivo::ledger
