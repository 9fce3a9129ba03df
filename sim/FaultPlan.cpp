/*
 * Decides which commands get a faulty reply and builds the bytes that go out instead. For each
 * command the server calls Take; UnitActs then chooses between spoiling the unit's own reply
 * (SpoiledReply) and making one up without the unit (ReplacementReply). The plan has no lock of
 * its own: the server calls it under its mutex.
 */
#include "sim/FaultPlan.h"

#include <algorithm>
#include <array>

#include "sim/ReplyText.h"

namespace rivo::sim {
namespace {

struct KindName {
  FaultKind kind;
  std::string_view name;
};

// FaultKindName hands out data() as a C string, so each name must stay a string literal, which
// ends in a NUL.
constexpr std::array kKindNames{
    KindName{FaultKind::Silence, "silence"},
    KindName{FaultKind::Delay, "delay"},
    KindName{FaultKind::CutShort, "cut"},
    KindName{FaultKind::NoFinalCr, "nocr"},
    KindName{FaultKind::UnknownHeader, "header"},
    KindName{FaultKind::DeviceError, "error"},
    KindName{FaultKind::Resetting, "rbusy"},
    KindName{FaultKind::Settling, "bbusy"},
    KindName{FaultKind::ChangeMatching, "ebusy"},
    KindName{FaultKind::StrayBurst, "stray"},
    KindName{FaultKind::ShortPayload, "short"},
    KindName{FaultKind::Garbled, "garble"},
    KindName{FaultKind::Unplug, "unplug"},
};

// Looks like a header, is none of the unit's.
constexpr std::string_view kForeignHeader = "?????:";

// A letter that is no hexadecimal digit, in place of each payload character.
constexpr char kGarbage = 'G';
constexpr std::size_t kHeaderLength = 6;

// The payload characters of a framed reply: between the header and the final CR.
[[nodiscard]] std::size_t PayloadSize(const std::string& reply) {
  // The guard keeps the unsigned subtraction from wrapping. "OK   :00FF" with its CR is 11 bytes:
  // 11 - 6 - 1 = 4.
  if (reply.size() <= kHeaderLength) return 0;
  return reply.size() - kHeaderLength - (reply.back() == '\r' ? 1 : 0);
}

}  // namespace

const char* FaultKindName(FaultKind kind) {
  for (const KindName& entry : kKindNames) {
    if (entry.kind == kind) return entry.name.data();
  }
  return "?";
}

std::optional<FaultKind> FaultKindFromName(std::string_view name) {
  for (const KindName& entry : kKindNames) {
    if (entry.name == name) return entry.kind;
  }
  return std::nullopt;
}

// A kind not listed here leaves the unit's state alone and goes to ReplacementReply, so a new
// spoiling kind needs a case here and in SpoiledReply.
bool UnitActs(FaultKind kind) {
  switch (kind) {
    case FaultKind::Delay:
    case FaultKind::CutShort:
    case FaultKind::NoFinalCr:
    case FaultKind::StrayBurst:
    case FaultKind::ShortPayload:
    case FaultKind::Garbled:
      return true;
    default:
      return false;
  }
}

std::string ReplacementReply(const Fault& fault, int payloadLength) {
  switch (fault.kind) {
    case FaultKind::UnknownHeader: return Frame(kForeignHeader, Filler(payloadLength));
    case FaultKind::DeviceError: return Frame(ErrorHeader(fault.errorNumber), Filler(payloadLength));
    case FaultKind::Resetting: return Frame(kResettingHeader, Filler(payloadLength));
    case FaultKind::Settling: return Frame(kSettlingHeader, Filler(payloadLength));
    case FaultKind::ChangeMatching: return Frame(kChangeMatchingHeader, Filler(payloadLength));
    default: return "";
  }
}

std::string SpoiledReply(const Fault& fault, std::string reply) {
  switch (fault.kind) {
    case FaultKind::CutShort:
      // Without the min, a keepBytes beyond the end would lengthen the reply with NULs.
      reply.resize(std::min(reply.size(), fault.keepBytes));
      return reply;
    case FaultKind::NoFinalCr:
      if (!reply.empty() && reply.back() == '\r') reply.pop_back();
      return reply;
    case FaultKind::StrayBurst: return StrayBytes(fault.strayBytes) + reply;
    case FaultKind::ShortPayload:
      // Erases from the middle so that the CR survives: with keepChars 2, "OK   :00FF" loses 2
      // characters from index 8 and becomes "OK   :00".
      if (PayloadSize(reply) > fault.keepChars) reply.erase(kHeaderLength + fault.keepChars, PayloadSize(reply) - fault.keepChars);
      return reply;
    case FaultKind::Garbled:
      // A reply shorter than a header starts the fill at its end with a count of 0, so nothing is
      // written out of bounds.
      std::fill_n(reply.begin() + static_cast<std::ptrdiff_t>(std::min(reply.size(), kHeaderLength)),
                  PayloadSize(reply), kGarbage);
      return reply;
    // Delay ends up here: the bytes stay as they are and the server does the waiting.
    default: return reply;
  }
}

std::string StrayBytes(std::size_t count) {
  static constexpr std::string_view kNoise = "#%&noise~^|@";
  std::string bytes;
  bytes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) bytes += kNoise[i % kNoise.size()];
  return bytes;
}

void FaultPlan::Next(int replies, Fault fault) {
  // A rule stored with 0 would be counted down to -1, which is kAlways, and never run out.
  if (replies == 0) return;
  rules_.push_back(Rule{"", true, fault, replies});
}

// Since the first match wins, rules added after this one are not reached until Clear.
void FaultPlan::Always(Fault fault) { rules_.push_back(Rule{"", true, fault, kAlways}); }

void FaultPlan::ForCommand(std::string command, Fault fault, int times) {
  if (times == 0) return;
  rules_.push_back(Rule{std::move(command), false, fault, times});
}

void FaultPlan::ForPrefix(std::string prefix, Fault fault, int times) {
  if (times == 0) return;
  rules_.push_back(Rule{std::move(prefix), true, fault, times});
}

void FaultPlan::Clear() { rules_.clear(); }

std::optional<Fault> FaultPlan::Take(std::string_view command) {
  const auto rule = std::find_if(rules_.begin(), rules_.end(), [command](const Rule& r) {
    return r.prefix ? command.starts_with(r.text) : command == r.text;
  });
  if (rule == rules_.end()) return std::nullopt;
  // Copied first, because the erase below destroys the rule. After Next(2, fault) the first Take
  // leaves 1, the second reaches 0 and removes the rule.
  const Fault fault = rule->fault;
  if (rule->remaining != kAlways && --rule->remaining == 0) rules_.erase(rule);
  return fault;
}

}  // namespace rivo::sim
