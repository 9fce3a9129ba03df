#include "core/ledger/PgConnection.h"

namespace rivo::ledger {

PgResult PgConnection::execute(const std::string& sql,
                               const std::vector<std::optional<std::string>>& parameters) const {
  std::vector<const char*> values;
  values.reserve(parameters.size());
  for (const auto& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
  return PgResult(PQexecParams(connection_.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0));
}

bool Succeeded(const PgResult& result) {
  if (!result) return false;
  const auto status = PQresultStatus(result.get());
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace rivo::ledger
