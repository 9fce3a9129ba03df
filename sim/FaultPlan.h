#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rivo::sim {

// What can go wrong with one reply.
enum class FaultKind {
  Silence,         // no reply at all
  Delay,           // the reply, but only after `delay`
  CutShort,        // only the first `keepBytes` bytes of the reply
  NoFinalCr,       // the reply without its CR
  UnknownHeader,   // a header the host does not know ("?????:"), payload of the right length
  DeviceError,     // "ERRnn:" with `errorNumber`, payload of the right length
  Resetting,       // "RBUSY:"
  Settling,        // "BBUSY:"
  ChangeMatching,  // "EBUSY:"
  StrayBurst,      // `strayBytes` bytes of noise, then the reply
  ShortPayload,    // a whole frame whose payload keeps only its first `keepChars` characters
  Garbled,         // a whole frame whose payload characters are all 'G' (no digit of any kind)
  Unplug,          // the line goes away: the pty closes and the port's link is removed
};

struct Fault {
  FaultKind kind = FaultKind::Silence;
  std::chrono::milliseconds delay{1000};
  std::size_t keepBytes = 4;
  int errorNumber = 12;
  std::size_t strayBytes = 300;
  std::size_t keepChars = 2;
  // Unplug: plugged in again after this long; zero waits for Replug().
  std::chrono::milliseconds replugAfter{0};
};

[[nodiscard]] const char* FaultKindName(FaultKind kind);
[[nodiscard]] std::optional<FaultKind> FaultKindFromName(std::string_view name);

// Whether the unit hears the command at all. Faults that replace the reply
// (silence, a wrong header, the line going away) stand for a unit that did
// not act; faults that spoil the delivery leave the unit's work done.
[[nodiscard]] bool UnitActs(FaultKind kind);

// The bytes a replacing fault puts on the line, for a command whose reply the
// host expects to carry `payloadLength` characters. Empty for silence and
// for the line going away.
[[nodiscard]] std::string ReplacementReply(const Fault& fault, int payloadLength);

// The unit's own reply as a spoiling fault delivers it.
[[nodiscard]] std::string SpoiledReply(const Fault& fault, std::string reply);

// `count` bytes of noise: printable, no CR, never a known header.
[[nodiscard]] std::string StrayBytes(std::size_t count);

// Which replies go wrong, and how. Rules are tried in the order they were
// added; the first that matches the command takes the reply and counts it.
class FaultPlan {
 public:
  static constexpr int kAlways = -1;

  // The next `replies` replies, whatever the command.
  void Next(int replies, Fault fault);
  // Every reply from now on (a silent port, a foreign device).
  void Always(Fault fault);
  // Replies to this exact command text, `times` times (or always).
  void ForCommand(std::string command, Fault fault, int times = kAlways);
  // Replies to commands beginning with `prefix` ("RVRP" takes all four prices).
  void ForPrefix(std::string prefix, Fault fault, int times = kAlways);
  void Clear();
  [[nodiscard]] bool Empty() const { return rules_.empty(); }

  // The fault for the reply to `command`, if any, counted off its rule.
  [[nodiscard]] std::optional<Fault> Take(std::string_view command);

 private:
  struct Rule {
    std::string text;
    bool prefix = true;  // an empty prefix matches every command
    Fault fault;
    int remaining = kAlways;
  };

  std::vector<Rule> rules_;
};

}  // namespace rivo::sim
