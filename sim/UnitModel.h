#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sim/Phase.h"
#include "sim/SimTiming.h"
#include "sim/UnitCommand.h"
#include "sim/UnitState.h"

namespace rivo::sim {

// Error numbers the unit reports in its "ERRnn:" header.
inline constexpr int kErrNotHostControl = 10;   // a write outside host-control mode
inline constexpr int kErrUnknownCommand = 11;   // a command this firmware does not know
inline constexpr int kErrBadParameter = 12;     // number, value or pattern refused
inline constexpr int kErrWrongPhase = 13;       // "RVEJ"/"RVEQ" with no change matching running
inline constexpr int kErrAutoChangeMatchOff = 14;  // "RVER" while automatic change matching is off

// The largest amount the unit takes in before it rejects further coins.
inline constexpr int kInsertLimit = 9990;

struct UnitTiming {
  std::chrono::milliseconds restart = kRestartBusyTime;
  std::chrono::milliseconds settle = kAfterSaleBusyTime;
};

enum class SaleResult { Sold, NotReady, NoSuchColumn, NoPrice, TooLittleMoney, NoChange };
[[nodiscard]] const char* SaleResultName(SaleResult result);

// The RIVO unit without any line: one command in, one reply out, and the
// unit's state in between. Time comes from the caller, so busy phases are
// as long as the caller says and tests need no waiting.
class UnitModel {
 public:
  using Clock = std::chrono::steady_clock;

  UnitModel() = default;
  explicit UnitModel(UnitState state, UnitTiming timing = {});

  // The whole reply to one command (given without its CR): header, payload of
  // the length the host expects, CR. Unknown commands get "ERR11:" alone.
  [[nodiscard]] std::string Respond(std::string_view command, Clock::time_point now);

  // The payload length the host expects for `command` at `now` (0 when the
  // unit does not know the command). Replies made up by a fault use it.
  [[nodiscard]] int ExpectedLength(std::string_view command, Clock::time_point now) const;

  // The living unit: a customer's coins, a sale, a refund.
  bool Insert(int yen, Clock::time_point now);
  SaleResult Sell(int column, Clock::time_point now);  // column 1-4
  int Refund(Clock::time_point now);                    // the amount handed back
  // Restarts as on "RVF" (or a power cycle): held writes are lost.
  void Restart(Clock::time_point now);
  // Ends a busy phase whose time is up.
  void Advance(Clock::time_point now);

  [[nodiscard]] const UnitState& State() const { return state_; }
  [[nodiscard]] UnitState& State() { return state_; }
  [[nodiscard]] Phase CurrentPhase() const { return phase_; }
  [[nodiscard]] bool HostControl() const { return hostControl_; }
  [[nodiscard]] std::uint8_t Outputs() const;
  [[nodiscard]] const std::array<std::optional<int>, kOptions>& HeldOptions() const { return heldOptions_; }
  [[nodiscard]] const std::array<std::optional<int>, kTubes>& HeldReferences() const { return heldReferences_; }
  [[nodiscard]] const UnitTiming& Timing() const { return timing_; }
  void SetTiming(UnitTiming timing) { timing_ = timing; }

 private:
  struct Answer {
    std::string header;
    std::string payload;
  };

  [[nodiscard]] Answer Execute(const UnitCommand& command, int length, Clock::time_point now);
  [[nodiscard]] std::string ReadPayload(const UnitCommand& command) const;
  [[nodiscard]] Answer SetPrice(const UnitCommand& command);
  [[nodiscard]] Answer HoldOption(const UnitCommand& command);
  [[nodiscard]] Answer HoldReference(const UnitCommand& command, int length);
  void StoreHeld();
  void ClearCounters();
  [[nodiscard]] Answer StartChangeMatching(int length);
  [[nodiscard]] std::string ReportNow(bool longForm) const;
  void DriveInputs(const std::string& pattern);
  void StartSettling(bool afterSale, Clock::time_point now);

  UnitState state_;
  UnitTiming timing_;
  Phase phase_ = Phase::Ready;
  Clock::time_point phaseEnds_{};
  bool hostControl_ = false;
  bool settlingSale_ = false;
  // Writes of "RVSO"/"RVSM" wait here until "RVW" stores them.
  std::array<std::optional<int>, kOptions> heldOptions_{};
  std::array<std::optional<int>, kTubes> heldReferences_{};
};

}  // namespace rivo::sim
