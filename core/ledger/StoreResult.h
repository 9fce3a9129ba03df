#pragma once

#include <string>
#include <utility>
#include <variant>

namespace rivo::ledger {

// Why the ledger could not do what was asked. Each has its own message for the
// owner; the front ends map them to exit codes.
enum class StoreFault {
  Missing,          // no ledger at the place, and none was to be created
  Busy,             // another program held the ledger longer than the busy time-out
  ReadOnly,         // the ledger, its folder or the server refuses writes
  DiskFull,         // no room left (or the file-size limit reached)
  NewerSchema,      // written by a newer program; this one does not know its layout
  NotALedger,       // the file or database is something else, or damaged
  ServerDown,       // the PostgreSQL server cannot be reached
  PasswordRefused,  // the PostgreSQL server refused the password, or none was found
  Unsupported,      // the place needs something this build lacks
  Other,            // anything else; the message carries the database's own words
};

struct StoreError {
  StoreFault fault = StoreFault::Other;
  std::string message;  // one sentence for the owner, naming the ledger

  friend bool operator==(const StoreError&, const StoreError&) = default;
};

// A value, or why there is none. A write that returns an error stored nothing.
template <typename T>
class StoreResult {
 public:
  StoreResult(T value) : outcome_(std::move(value)) {}           // NOLINT: a value converts
  StoreResult(StoreError error) : outcome_(std::move(error)) {}  // NOLINT: an error converts

  [[nodiscard]] bool ok() const { return std::holds_alternative<T>(outcome_); }
  [[nodiscard]] const T& value() const& { return std::get<T>(outcome_); }
  [[nodiscard]] T& value() & { return std::get<T>(outcome_); }
  [[nodiscard]] T&& value() && { return std::get<T>(std::move(outcome_)); }
  [[nodiscard]] const StoreError& error() const { return std::get<StoreError>(outcome_); }

 private:
  std::variant<T, StoreError> outcome_;
};

}  // namespace rivo::ledger
