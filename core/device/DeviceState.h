/*
 * Holds the unit's values in one flat array and gives named access to it. The slot constants say
 * where each group starts, and the accessors turn them into spans or references on that same
 * array, so a write by name is seen by slot number at once. A const state gives read-only spans
 * and plain values instead.
 */
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace rivo {

inline constexpr int kColumnCount = 4;
inline constexpr int kTubeCount = 8;
inline constexpr int kOptionCount = 3;
// Made up of 4 + 4 + 8 + 8 + 8 for prices, sales counters and the three tube groups, then 4 single
// values, 3 options, flags and version. The start slots below are plain numbers, so changing a
// count means moving them by hand.
inline constexpr int kSlotCount = 41;

// Bit of configFlags: automatic change matching is set not to be used.
inline constexpr std::int32_t kAutoChangeMatchOff = 2;

// The unit's settings, counters and firmware version: 41 signed 32-bit slots in
// a fixed order, reachable by slot number, by name and by tube index.
// Tube index 0..7: auto-refill 10, 50, 100, 500 yen, then manual-refill 10,
// 50, 100, 500 yen.
struct DeviceState {
  // Starts as all zeros, so a value not yet filled in looks the same as a real 0.
  std::array<std::int32_t, kSlotCount> slot{};

  // Slot order.
  static constexpr int kColumnPriceSlot = 0;       // 0-3
  static constexpr int kSalesCounterSlot = 4;      // 4-7
  // The three tube groups share one index order: index 5, the manual 50 yen tube, is slot 13 here,
  // 21 in the reference counts and 29 in the maximum counts.
  static constexpr int kTubeCountSlot = 8;         // 8-15
  static constexpr int kReferenceCountSlot = 16;   // 16-23
  static constexpr int kMaximumCountSlot = 24;     // 24-31
  static constexpr int kTotalSalesSlot = 32;
  static constexpr int kChangeMatchCountSlot = 33;
  static constexpr int kTotalRefundsSlot = 34;
  static constexpr int kInsertedAmountSlot = 35;
  static constexpr int kSalesOptionSlot = 36;      // 36-38
  static constexpr int kConfigFlagsSlot = 39;
  // ParseFirmwareVersion gives versions as whole hundredths, "ver1.23" as 123, the scale
  // kRefundFirmware uses.
  static constexpr int kFirmwareVersionSlot = 40;

  // The spans point into this object, so they must not outlive it, and a copied state needs spans
  // of its own.
  [[nodiscard]] std::span<std::int32_t, kColumnCount> columnPrice() { return group<kColumnPriceSlot, kColumnCount>(); }
  [[nodiscard]] std::span<std::int32_t, kColumnCount> salesCounter() { return group<kSalesCounterSlot, kColumnCount>(); }
  [[nodiscard]] std::span<std::int32_t, kTubeCount> tubeCount() { return group<kTubeCountSlot, kTubeCount>(); }
  [[nodiscard]] std::span<std::int32_t, kTubeCount> referenceCount() { return group<kReferenceCountSlot, kTubeCount>(); }
  [[nodiscard]] std::span<std::int32_t, kTubeCount> maximumCount() { return group<kMaximumCountSlot, kTubeCount>(); }
  [[nodiscard]] std::span<std::int32_t, kOptionCount> salesOption() { return group<kSalesOptionSlot, kOptionCount>(); }
  [[nodiscard]] std::int32_t& totalSales() { return slot[kTotalSalesSlot]; }
  [[nodiscard]] std::int32_t& changeMatchCount() { return slot[kChangeMatchCountSlot]; }
  [[nodiscard]] std::int32_t& totalRefunds() { return slot[kTotalRefundsSlot]; }
  [[nodiscard]] std::int32_t& insertedAmount() { return slot[kInsertedAmountSlot]; }
  [[nodiscard]] std::int32_t& configFlags() { return slot[kConfigFlagsSlot]; }
  [[nodiscard]] std::int32_t& firmwareVersion() { return slot[kFirmwareVersionSlot]; }

  [[nodiscard]] std::span<const std::int32_t, kColumnCount> columnPrice() const { return group<kColumnPriceSlot, kColumnCount>(); }
  [[nodiscard]] std::span<const std::int32_t, kColumnCount> salesCounter() const { return group<kSalesCounterSlot, kColumnCount>(); }
  [[nodiscard]] std::span<const std::int32_t, kTubeCount> tubeCount() const { return group<kTubeCountSlot, kTubeCount>(); }
  [[nodiscard]] std::span<const std::int32_t, kTubeCount> referenceCount() const { return group<kReferenceCountSlot, kTubeCount>(); }
  [[nodiscard]] std::span<const std::int32_t, kTubeCount> maximumCount() const { return group<kMaximumCountSlot, kTubeCount>(); }
  [[nodiscard]] std::span<const std::int32_t, kOptionCount> salesOption() const { return group<kSalesOptionSlot, kOptionCount>(); }
  [[nodiscard]] std::int32_t totalSales() const { return slot[kTotalSalesSlot]; }
  [[nodiscard]] std::int32_t changeMatchCount() const { return slot[kChangeMatchCountSlot]; }
  [[nodiscard]] std::int32_t totalRefunds() const { return slot[kTotalRefundsSlot]; }
  [[nodiscard]] std::int32_t insertedAmount() const { return slot[kInsertedAmountSlot]; }
  [[nodiscard]] std::int32_t configFlags() const { return slot[kConfigFlagsSlot]; }
  [[nodiscard]] std::int32_t firmwareVersion() const { return slot[kFirmwareVersionSlot]; }

  // Tests one bit and ignores the rest: flags of 3 give true, flags of 1 or 4 give false.
  [[nodiscard]] bool autoChangeMatchOff() const { return (slot[kConfigFlagsSlot] & kAutoChangeMatchOff) != 0; }

  // Compares every slot, so two states with equal settings still differ when a counter has moved.
  friend bool operator==(const DeviceState&, const DeviceState&) = default;

 private:
  // The bounds are not checked here, so First + Count must stay within kSlotCount. For tubeCount()
  // both are 8, which gives slots 8 to 15.
  template <int First, int Count>
  [[nodiscard]] std::span<std::int32_t, Count> group() {
    return std::span<std::int32_t, Count>(slot.data() + First, Count);
  }
  template <int First, int Count>
  [[nodiscard]] std::span<const std::int32_t, Count> group() const {
    return std::span<const std::int32_t, Count>(slot.data() + First, Count);
  }
};

}  // namespace rivo
