#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace rivo {

inline constexpr int kColumnCount = 4;
inline constexpr int kTubeCount = 8;
inline constexpr int kOptionCount = 3;
inline constexpr int kSlotCount = 41;

// Bit of configFlags: automatic change matching is set not to be used.
inline constexpr std::int32_t kAutoChangeMatchOff = 2;

// The unit's settings, counters and firmware version: 41 signed 32-bit slots in
// a fixed order, reachable by slot number, by name and by tube index.
// Tube index 0..7: auto-refill 10, 50, 100, 500 yen, then manual-refill 10,
// 50, 100, 500 yen.
struct DeviceState {
  std::array<std::int32_t, kSlotCount> slot{};

  // Slot order.
  static constexpr int kColumnPrice = 0;       // 0-3
  static constexpr int kSalesCounter = 4;      // 4-7
  static constexpr int kTubeCount = 8;         // 8-15
  static constexpr int kReferenceCount = 16;   // 16-23
  static constexpr int kMaximumCount = 24;     // 24-31
  static constexpr int kTotalSales = 32;
  static constexpr int kChangeMatchCount = 33;
  static constexpr int kTotalRefunds = 34;
  static constexpr int kInsertedAmount = 35;
  static constexpr int kSalesOption = 36;      // 36-38
  static constexpr int kConfigFlags = 39;
  static constexpr int kFirmwareVersion = 40;

  std::span<std::int32_t, kColumnCount> columnPrice() { return group<kColumnPrice, kColumnCount>(); }
  std::span<std::int32_t, kColumnCount> salesCounter() { return group<kSalesCounter, kColumnCount>(); }
  std::span<std::int32_t, 8> tubeCount() { return group<kTubeCount, 8>(); }
  std::span<std::int32_t, 8> referenceCount() { return group<kReferenceCount, 8>(); }
  std::span<std::int32_t, 8> maximumCount() { return group<kMaximumCount, 8>(); }
  std::span<std::int32_t, kOptionCount> salesOption() { return group<kSalesOption, kOptionCount>(); }
  std::int32_t& totalSales() { return slot[kTotalSales]; }
  std::int32_t& changeMatchCount() { return slot[kChangeMatchCount]; }
  std::int32_t& totalRefunds() { return slot[kTotalRefunds]; }
  std::int32_t& insertedAmount() { return slot[kInsertedAmount]; }
  std::int32_t& configFlags() { return slot[kConfigFlags]; }
  std::int32_t& firmwareVersion() { return slot[kFirmwareVersion]; }

  [[nodiscard]] bool autoChangeMatchOff() const { return (slot[kConfigFlags] & kAutoChangeMatchOff) != 0; }

 private:
  template <int First, int Count>
  std::span<std::int32_t, Count> group() {
    return std::span<std::int32_t, Count>(slot.data() + First, Count);
  }
};

}  // namespace rivo
