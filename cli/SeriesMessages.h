#pragma once

#include <string>

#include "cli/ExitCode.h"
#include "core/device/SeriesEnd.h"
#include "core/operations/CheckedWrites.h"

namespace rivo::cli {

// What a status means, in a few words: "resetting", "device error 12", ...
[[nodiscard]] std::string StatusMeaning(ReplyStatus status);

// Where and why a series ended, naming the exchange and its status:
//   "no valid reply to RVRP2 from the unit on COM3 (status 100)"
//   "the unit on COM3 refused RVSP1=0064 (status 12)"
//   "the unit on COM3 answered RVRP2 busy (status 1, resetting)"
//   "the line to the unit on COM3 went away at RVMN"
//   "the reply to RVRC1 from the unit on COM3 is not whole: "12" (status 0), not the figures it asks for"
//   "stopped on request after RVSO1=00 was sent; RVSO3=00 was not sent"
[[nodiscard]] std::string EndText(const SeriesEnd& end, const std::string& port);

// The exit code for a series that ended so: 3 for no valid reply, a reply
// that is not whole or the line gone, 1 for an answer that does not count,
// `stopCode` for a stop.
[[nodiscard]] ExitCode ExitCodeFor(const SeriesEnd& end, ExitCode stopCode);

// What a write series did before its end: "the unit accepted no write", or
// "the unit accepted RVSO1=02, RVSO3=00", and the write whose reply did not
// come back: "; whether it acted on RVSO2=01 is not known".
[[nodiscard]] std::string WrittenText(const WriteOutcome& outcome);

// When the unit may still be in host-control mode: why, and what to do; empty
// otherwise.
[[nodiscard]] std::string HostControlText(const WriteOutcome& outcome, const std::string& port);

}  // namespace rivo::cli
