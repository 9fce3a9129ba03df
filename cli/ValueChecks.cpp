/*
 * Checks the values typed for a command and answers with a refusal text, or with nothing when they
 * are accepted. The subcommand picks the check. Prices can be checked twice: first by the 10-yen
 * rule, then by the unit's own price unit once that option is known.
 */
#include "cli/ValueChecks.h"

#include "core/device/OptionEntry.h"
#include "core/operations/OperationTexts.h"
#include "core/operations/PriceRules.h"
#include "core/operations/ReferenceCountRules.h"
#include "core/operations/TypedNumber.h"

namespace rivo::cli {
namespace {

[[nodiscard]] std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

[[nodiscard]] std::optional<std::string> RefusePrice(const std::string& yenText, PriceUnit unit) {
  const PriceVerdict verdict = CheckPrice(ParseTypedNumber(yenText), unit);
  if (verdict == PriceVerdict::Accepted) return std::nullopt;
  // The range shown follows the verdict, so a price refused only for its step is not answered with
  // the general limits.
  const std::string range = verdict == PriceVerdict::NotInHundredYenUnits
                                ? "the unit prices in 100-yen steps"
                                : "a price is " + std::to_string(kLowestPrice) + " to " +
                                      std::to_string(kHighestPrice) + " yen in 10-yen steps";
  return "price " + Quoted(yenText) + " refused: " + PriceRefusalText(verdict) + " (" + range + ")";
}

[[nodiscard]] std::optional<std::string> RefuseOption(const Assignment& assignment) {
  const std::optional<std::int32_t> value = ParseTypedNumber(assignment.valueText);
  const int entries = OptionEntryCount(assignment.target);
  // Entries count from 0: with 4 entries, 0 to 3 are accepted and 4 is refused, as is text that
  // gives no number.
  if (value && *value >= 0 && *value < entries) return std::nullopt;
  return "option " + std::to_string(assignment.target) + " value " + Quoted(assignment.valueText) +
         " refused: it must be 0 to " + std::to_string(entries - 1);
}

[[nodiscard]] std::optional<std::string> RefuseReference(const Assignment& assignment) {
  if (ReferenceCountAccepted(assignment.target, ParseTypedNumber(assignment.valueText))) return std::nullopt;
  return "tube " + std::to_string(assignment.target) + " count " + Quoted(assignment.valueText) + " refused: " +
         ValueNotCorrectText() + " (0 to " +
         std::to_string(HighestReferenceCount(assignment.target)) + " for this tube)";
}

}  // namespace

// Text that gives no number becomes 0, the same as a typed 0, so the values should have passed
// RefuseValues first.
std::int32_t AssignedValue(const Assignment& assignment) { return ParseTypedNumber(assignment.valueText).value_or(0); }

std::optional<std::string> RefuseValues(const Invocation& invocation) {
  switch (invocation.subcommand) {
    case Subcommand::SetPrice:
      // The unit's price unit is not an input here, so the looser rule applies: 150 fits 10-yen
      // steps but not 100-yen ones, which is left to RefusePriceForUnit.
      return RefusePrice(invocation.yenText, PriceUnit::TenYen);
    case Subcommand::SetOptions:
      for (const Assignment& assignment : invocation.assignments) {
        // The first refusal ends the check, so one bad assignment refuses the whole command and
        // later ones are not reported.
        if (auto refusal = RefuseOption(assignment)) return refusal;
      }
      return std::nullopt;
    case Subcommand::SetReferences:
      for (const Assignment& assignment : invocation.assignments) {
        if (auto refusal = RefuseReference(assignment)) return refusal;
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> RefusePriceForUnit(const std::string& yenText, std::int32_t priceUnitOption) {
  return RefusePrice(yenText, PriceUnitFromOption(priceUnitOption));
}

}  // namespace rivo::cli
