#pragma once

#include <string_view>

#include "core/device/Commands.h"

namespace rivo {

// The strict reading of a reply's payload, for figures that are shown,
// stored, written from or compared: a reading counts only when its payload
// has the full length its command's layout gives and every field holds its
// own form, hexadecimal digits for a numeric field, decimal digits for the
// version number. The characters between fields are never looked at. (The
// window's reads keep the lenient field rule, where a field that does not
// parse reads 0.)

// What the payload of a command's reply holds.
enum class PayloadLayout {
  NotRead,            // handshake, host control, writes: the payload is not read
  SingleField,        // "RVQ", "RVRPn", "RVRCn", "RVROn", "RVREx", "RVC": one field of a digits
  Tubes,              // "RVMN", "RVMS", "RVMX"
  PortSignals,        // "RVP": two 2-digit fields
  LampFlags,          // "RVY": two characters, each '0' or '1'
  VersionText,        // "RVV": 100 characters holding "ver", a digit, one character and two digits
  ChangeMatchReport,  // "RVER": 45 or 54 characters
};

[[nodiscard]] PayloadLayout LayoutOf(const Command& command);

// Whether `payload` is whole for `layout`, `length` being the payload length
// the command asks for.
[[nodiscard]] bool PayloadWhole(PayloadLayout layout, std::string_view payload, int length);

// The same for the reply to `command`.
[[nodiscard]] bool PayloadWhole(const Command& command, std::string_view payload);

}  // namespace rivo
