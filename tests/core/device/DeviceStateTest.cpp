/*
 * Pins the layout of the device record, an array of 41 slots whose named accessors return
 * references into it. One table writes through an accessor and checks the whole array, which fixes
 * the slot order. Two smaller tables cover the bit read out of the configuration flags and the
 * choice of a box entry for a stored option value.
 */
#include "core/device/DeviceState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "core/device/OptionEntry.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

// The const object compiles only because the record initialises itself. The size is spelled out as
// 41 instead of using kSlotCount, so that a change of the constant is noticed here.
TEST(DeviceStateRecord, StartsWithEverySlotZero) {
  const DeviceState state;
  EXPECT_TRUE(std::ranges::all_of(state.slot, [](std::int32_t v) { return v == 0; }));
  EXPECT_EQ(state.slot.size(), 41U);
}

// Each named field, written through its name, lands in its slot and nowhere
// else: the order is part of the record's contract.
struct SlotCase {
  const char* name;
  friend void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }
  // A plain function pointer, so the row lambdas must not capture. They also have to spell out the
  // reference return type: deduction would drop the reference, and the write would never reach the
  // record.
  std::int32_t& (*field)(DeviceState&);
  int slot;
};

class SlotOrder : public testing::TestWithParam<SlotCase> {};

// Writing through the name and then reading all slots catches both a wrong index and an accessor
// that overlaps a neighbour. The marker needs more than 16 bits, so a narrower field would show up
// as well.
TEST_P(SlotOrder, NamedFieldIsItsSlotAlone) {
  DeviceState state;
  GetParam().field(state) = 0x1234567;
  for (int i = 0; i < kSlotCount; ++i) {
    EXPECT_EQ(state.slot[i], i == GetParam().slot ? 0x1234567 : 0) << "slot " << i;
  }
}

// Arrays are checked at their first and last element, which fixes both start and length: prices
// fill 0 to 3, sales counters 4 to 7, then three blocks of eight tubes 8 to 31. Reference counts
// are also probed at element 4, the first manual tube: 16 + 4 = 20. Single values and the three
// sales options fill 32 to 40.
INSTANTIATE_TEST_SUITE_P(
    Fields, SlotOrder,
    testing::Values(
        SlotCase{"ColumnPrice1", [](DeviceState& s) -> std::int32_t& { return s.columnPrice()[0]; }, 0},
        SlotCase{"ColumnPrice4", [](DeviceState& s) -> std::int32_t& { return s.columnPrice()[3]; }, 3},
        SlotCase{"SalesCounter1", [](DeviceState& s) -> std::int32_t& { return s.salesCounter()[0]; }, 4},
        SlotCase{"SalesCounter4", [](DeviceState& s) -> std::int32_t& { return s.salesCounter()[3]; }, 7},
        SlotCase{"TubeCountAuto10Yen", [](DeviceState& s) -> std::int32_t& { return s.tubeCount()[0]; }, 8},
        SlotCase{"TubeCountManual500Yen", [](DeviceState& s) -> std::int32_t& { return s.tubeCount()[7]; }, 15},
        SlotCase{"ReferenceCountAuto10Yen", [](DeviceState& s) -> std::int32_t& { return s.referenceCount()[0]; },
                 16},
        SlotCase{"ReferenceCountManual10Yen",
                 [](DeviceState& s) -> std::int32_t& { return s.referenceCount()[4]; }, 20},
        SlotCase{"ReferenceCountManual500Yen",
                 [](DeviceState& s) -> std::int32_t& { return s.referenceCount()[7]; }, 23},
        SlotCase{"MaximumCountAuto10Yen", [](DeviceState& s) -> std::int32_t& { return s.maximumCount()[0]; }, 24},
        SlotCase{"MaximumCountManual500Yen", [](DeviceState& s) -> std::int32_t& { return s.maximumCount()[7]; },
                 31},
        SlotCase{"TotalSales", [](DeviceState& s) -> std::int32_t& { return s.totalSales(); }, 32},
        SlotCase{"ChangeMatchCount", [](DeviceState& s) -> std::int32_t& { return s.changeMatchCount(); }, 33},
        SlotCase{"TotalRefunds", [](DeviceState& s) -> std::int32_t& { return s.totalRefunds(); }, 34},
        SlotCase{"InsertedAmount", [](DeviceState& s) -> std::int32_t& { return s.insertedAmount(); }, 35},
        SlotCase{"SalesOption1", [](DeviceState& s) -> std::int32_t& { return s.salesOption()[0]; }, 36},
        SlotCase{"SalesOption3", [](DeviceState& s) -> std::int32_t& { return s.salesOption()[2]; }, 38},
        SlotCase{"ConfigFlags", [](DeviceState& s) -> std::int32_t& { return s.configFlags(); }, 39},
        SlotCase{"FirmwareVersion", [](DeviceState& s) -> std::int32_t& { return s.firmwareVersion(); }, 40}),
    rivo::test::RowName());

struct FlagCase {
  const char* name;
  friend void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }
  std::int32_t configFlags;
  bool autoChangeMatchOff;
};

class AutoChangeMatchFlag : public testing::TestWithParam<FlagCase> {};

TEST_P(AutoChangeMatchFlag, IsTheBitOfValueTwo) {
  DeviceState state;
  state.configFlags() = GetParam().configFlags;
  EXPECT_EQ(state.autoChangeMatchOff(), GetParam().autoChangeMatchOff);
}

// 0xFD is 0xFF without the bit of value 2, so this row fails if a neighbouring bit is tested or if
// the flags are merely compared with zero. 0xFF shows that other set bits do not hide the flag.
INSTANTIATE_TEST_SUITE_P(Bits, AutoChangeMatchFlag,
                         testing::Values(FlagCase{"NoFlags", 0x00, false}, FlagCase{"BitTwoAlone", 0x02, true},
                                         FlagCase{"OtherBitsOnly", 0xFD, false},
                                         FlagCase{"EveryBit", 0xFF, true}),
                         rivo::test::RowName());

struct EntryCase {
  const char* name;
  friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
  std::int32_t value;
  int entryCount;
  int entry;
};

class OptionEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(OptionEntry, SelectsTheEntryAtTheValueOrNone) {
  EXPECT_EQ(OptionEntryFor(GetParam().value, GetParam().entryCount), GetParam().entry);
}

// Valid entries run from 0 to entryCount - 1: with 11 entries, 10 is selected and 11 is not.
// Values outside give -1, meaning no entry, and are not clamped to the nearest one, which would
// show a setting the unit does not have.
INSTANTIATE_TEST_SUITE_P(
    Boxes, OptionEntry,
    testing::Values(EntryCase{"FirstEntry", 0, 11, 0}, EntryCase{"LastEntryOfRepeatSalesBox", 10, 11, 10},
                    EntryCase{"PastTheLastEntry", 11, 11, -1}, EntryCase{"SecondOfTwo", 1, 2, 1},
                    EntryCase{"PastTwo", 2, 2, -1}, EntryCase{"Negative", -1, 2, -1},
                    EntryCase{"LargeValue", 255, 11, -1}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
