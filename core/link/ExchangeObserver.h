#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "core/link/Reply.h"

namespace rivo {

// One exchange as it went over the line, for a trace: the bytes written (the
// command and its CR), the bytes read back as they arrived, the decoded
// reply, and when the exchange began and ended on the monotonic clock. The
// views are valid only during the call.
struct ExchangeTrace {
  std::string_view sent;
  std::string_view received;
  const Reply& reply;
  std::chrono::steady_clock::time_point started;
  std::chrono::steady_clock::time_point ended;
};

// Called once per exchange when set; an unset observer costs nothing.
using ExchangeObserver = std::function<void(const ExchangeTrace&)>;

}  // namespace rivo
