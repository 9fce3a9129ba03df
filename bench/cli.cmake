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
