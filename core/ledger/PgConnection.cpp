/*
 * Runs statements through libpq and reads integers from their results. Parameters are sent as text
 * either way; only the form of the returned rows differs. PgInteger asks the result which form it
 * has, so callers need not remember how a statement was run.
 */
#include "core/ledger/PgConnection.h"

#include <charconv>
#include <string_view>

namespace rivo::ledger {
namespace {

// The numbers are libpq's own format codes, passed to PQexecParams and compared with PQfformat.
enum class RowForm { Text = 0, Binary = 1 };

[[nodiscard]] PgResult Execute(PGconn* connection, const std::string& sql,
                               const std::vector<std::optional<std::string>>& parameters, RowForm form) {
  std::vector<const char*> values;
  values.reserve(parameters.size());
  // The pointers refer to the caller's strings, which outlive this blocking call. A null pointer
  // is sent as SQL NULL.
  for (const auto& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
  return PgResult(PQexecParams(connection, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                               nullptr, nullptr, static_cast<int>(form)));
}

}  // namespace

PgResult PgConnection::execute(const std::string& sql,
                               const std::vector<std::optional<std::string>>& parameters) const {
  return Execute(connection_.get(), sql, parameters, RowForm::Text);
}

PgResult PgConnection::executeForBinaryRows(const std::string& sql,
                                            const std::vector<std::optional<std::string>>& parameters) const {
  return Execute(connection_.get(), sql, parameters, RowForm::Binary);
}

bool Succeeded(const PgResult& result) {
  // libpq returns a null result when it runs out of memory or cannot send the statement.
  if (!result) return false;
  const auto status = PQresultStatus(result.get());
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::int64_t PgInteger(const PGresult* result, int row, int column) {
  const char* bytes = PQgetvalue(result, row, column);
  const int length = PQgetlength(result, row, column);
  if (PQfformat(result, column) == static_cast<int>(RowForm::Text)) {
    std::int64_t value = 0;
    std::from_chars(bytes, bytes + length, value);
    return value;
  }
  if (length != 2 && length != 4 && length != 8) return 0;
  std::uint64_t value = 0;
  for (int n = 0; n < length; ++n) value = (value << 8) | static_cast<unsigned char>(bytes[n]);
  // Sign-extend from the field's width.
  const int unused = 64 - 8 * length;
  // Two bytes FF FE give 65534; shifted up by 48 the sign bit lands on top, and shifting back down
  // copies it, giving -2.
  return static_cast<std::int64_t>(value << unused) >> unused;
}

}  // namespace rivo::ledger
