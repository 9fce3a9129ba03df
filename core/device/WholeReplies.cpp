/*
 * Decides whether a reply's payload is complete and well formed before its figures are used.
 * LayoutOf maps a command's text to a layout, and PayloadWhole checks the payload against that
 * layout and the length the command asks for. Layouts with several fields are described as lists
 * of FieldPlace and go through FieldsWhole, which cuts the fields with the same FieldText that the
 * header of the parsers declares. Nothing is converted to a number here.
 */
#include "core/device/WholeReplies.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/device/Fields.h"

namespace rivo {
namespace {

struct LayoutPrefix {
  std::string_view prefix;
  PayloadLayout layout;
};

// The reads by the letters their commands begin with; "RVC" is matched whole.
constexpr std::array kLayouts{
    LayoutPrefix{"RVQ", PayloadLayout::SingleField},   LayoutPrefix{"RVRP", PayloadLayout::SingleField},
    LayoutPrefix{"RVRC", PayloadLayout::SingleField},  LayoutPrefix{"RVRO", PayloadLayout::SingleField},
    LayoutPrefix{"RVRE", PayloadLayout::SingleField},  LayoutPrefix{"RVMN", PayloadLayout::Tubes},
    LayoutPrefix{"RVMS", PayloadLayout::Tubes},        LayoutPrefix{"RVMX", PayloadLayout::Tubes},
    LayoutPrefix{"RVP", PayloadLayout::PortSignals},   LayoutPrefix{"RVY", PayloadLayout::LampFlags},
    LayoutPrefix{"RVV", PayloadLayout::VersionText},   LayoutPrefix{"RVER", PayloadLayout::ChangeMatchReport},
};

constexpr std::string_view kInsertedAmount = "RVC";
constexpr std::string_view kVersionMark = "ver";
constexpr std::array<FieldPlace, 2> kPortFields{{{1, 2}, {3, 2}}};

[[nodiscard]] bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
[[nodiscard]] bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Every field lies whole in the payload and holds hexadecimal digits only.
[[nodiscard]] bool FieldsWhole(std::string_view payload, std::span<const FieldPlace> places) {
  return std::ranges::all_of(places, [payload](FieldPlace place) {
    const std::string_view text = FieldText(payload, place);
    // FieldText cuts at the payload's end, so a field that runs past it comes back shorter than
    // its width and fails the size test.
    return text.size() == static_cast<std::size_t>(place.width) && std::ranges::all_of(text, IsHexDigit);
  });
}

// Places the eight tube fields inside a longer payload by moving each start position by offset; 0
// leaves them where a plain tube reply has them.
[[nodiscard]] std::array<FieldPlace, kTubeCount> TubePlaces(int offset) {
  std::array<FieldPlace, kTubeCount> places{};
  for (int tube = 0; tube < kTubeCount; ++tube) {
    const FieldPlace place = TubeFieldPlace(tube);
    places[static_cast<std::size_t>(tube)] = {place.first + offset, place.width};
  }
  return places;
}

// "ver" followed by a digit, one character and two digits, as ParseFirmwareVersion reads them.
[[nodiscard]] bool VersionWhole(std::string_view payload) {
  const std::size_t at = payload.find(kVersionMark);
  if (at == std::string_view::npos) return false;
  const std::string_view number = payload.substr(at + kVersionMark.size());
  // The size is tested first so that the indexes stay in range. For "ver1.23" the rest is "1.23":
  // positions 0, 2 and 3 must be digits, and the separator at 1 may be anything.
  return number.size() >= 4 && IsDecimalDigit(number[0]) && IsDecimalDigit(number[2]) && IsDecimalDigit(number[3]);
}

[[nodiscard]] bool ReportWhole(std::string_view payload) {
  // The tube block is 31 characters long, so moved by 14 it fills positions 15 to 45, up to the
  // end of the 45-character report.
  constexpr int kReportTubeOffset = 14;
  if (payload.size() != kShortReportLength && payload.size() != kLongReportLength) return false;
  const std::array<FieldPlace, 2> totals{{{1, 4}, {6, 8}}};
  // Positions 47 to 54, present in the long report alone, which is why the short one skips this
  // check.
  const std::array<FieldPlace, 1> refunds{{{47, 8}}};
  return FieldsWhole(payload, totals) && FieldsWhole(payload, TubePlaces(kReportTubeOffset)) &&
         (payload.size() == kShortReportLength || FieldsWhole(payload, refunds));
}

}  // namespace

PayloadLayout LayoutOf(const Command& command) {
  const std::string_view text = command.text;
  if (text == kInsertedAmount) return PayloadLayout::SingleField;
  // No prefix in the table begins another, so the order of entries does not matter; a new entry
  // that is the start of an existing one would have to stand after it.
  for (const LayoutPrefix& entry : kLayouts) {
    if (text.starts_with(entry.prefix)) return entry.layout;
  }
  return PayloadLayout::NotRead;
}

bool PayloadWhole(PayloadLayout layout, std::string_view payload, int length) {
  // A negative length is ruled out before the cast, which would turn it into a huge unsigned
  // number.
  const bool fullLength = length >= 0 && payload.size() == static_cast<std::size_t>(length);
  switch (layout) {
    case PayloadLayout::NotRead: return true;
    case PayloadLayout::SingleField:
      // all_of is true for an empty range, so without the test for length above 0 an empty payload
      // would count as a whole field.
      return fullLength && length > 0 && std::ranges::all_of(payload, IsHexDigit);
    case PayloadLayout::Tubes: return fullLength && length == kTubeLayoutLength && FieldsWhole(payload, TubePlaces(0));
    case PayloadLayout::PortSignals: return fullLength && FieldsWhole(payload, kPortFields);
    case PayloadLayout::LampFlags:
      return fullLength && std::ranges::all_of(payload, [](char c) { return c == '0' || c == '1'; });
    case PayloadLayout::VersionText: return fullLength && VersionWhole(payload);
    case PayloadLayout::ChangeMatchReport: return fullLength && ReportWhole(payload);
  }
  // Every enumerator returns above; this is reached by a value outside the enumeration, which
  // counts as not whole.
  return false;
}

bool PayloadWhole(const Command& command, std::string_view payload) {
  return PayloadWhole(LayoutOf(command), payload, command.payloadLength);
}

}  // namespace rivo
