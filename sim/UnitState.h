#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace rivo::sim {

// The simulator stands for the unit, not for our programs, so it keeps the
// unit's own figures rather than taking the core's (which a change to our
// programs could move): what the unit does must not follow what we send.
inline constexpr int kColumns = 4;
inline constexpr int kOptions = 3;
inline constexpr int kTubes = 8;
// Tubes 0-3 are refilled automatically and travel as 2 hex digits; tubes 4-7
// are refilled by hand and travel as 4.
inline constexpr int kAutoTubes = 4;
inline constexpr int kAutoTubeLimit = 0xFF;
inline constexpr int kManualTubeLimit = 0xFFFF;
inline constexpr int kCounterLimit = 0xFFFF;
inline constexpr int kHighestPrice = 6990;

// The coins the unit takes, in tube order: tube i and tube i + 4 hold coin i.
inline constexpr std::array<int, 4> kCoinValues{10, 50, 100, 500};

// Bit of configFlags: automatic change matching is set not to be used.
inline constexpr int kAutoChangeMatchOffBit = 2;

// Options: how many entries each option's list has (values 0 .. count - 1).
inline constexpr std::array<int, kOptions> kOptionChoices{11, 2, 2};
// Where option 3 stands in salesOption (an index, not the option's number);
// its value 1: prices in 100 yen steps, no 10 yen change-out signal.
inline constexpr int kPriceUnitOption = 2;

// Versions from this one on have the refund total and the long report.
inline constexpr int kRefundFirmware = 200;

// Everything the unit keeps. Plain data: the model enforces the rules, tests
// and the console may set any field directly.
struct UnitState {
  // Settings (options and reference counts are the stored ones; writes that
  // await "RVW" are held apart by the model).
  std::array<int, kColumns> columnPrice{120, 150, 500, 1500};
  std::array<int, kOptions> salesOption{0, 0, 0};
  std::array<int, kTubes> referenceCount{30, 30, 30, 20, 500, 200, 200, 100};
  std::array<int, kTubes> maximumCount{50, 50, 50, 50, 2000, 999, 999, 999};
  int configFlags = 0;

  // Counters.
  std::array<int, kColumns> salesCounter{12, 7, 3, 1};
  std::array<int, kTubes> tubeCount{35, 28, 40, 20, 520, 180, 200, 90};
  std::uint32_t totalSales = 12 * 120 + 7 * 150 + 3 * 500 + 1 * 1500;
  std::uint32_t totalRefunds = 0;
  int changeMatchCount = 11;

  // Coins inserted and not yet spent, per coin value (10, 50, 100, 500).
  std::array<int, 4> insertedCoins{};

  // Identity: the version as a three-digit number (123 is "ver1.23").
  int firmwareVersion = 200;
  std::string modelName = "RIVO-COLUMN";

  // Input signals as driven (bit i = input i) and the two square lamps.
  std::uint8_t inputs = 0;
  bool lowerSquareLamp = false;
  bool upperSquareLamp = false;

  friend bool operator==(const UnitState&, const UnitState&) = default;
};

[[nodiscard]] int InsertedAmount(const UnitState& state);
[[nodiscard]] bool AutoChangeMatchOff(const UnitState& state);
[[nodiscard]] bool HasRefundTotal(const UnitState& state);
// The largest count tube i can hold on the wire.
[[nodiscard]] int TubeLimit(int tube);

}  // namespace rivo::sim
