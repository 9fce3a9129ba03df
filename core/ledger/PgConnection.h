#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rivo::ledger {

// libpq's C API owned: a connection closed and a result freed however the
// code leaves. Values go as text parameters, never into the statement text.
struct FinishConnection {
  void operator()(PGconn* connection) const { PQfinish(connection); }
};
struct ClearResult {
  void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, ClearResult>;

class PgConnection {
 public:
  explicit PgConnection(PGconn* connection) : connection_(connection) {}

  [[nodiscard]] PGconn* get() const { return connection_.get(); }
  [[nodiscard]] bool connected() const { return PQstatus(connection_.get()) == CONNECTION_OK; }

  // One statement with its parameters (an empty optional is NULL).
  [[nodiscard]] PgResult execute(const std::string& sql,
                                 const std::vector<std::optional<std::string>>& parameters = {}) const;
  // The same, its rows in the server's binary form: integers arrive as
  // big-endian bytes, which the server writes and we read faster than their
  // digits when a report loads a fleet's year (see PgInteger).
  [[nodiscard]] PgResult executeForBinaryRows(const std::string& sql,
                                              const std::vector<std::optional<std::string>>& parameters) const;

 private:
  std::unique_ptr<PGconn, FinishConnection> connection_;
};

// True when the result is a success (a command done or rows returned).
[[nodiscard]] bool Succeeded(const PgResult& result);

// An integer field of a result in either form: its digits, or its 2, 4 or 8
// big-endian bytes (smallint, integer, bigint). A field it cannot read is 0.
[[nodiscard]] std::int64_t PgInteger(const PGresult* result, int row, int column);

}  // namespace rivo::ledger
