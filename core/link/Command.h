#pragma once

#include <string>

namespace rivo {

// One command as it goes to the unit: its text (without CR) and the length of
// the payload its reply is expected to carry.
struct Command {
  std::string text;
  int payloadLength = 0;

  friend bool operator==(const Command&, const Command&) = default;
};

}  // namespace rivo
