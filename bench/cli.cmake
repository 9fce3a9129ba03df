# rivo-cli read against a paced simulated unit, beside the line time. The
# simulated unit needs a pseudo-terminal: not on Windows.
if(WIN32)
  return()
endif()
add_executable(cli_bench ${CMAKE_CURRENT_LIST_DIR}/cli_bench.cpp)
target_link_libraries(cli_bench PRIVATE rivo_sim rivo_connection rivo_device rivo_link rivo_cli_test_support
                      rivo_pty_peer)
target_compile_definitions(cli_bench PRIVATE RIVO_CLI_PROGRAM="$<TARGET_FILE:rivo-cli>")
add_dependencies(cli_bench rivo-cli)
rivo_core_target(cli_bench)

# rivo-cli watch for a while against a simulated unit, its resident memory
# sampled as the exchanges add up.
add_executable(cli_watch_soak ${CMAKE_CURRENT_LIST_DIR}/cli_watch_soak.cpp)
target_link_libraries(cli_watch_soak PRIVATE rivo_sim rivo_cli_test_support rivo_pty_peer)
target_compile_definitions(cli_watch_soak PRIVATE RIVO_CLI_PROGRAM="$<TARGET_FILE:rivo-cli>")
add_dependencies(cli_watch_soak rivo-cli)
rivo_core_target(cli_watch_soak)
