# The ledger's stores: a year of one unit's readings in SQLite, and (run
# through scripts/postgres-for-tests.sh) a fleet's year in PostgreSQL.
if(WIN32)
  return()
endif()
add_executable(ledger_store_bench ${CMAKE_CURRENT_LIST_DIR}/ledger_store_bench.cpp)
target_link_libraries(ledger_store_bench PRIVATE rivo_ledger rivo_pty_peer)
rivo_core_target(ledger_store_bench)

# rivo-cli log beside rivo-cli read against a paced simulated unit.
add_executable(ledger_log_bench ${CMAKE_CURRENT_LIST_DIR}/ledger_log_bench.cpp)
target_link_libraries(ledger_log_bench PRIVATE rivo_sim rivo_cli_test_support rivo_pty_peer)
target_compile_definitions(ledger_log_bench PRIVATE RIVO_CLI_PROGRAM="$<TARGET_FILE:rivo-cli>")
add_dependencies(ledger_log_bench rivo-cli)
rivo_core_target(ledger_log_bench)
