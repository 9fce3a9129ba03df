// log, ledger import, ledger export and report: the sales ledger. A reading is
// stored only when every exchange of its read counted; a ledger that cannot
// be written stores nothing and says so.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/LedgerAccess.h"
#include "cli/LedgerCommands.h"
#include "cli/LedgerOutput.h"
#include "cli/OutputFile.h"
#include "cli/Platform.h"
#include "cli/Session.h"
#include "core/device/ValidReads.h"
#include "core/ledger/LedgerReport.h"
#include "core/ledger/ReadingCsv.h"
#include "core/ledger/ThisPc.h"
#include "core/report/ReportCsv.h"
#include "core/report/ReportHtml.h"
#include "core/report/ReportJson.h"
#include "core/report/ReportText.h"
#include "core/text/Utf8Path.h"

namespace rivo::cli {
namespace {

// Bad lines of an import named on standard error before "and N more".
constexpr std::size_t kBadLinesShown = 20;

// Prints one line and hands `code` back, so a caller can report and leave in a single return.
[[nodiscard]] ExitCode Fail(Surroundings& around, ExitCode code, const std::string& message) {
  around.err << "rivo-cli: " << message << std::endl;
  return code;
}

// `what` is a whole sentence put after the store's own message, telling the user what did not
// happen.
[[nodiscard]] ExitCode LedgerFailure(Surroundings& around, const ledger::StoreError& error, const std::string& what) {
  return Fail(around, ExitCode::Usage, error.message + " " + what);
}

// The text to standard output, or with --output to the file, whole or not at all.
[[nodiscard]] ExitCode Deliver(const Invocation& invocation, Surroundings& around, const std::string& text) {
  if (!invocation.outputFile) {
    around.out << text << std::flush;
    return ExitCode::Done;
  }
  if (auto why = WriteWholeFile(*invocation.outputFile, text)) {
    return Fail(around, ExitCode::Usage, "cannot write " + Utf8FromPath(*invocation.outputFile) + ": " + *why);
  }
  return ExitCode::Done;
}

// The units a report or an export covers: the one named, or every unit.
[[nodiscard]] ledger::StoreResult<std::vector<std::string>> UnitsOf(const Invocation& invocation,
                                                                    ledger::LedgerStore& store) {
  // A name given with --unit is taken as it is, without asking the store whether it holds that
  // unit; RunReport makes that check itself.
  if (invocation.unitName) return std::vector<std::string>{*invocation.unitName};
  return store.units();
}

// Without --from or --to, that end of the range keeps ReportRange's default. A given end is the
// start of a day in `zone`.
[[nodiscard]] report::ReportRange RangeOf(const Invocation& invocation, const report::TimeZoneRule& zone) {
  report::ReportRange range;
  if (invocation.fromDate) {
    range.from = report::StartOfLocalDay(invocation.fromDate->year, invocation.fromDate->month,
                                         invocation.fromDate->day, zone);
  }
  // --to names the last day the report covers.
  if (invocation.toDate) {
    // The end is the start of the day after: --to 31 January asks for day 32 of month 1, so
    // StartOfLocalDay must carry a day past the month's end into the next month.
    range.to = report::StartOfLocalDay(invocation.toDate->year, invocation.toDate->month,
                                       invocation.toDate->day + 1, zone);
  }
  return range;
}

}  // namespace

// session.ledger is used without a null test, so it must be open before this runs;
// StoreReadingBefore and StoreEventAfter instead treat a null ledger as nothing to do.
ExitCode RunLog(const Invocation&, Session& session) {
  const ValidRead<DeviceState> read = FullRead(session.series, session.unit.firmwareVersion);
  if (!read.Valid()) return session.ReadFailure(read.End());
  const auto stored = session.ledger->storeReading(ReadingNow(session.unitName, session.unit, read.Value()));
  if (!stored.ok()) return session.Fail(ExitCode::Usage, stored.error().message + " The reading was not stored.");
  return ExitCode::Done;
}

// `storedAt` is set only once the reading is in the ledger. Without a ledger the result is Done
// and `storedAt` stays as it was, so the caller goes on to change the unit with no reading to
// refer to.
ExitCode StoreReadingBefore(Session& session, std::optional<ledger::UtcMilliseconds>& storedAt) {
  if (session.ledger == nullptr) return ExitCode::Done;
  const ValidRead<DeviceState> read = FullRead(session.series, session.unit.firmwareVersion);
  if (!read.Valid()) {
    session.Say("the read for the ledger before the change did not count; nothing was written:");
    return session.ReadFailure(read.End());
  }
  // Kept in a variable because its time is also the link: the later event names this reading by
  // exactly that time.
  const ledger::Reading reading = ReadingNow(session.unitName, session.unit, read.Value());
  const auto stored = session.ledger->storeReading(reading);
  if (!stored.ok()) {
    return session.Fail(ExitCode::Usage, stored.error().message + " Nothing was written to the unit.");
  }
  storedAt = reading.time;
  return ExitCode::Done;
}

// The caller passes the time of the change itself, since a full read may come in between and a
// time taken here would be too late. With `after` null, the event is stored without a reading
// after it.
ExitCode StoreEventAfter(Session& session, ledger::EventKind kind, std::optional<ledger::UtcMilliseconds> before,
                         ledger::UtcMilliseconds eventTime, const DeviceState* after) {
  if (session.ledger == nullptr) return ExitCode::Done;
  ledger::Event event{session.unitName, eventTime, static_cast<std::int32_t>(LocalTimeNow().offsetSeconds), kind,
                      before, std::nullopt};
  if (after != nullptr) {
    const ledger::Reading reading = ReadingNow(session.unitName, session.unit, *after);
    const auto stored = session.ledger->storeReading(reading);
    // A refused reading does not stop the event, which is then stored with readingAfter empty, so
    // it does not point to a reading this call failed to store.
    if (stored.ok()) event.readingAfter = reading.time;
  }
  const auto stored = session.ledger->storeEvent(event);
  if (!stored.ok()) {
    return session.Fail(ExitCode::Usage,
                        stored.error().message + " The unit did it; the ledger does not know.");
  }
  return ExitCode::Done;
}

// The whole file is read and parsed before the ledger is opened, so one bad line refuses the file
// without a ledger having been created. importFile must be set.
ExitCode RunLedgerImport(const Invocation& invocation, Surroundings& around) {
  const std::string name = Utf8FromPath(*invocation.importFile);
  std::ifstream file(*invocation.importFile, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // A file that did not open fails this test. An empty one sets the fail bit of `text` instead, so
  // it passes here and the parser judges it.
  if (!file) return Fail(around, ExitCode::Usage, "cannot read " + name + "; nothing was imported");
  const ledger::ParsedCsv parsed = ledger::ParseReadingCsv(text.str(), {invocation.unitName.value_or(""), ledger::ThisHostName()});
  if (!parsed.errors.empty()) {
    // With 25 bad lines the first 20 are printed, then "and 5 more bad lines".
    for (std::size_t i = 0; i < parsed.errors.size() && i < kBadLinesShown; ++i) {
      around.err << "rivo-cli: " << name << ":" << parsed.errors[i].line << ": " << parsed.errors[i].message << "\n";
    }
    if (parsed.errors.size() > kBadLinesShown) {
      around.err << "rivo-cli: and " << parsed.errors.size() - kBadLinesShown << " more bad lines\n";
    }
    return Fail(around, ExitCode::Usage, name + " is refused; nothing was imported");
  }
  auto store = OpenInvocationLedger(invocation, ledger::OpenMode::CreateIfMissing);
  if (!store.ok()) return LedgerFailure(around, store.error(), "Nothing was imported.");
  const auto added = store.value()->storeReadings(parsed.readings);
  if (!added.ok()) return LedgerFailure(around, added.error(), "Nothing was imported.");
  // The store returns how many readings were new: 10 parsed and 7 added prints 3 as already in the
  // ledger.
  around.out << added.value() << " readings added, " << parsed.readings.size() - added.value()
             << " already in the ledger" << std::endl;
  return ExitCode::Done;
}

// Gathers the readings and events of each covered unit before any output, so a failure at a later
// unit leaves no half export behind. The ledger is opened as ExistingOnly, since a new one would
// have nothing to export.
ExitCode RunLedgerExport(const Invocation& invocation, Surroundings& around) {
  auto store = OpenInvocationLedger(invocation, ledger::OpenMode::ExistingOnly);
  if (!store.ok()) return LedgerFailure(around, store.error(), "Nothing was exported.");
  const auto units = UnitsOf(invocation, *store.value());
  if (!units.ok()) return LedgerFailure(around, units.error(), "Nothing was exported.");
  std::vector<ledger::Reading> readings;
  std::vector<ledger::Event> events;
  for (const auto& unit : units.value()) {
    auto some = store.value()->readings(unit, {});
    if (!some.ok()) return LedgerFailure(around, some.error(), "Nothing was exported.");
    readings.insert(readings.end(), some.value().begin(), some.value().end());
    auto happened = store.value()->events(unit, {});
    if (!happened.ok()) return LedgerFailure(around, happened.error(), "Nothing was exported.");
    events.insert(events.end(), happened.value().begin(), happened.value().end());
  }
  std::string text;
  // Events go into the JSON alone; the CSV holds one line per reading under its header.
  if (invocation.ledgerFormat == LedgerFormat::Json) {
    text = LedgerJson(readings, events);
  } else {
    text = ledger::LedgerCsvHeader();
    for (const auto& reading : readings) text += ledger::LedgerCsvLine(reading);
  }
  return Deliver(invocation, around, text);
}

ExitCode RunReport(const Invocation& invocation, Surroundings& around) {
  auto store = OpenInvocationLedger(invocation, ledger::OpenMode::ExistingOnly);
  if (!store.ok()) return LedgerFailure(around, store.error(), "There is nothing to report.");
  ledger::ReportRequest request{invocation.unitName, invocation.by, {}};
  // The same zone sets the range's ends and goes to the report, so both use the same local days.
  const report::SystemTimeZone zone;
  request.range = RangeOf(invocation, zone);
  if (!invocation.allUnits) {
    // A unit the ledger knows: the one named, else the ledger's one unit.
    const auto units = store.value()->units();
    if (!units.ok()) return LedgerFailure(around, units.error(), "There is nothing to report.");
    std::string names;
    for (const auto& unit : units.value()) names += (names.empty() ? "" : ", ") + unit;
    // Must come before the front() below, which needs a list that is not empty even when --unit is
    // given: value_or's argument is evaluated either way.
    if (units.value().empty()) return Fail(around, ExitCode::Usage, "the ledger holds no readings yet");
    if (invocation.unitName &&
        std::find(units.value().begin(), units.value().end(), *invocation.unitName) == units.value().end()) {
      return Fail(around, ExitCode::Usage, "the ledger has no unit \"" + *invocation.unitName + "\"; it holds " + names);
    }
    // Without --unit the choice must be clear: a single unit is taken, two or more are listed for
    // the user to choose from.
    if (!invocation.unitName && units.value().size() != 1) {
      return Fail(around, ExitCode::Usage,
                  "the ledger holds " + std::to_string(units.value().size()) + " units (" + names +
                      "): name one with --unit or give --all-units");
    }
    request.unit = invocation.unitName.value_or(units.value().front());
  }
  const auto made = ledger::ReportFromLedger(*store.value(), request, zone);
  if (!made.ok()) return LedgerFailure(around, made.error(), "There is nothing to report.");
  // Text leaves the switch for the return below it, so every path returns a result.
  switch (invocation.reportFormat) {
    case ReportFormat::Json: return Deliver(invocation, around, report::ReportJson(made.value()));
    case ReportFormat::Csv: return Deliver(invocation, around, report::ReportCsv(made.value()));
    case ReportFormat::Html: return Deliver(invocation, around, report::ReportHtml(made.value()));
    case ReportFormat::Text: break;
  }
  return Deliver(invocation, around, report::ReportText(made.value()));
}

}  // namespace rivo::cli
