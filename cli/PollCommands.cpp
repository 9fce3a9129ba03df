// status and watch: the poll tick, once or on and on.
#include <algorithm>

#include "cli/Platform.h"
#include "cli/PollOutput.h"
#include "cli/Session.h"
#include "core/connection/StatusLineText.h"
#include "core/device/Exchange.h"
#include "core/device/UnitReads.h"
#include "core/device/ValidReads.h"
#include "core/device/WholeReplies.h"

namespace rivo::cli {
namespace {

// While the line is gone and cannot be opened again, how often watch says so.
constexpr std::chrono::seconds kLineGoneReminder{10};
// Between tries to open it again, at most.
constexpr std::chrono::milliseconds kReopenPause{1000};

// One poll as the window's tick makes it ("RVY", then "RVP"), whatever the
// unit answers; a figure only from a reply that carries the unit's figures.
[[nodiscard]] PollSnapshot Poll(DeviceLink& link) {
  const Reply lamps = Exchange(link, cmd::LampFlags());
  const Reply port = Exchange(link, cmd::PortSignals());
  PollSnapshot snapshot{StatusLineText(port.status), port.status, std::nullopt, std::nullopt, std::nullopt};
  if (CarriesFigures(lamps.status) && PayloadWhole(cmd::LampFlags(), lamps.payload)) {
    snapshot.lamps = ParseLampFlags(lamps.payload);
  }
  if (CarriesFigures(port.status) && PayloadWhole(cmd::PortSignals(), port.payload)) {
    snapshot.signals = ParsePortSignals(port.payload);
  }
  return snapshot;
}

}  // namespace

ExitCode RunStatus(const Invocation&, Session& session) {
  const ValidRead<PollReading> poll = ReadPoll(session.series);
  if (!poll.Valid()) return session.ReadFailure(poll.End());
  if (const std::optional<ExitCode> stopped = session.StopBeforeResult()) return *stopped;
  const PollReading& reading = poll.Value();
  session.out << FormatStatus({StatusLineText(reading.portStatus), reading.portStatus, reading.lampFlags,
                               reading.portSignals, std::nullopt})
              << std::flush;
  return ExitCode::Done;
}

// Watching only reads: it never enters host-control mode, so a stop leaves
// nothing to undo and ends with exit code 0. Like the window's poll it goes
// on through failed exchanges, showing the communication error as the state,
// but a figure only from a reply that counted: a counter refresh that did not
// count in every exchange is not shown at all. Nothing is kept per exchange.
// A line that goes away (the adapter pulled) is opened again under the same
// port, as the window's reconnection does: "line=gone" and "line=back" say
// when, and while it cannot be opened a message says so now and then.
ExitCode RunWatch(const Invocation& invocation, Session& session) {
  using Clock = std::chrono::steady_clock;
  DeviceLink& link = session.line.Link();
  DeviceState unit;
  unit.firmwareVersion() = session.unit.firmwareVersion;
  std::optional<PollSnapshot> before;
  int tickCounter = 0;
  bool lineGone = false;
  Clock::time_point nextGoneNote = Clock::time_point::min();
  while (!session.around.stopRequested()) {
    if (!link.IsOpen()) {
      if (!lineGone) session.out << IsoTimeStamp(LocalTimeNow()) << " line=gone\n" << std::flush;
      lineGone = true;
      if (!link.OpenPort(link.PortNumber()).Opened()) {
        if (Clock::now() >= nextGoneNote) {
          session.Say("the line to the unit on " + session.unit.port + " is gone; trying to open it again");
          nextGoneNote = Clock::now() + kLineGoneReminder;
        }
        session.around.pause(std::min(invocation.interval, kReopenPause));
        continue;
      }
      session.out << IsoTimeStamp(LocalTimeNow()) << " line=back\n" << std::flush;
      // The first line after the return names every item again.
      lineGone = false;
      nextGoneNote = Clock::time_point::min();
      before.reset();
    }
    std::optional<DeviceState> counters;
    if (CountPollTick(tickCounter)) {
      CheckedSeries refresh(link, session.around.stopRequested);
      const ValidRead<DeviceState> read = CounterRefresh(refresh, unit);
      if (read.Valid()) counters = read.Value();
    }
    PollSnapshot now = Poll(link);
    now.counters = std::move(counters);
    session.out << DescribeChanges(before, now, IsoTimeStamp(LocalTimeNow())) << std::flush;
    before = WithLastKnown(std::move(now), before);
    session.around.pause(invocation.interval);
  }
  return ExitCode::Done;
}

}  // namespace rivo::cli
