/*
 * Models one unit in memory: it answers commands and carries out a customer's coins, sales and
 * refunds on the same state. Respond parses a command, settles its payload length, turns away what
 * the phase, the mode or the parameters forbid, and passes the rest to Execute. No timer runs
 * here; a restart or settling phase ends when a call brings a time at or past its end. Prices take
 * effect at once, while options and reference counts wait for "RVW". The class takes no lock, so
 * its callers must not overlap.
 */
#include "sim/UnitModel.h"

#include <algorithm>

#include "sim/CoinChange.h"
#include "sim/ReplyText.h"
#include "sim/Sale.h"

namespace rivo::sim {
namespace {

// Commands that belong to a running change matching and so are answered
// normally while everything else hears "EBUSY:".
[[nodiscard]] bool PartOfChangeMatching(CommandKind kind) {
  // Refill and end are also writes, so they still need host control. "RVF" is not in the list and
  // is therefore refused while change matching runs.
  return kind == CommandKind::HostControl || kind == CommandKind::RefillDone ||
         kind == CommandKind::EndChangeMatching;
}

// A counter at kCounterLimit goes to 0 on the next count, which keeps it within the field it is
// reported in.
[[nodiscard]] int WrapCounter(int value) { return value > kCounterLimit ? 0 : value; }

}  // namespace

const char* SaleResultName(SaleResult result) {
  switch (result) {
    case SaleResult::Sold: return "sold";
    case SaleResult::NotReady: return "the unit is busy";
    case SaleResult::NoSuchColumn: return "no such column";
    case SaleResult::NoPrice: return "the column has no price";
    case SaleResult::TooLittleMoney: return "too little money inserted";
    case SaleResult::NoChange: return "the tubes cannot make the change";
  }
  return "?";
}

UnitModel::UnitModel(UnitState state, UnitTiming timing) : state_(std::move(state)), timing_(timing) {}

// The order of the checks decides which refusal is heard. "RVSP0=0064" outside host-control mode
// hears error 10, and only inside it error 12 for the bad number.
std::string UnitModel::Respond(std::string_view text, Clock::time_point now) {
  // Must come first, or a phase whose time is already up would still shape this reply and its
  // length.
  Advance(now);
  const UnitCommand command = ParseCommand(text);
  const std::optional<int> length = PayloadLength(command, state_.firmwareVersion, phase_ == Phase::Restarting);
  if (!length) return Frame(ErrorHeader(kErrUnknownCommand), "");
  // Nothing is executed while restarting, not even "RVU1", and a known command with bad parameters
  // hears the same header.
  if (phase_ == Phase::Restarting) return Frame(kResettingHeader, Filler(*length));
  if (IsWrite(command.kind) && !hostControl_) return Frame(ErrorHeader(kErrNotHostControl), Filler(*length));
  if (!command.wellFormed) return Frame(ErrorHeader(kErrBadParameter), Filler(*length));

  // While busy the unit still reports (and switches host control), but under
  // the busy header, and refuses every other change.
  std::string_view busyHeader;
  if (phase_ == Phase::Settling) busyHeader = kSettlingHeader;
  if (phase_ == Phase::ChangeMatching && !PartOfChangeMatching(command.kind)) busyHeader = kChangeMatchingHeader;
  if (!busyHeader.empty()) {
    // A refused write leaves the state alone and carries only filler.
    if (IsWrite(command.kind)) return Frame(busyHeader, Filler(*length));
    // Only reads and the host-control switch get here. Their own header is the accepted one in
    // each case, so replacing it hides no error.
    return Frame(busyHeader, Execute(command, *length, now).payload);
  }
  const Answer answer = Execute(command, *length, now);
  return Frame(answer.header, answer.payload);
}

// Being const, it cannot call Advance and tests the end time itself. Ask before Respond: "RVF"
// expects 3 beforehand, but once it has been carried out the unit is restarting and the answer is
// 0.
int UnitModel::ExpectedLength(std::string_view text, Clock::time_point now) const {
  const bool restarting = phase_ == Phase::Restarting && now < phaseEnds_;
  return PayloadLength(ParseCommand(text), state_.firmwareVersion, restarting).value_or(0);
}

// Relies on the checks in Respond: the command is well formed, so the values dereferenced below
// exist, and writes come in host-control mode.
UnitModel::Answer UnitModel::Execute(const UnitCommand& command, int length, Clock::time_point now) {
  switch (command.kind) {
    case CommandKind::HostControl:
      hostControl_ = command.value == 1;
      return {std::string(kAcceptedHeader), HexField(hostControl_ ? 1 : 0, 2)};
    case CommandKind::SetPrice: return SetPrice(command);
    case CommandKind::SetSalesOption: return HoldOption(command);
    case CommandKind::SetReferenceCount: return HoldReference(command, length);
    case CommandKind::Store:
      StoreHeld();
      return {std::string(kAcceptedHeader), Filler(length)};
    case CommandKind::Restart:
      // The length was fixed before the phase changed, so this first "RVF" is still answered in
      // full; the restarting header starts with the next command.
      Restart(now);
      return {std::string(kAcceptedHeader), Filler(length)};
    case CommandKind::ClearCounters:
      ClearCounters();
      return {std::string(kAcceptedHeader), Filler(length)};
    case CommandKind::StartChangeMatching: return StartChangeMatching(length);
    case CommandKind::RefillDone:
      if (phase_ != Phase::ChangeMatching) return {ErrorHeader(kErrWrongPhase), Filler(length)};
      for (int tube = 0; tube < kTubes; ++tube) {
        // Only raises counts: with a reference of 20, a tube at 12 becomes 20 and one already at
        // 20 or more stays.
        state_.tubeCount[tube] = std::max(state_.tubeCount[tube], state_.referenceCount[tube]);
      }
      return {std::string(kAcceptedHeader), ReportNow(false)};
    case CommandKind::EndChangeMatching:
      if (phase_ != Phase::ChangeMatching) return {ErrorHeader(kErrWrongPhase), Filler(length)};
      // Counter and totals change before the report is built, so a count of 7 is reported as 8,
      // with both totals at zero.
      state_.changeMatchCount = WrapCounter(state_.changeMatchCount + 1);
      state_.totalSales = 0;
      state_.totalRefunds = 0;
      phase_ = Phase::Ready;
      return {std::string(kAcceptedHeader), ReportNow(false)};
    case CommandKind::DriveInputs:
      DriveInputs(command.pattern);
      return {std::string(kAcceptedHeader), HexField(state_.inputs, 2)};
    // The remaining kinds are reads, and the handshake with its empty payload.
    default: return {std::string(kAcceptedHeader), ReadPayload(command)};
  }
}

std::string UnitModel::ReadPayload(const UnitCommand& command) const {
  // For commands without a number this wraps to a huge value, so only the cases that carry a
  // number may use it.
  const auto index = static_cast<std::size_t>(command.number - 1);
  switch (command.kind) {
    case CommandKind::Version: return VersionText(state_.modelName, state_.firmwareVersion);
    case CommandKind::ConfigFlags: return HexField(static_cast<std::uint32_t>(state_.configFlags), 2);
    case CommandKind::ReadPrice: return HexField(static_cast<std::uint32_t>(state_.columnPrice[index]), 4);
    case CommandKind::ReadSalesCounter: return HexField(static_cast<std::uint32_t>(state_.salesCounter[index]), 4);
    case CommandKind::ReadSalesOption: return HexField(static_cast<std::uint32_t>(state_.salesOption[index]), 2);
    case CommandKind::TotalSales: return HexField(state_.totalSales, 8);
    case CommandKind::TotalRefunds: return HexField(state_.totalRefunds, 8);
    case CommandKind::ChangeMatchCount: return HexField(static_cast<std::uint32_t>(state_.changeMatchCount), 4);
    case CommandKind::TubeCounts: return TubeLayout(state_.tubeCount);
    case CommandKind::ReferenceCounts: return TubeLayout(state_.referenceCount);
    case CommandKind::MaximumCounts: return TubeLayout(state_.maximumCount);
    case CommandKind::InsertedAmount: return HexField(static_cast<std::uint32_t>(InsertedAmount(state_)), 4);
    case CommandKind::LampFlags: return LampText(state_.lowerSquareLamp, state_.upperSquareLamp);
    case CommandKind::PortSignals: return SignalText(state_.inputs, Outputs());
    default: return "";
  }
}

// A price of 0 is accepted; Sell then refuses the column as having no price.
UnitModel::Answer UnitModel::SetPrice(const UnitCommand& command) {
  const int price = *command.value;
  // Coins are multiples of 10 yen, so a price must be too.
  if (price < 0 || price > kHighestPrice || price % 10 != 0) return {ErrorHeader(kErrBadParameter), Filler(4)};
  // A value of 125 leaves 5 when divided by 10 and never reaches this line.
  state_.columnPrice[static_cast<std::size_t>(command.number - 1)] = price;
  return {std::string(kAcceptedHeader), HexField(static_cast<std::uint32_t>(price), 4)};
}

// "RVRO" keeps showing the old option until StoreHeld copies the held one. A second write before
// that replaces the first.
UnitModel::Answer UnitModel::HoldOption(const UnitCommand& command) {
  const auto index = static_cast<std::size_t>(command.number - 1);
  const int value = *command.value;
  // Choices count from 0, so an option with three choices takes 0 to 2.
  if (value < 0 || value >= kOptionChoices[index]) return {ErrorHeader(kErrBadParameter), Filler(2)};
  heldOptions_[index] = value;
  return {std::string(kAcceptedHeader), HexField(static_cast<std::uint32_t>(value), 2)};
}

UnitModel::Answer UnitModel::HoldReference(const UnitCommand& command, int length) {
  const auto tube = static_cast<std::size_t>(command.number - 1);
  const int value = *command.value;
  // The maximum count is the largest reference count the tube can be set to.
  if (value < 0 || value > state_.maximumCount[tube]) return {ErrorHeader(kErrBadParameter), Filler(length)};
  heldReferences_[tube] = value;
  // The echo is as wide as the length from PayloadLength, two or four digits depending on the
  // tube.
  return {std::string(kAcceptedHeader), HexField(static_cast<std::uint32_t>(value), length)};
}

// Slots with nothing held keep their stored value. Each slot is emptied afterwards, so a repeated
// "RVW" changes nothing.
void UnitModel::StoreHeld() {
  for (std::size_t i = 0; i < heldOptions_.size(); ++i) {
    if (heldOptions_[i]) state_.salesOption[i] = *heldOptions_[i];
    heldOptions_[i].reset();
  }
  for (std::size_t i = 0; i < heldReferences_.size(); ++i) {
    if (heldReferences_[i]) state_.referenceCount[i] = *heldReferences_[i];
    heldReferences_[i].reset();
  }
}

void UnitModel::ClearCounters() {
  state_.salesCounter.fill(0);
  state_.totalSales = 0;
  state_.totalRefunds = 0;
  state_.changeMatchCount = 0;
}

UnitModel::Answer UnitModel::StartChangeMatching(int length) {
  // Checked before any tube is touched, so a refusal leaves counts and phase as they were.
  if (AutoChangeMatchOff(state_)) return {ErrorHeader(kErrAutoChangeMatchOff), Filler(length)};
  // The surplus goes out at once; what is missing stays missing until "RVEJ".
  for (int tube = 0; tube < kTubes; ++tube) {
    // With a reference of 20, a tube at 25 drops to 20, while one at 12 stays and is reported 8
    // short.
    state_.tubeCount[tube] = std::min(state_.tubeCount[tube], state_.referenceCount[tube]);
  }
  // No end time is set, because Advance does not end this phase; "RVEQ" or Restart does.
  phase_ = Phase::ChangeMatching;
  return {std::string(kAcceptedHeader), ReportNow(HasRefundTotal(state_))};
}

std::string UnitModel::ReportNow(bool longForm) const {
  ChangeReport report;
  report.counter = state_.changeMatchCount;
  report.totalSales = state_.totalSales;
  report.totalRefunds = state_.totalRefunds;
  for (int tube = 0; tube < kTubes; ++tube) {
    // Clamped so that a tube above its reference count reports 0, not a negative shortage.
    report.shortage[tube] = std::max(0, state_.referenceCount[tube] - state_.tubeCount[tube]);
  }
  return ReportText(report, longForm);
}

void UnitModel::DriveInputs(const std::string& pattern) {
  // Input 7 comes first; an asterisk leaves its input as it is.
  for (int position = 0; position < 8; ++position) {
    // Position 0 maps to bit 7. With inputs at 0x03, the pattern "1******0" sets 0x80 and clears
    // 0x01, giving 0x82.
    const auto bit = static_cast<std::uint8_t>(1u << (7 - position));
    if (pattern[position] == '1') state_.inputs |= bit;
    if (pattern[position] == '0') state_.inputs &= static_cast<std::uint8_t>(~bit);
  }
}

// Computed on each call from state and phase, so there is no stored copy to keep in step.
std::uint8_t UnitModel::Outputs() const { return OutputSignals(state_, phase_, settlingSale_); }

bool UnitModel::Insert(int yen, Clock::time_point now) {
  Advance(now);
  const std::optional<int> coin = CoinIndex(yen);
  // The limit itself may be reached: at 9900 yen a further 100 would make 10000, over 9990, and is
  // refused.
  if (phase_ != Phase::Ready || !coin || InsertedAmount(state_) + yen > kInsertLimit) return false;
  ++state_.insertedCoins[static_cast<std::size_t>(*coin)];
  return true;
}

// All checks come before the first change, so a refused sale leaves coins, tubes and counters as
// they were.
SaleResult UnitModel::Sell(int column, Clock::time_point now) {
  Advance(now);
  if (phase_ != Phase::Ready) return SaleResult::NotReady;
  if (column < 1 || column > kColumns) return SaleResult::NoSuchColumn;
  const auto index = static_cast<std::size_t>(column - 1);
  const int price = state_.columnPrice[index];
  if (price <= 0) return SaleResult::NoPrice;
  if (InsertedAmount(state_) < price) return SaleResult::TooLittleMoney;
  // Takes the column counted from 0, and must run before the inserted coins are cleared below. The
  // result is a full set of tube counts that replaces the old one.
  const std::optional<TubeCounts> tubes = TubesAfterSale(state_, column - 1);
  if (!tubes) return SaleResult::NoChange;
  state_.tubeCount = *tubes;
  state_.insertedCoins = {};
  state_.salesCounter[index] = WrapCounter(state_.salesCounter[index] + 1);
  state_.totalSales += static_cast<std::uint32_t>(price);
  StartSettling(true, now);
  return SaleResult::Sold;
}

// Returns 0 both when the unit is busy and when no coins are waiting; neither case starts a
// settling phase.
int UnitModel::Refund(Clock::time_point now) {
  Advance(now);
  const int amount = InsertedAmount(state_);
  if (phase_ != Phase::Ready || amount == 0) return 0;
  // The coins wait apart until a sale, so they go back as they came.
  state_.insertedCoins = {};
  state_.totalRefunds += static_cast<std::uint32_t>(amount);
  StartSettling(false, now);
  return amount;
}

// Works from any phase, so called directly it also breaks off a change matching, without counting
// it or clearing the totals.
void UnitModel::Restart(Clock::time_point now) {
  // Coins waiting for a sale go back to the customer.
  const int waiting = InsertedAmount(state_);
  state_.insertedCoins = {};
  state_.totalRefunds += static_cast<std::uint32_t>(waiting);
  heldOptions_ = {};
  heldReferences_ = {};
  // After a restart the host must send "RVU1" again before writes are taken.
  hostControl_ = false;
  settlingSale_ = false;
  phase_ = Phase::Restarting;
  // The end is fixed here, so a later SetTiming does not move a phase already running.
  phaseEnds_ = now + timing_.restart;
}

// The end time itself counts as over: with a settle time of 500 ms, a sale at 0 still blocks at
// 499 ms and the unit is ready at 500.
void UnitModel::Advance(Clock::time_point now) {
  if ((phase_ == Phase::Restarting || phase_ == Phase::Settling) && now >= phaseEnds_) {
    phase_ = Phase::Ready;
    settlingSale_ = false;
  }
}

// The flag lets Outputs tell settling after a sale from settling after a refund.
void UnitModel::StartSettling(bool afterSale, Clock::time_point now) {
  phase_ = Phase::Settling;
  settlingSale_ = afterSale;
  phaseEnds_ = now + timing_.settle;
}

}  // namespace rivo::sim
