/*
 * Appends exchanges to a trace file through TraceLine, doing nothing until Open has succeeded.
 */
#include "core/text/TraceWriter.h"

#include "core/text/TraceLine.h"

namespace rivo {

bool TraceWriter::Open(const std::filesystem::path& file) {
  // Binary mode keeps Windows from turning each line feed into CR LF.
  file_.open(file, std::ios::app | std::ios::binary);
  return file_.is_open();
}

void TraceWriter::Write(const ExchangeTrace& exchange) {
  if (!file_.is_open() || exchange.sent.empty()) return;
  // Counted from start_, set at construction, so opening the file later does not reset the clock.
  const auto since = [this](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t - start_);
  };
  file_ << TraceLine(since(exchange.started), TraceDirection::Sent, exchange.sent, std::nullopt)
        << TraceLine(since(exchange.ended), TraceDirection::Received, exchange.received, exchange.reply.status)
        << std::flush;
}

}  // namespace rivo
