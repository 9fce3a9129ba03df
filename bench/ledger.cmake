# The ledger's stores: a year of one unit's readings in SQLite, and (run
# through scripts/postgres-for-tests.sh) a fleet's year in PostgreSQL.
if(NOT TARGET rivo_ledger OR WIN32)
  return()
endif()
add_executable(ledger_store_bench ${CMAKE_CURRENT_LIST_DIR}/ledger_store_bench.cpp)
target_link_libraries(ledger_store_bench PRIVATE rivo_ledger rivo_pty_peer)
rivo_core_target(ledger_store_bench)
