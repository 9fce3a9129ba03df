/*
 * Writes changed settings to the unit, restarting it only when a difference needs that, and then
 * sorts the planned writes by what became of each.
 */
#include "core/settings/SettingsWrite.h"

#include <algorithm>

namespace rivo {

BatchOutcome WriteDifferences(CheckedSeries& series, const std::vector<SettingDifference>& differences,
                              RestartWaitTimes times) {
  const std::vector<Command> writes = SettingWrites(differences);
  if (!NeedsRestart(differences)) return {WriteInHostControl(series, writes), RestartOutcome::NotAsked};
  return WriteAndRestart(series, writes, times);
}

WriteAccount AccountOf(const std::vector<PlannedWrite>& planned, const WriteOutcome& outcome) {
  // Writes are matched by their command text, so the planned commands must be the same texts that
  // were sent.
  const auto accepted = [&outcome](const std::string& text) {
    return std::ranges::find(outcome.written, text) != outcome.written.end();
  };
  WriteAccount account;
  for (const PlannedWrite& write : planned) {
    if (accepted(write.command.text)) {
      account.written.push_back(write.item);
    } else if (outcome.unconfirmed == write.command.text) {
      account.unknown = write.item;
    } else {
      account.notWritten.push_back(write.item);
    }
  }
  account.stored = accepted(cmd::Store().text);
  return account;
}

}  // namespace rivo
