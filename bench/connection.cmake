# Connecting and polling on the real window against the simulated unit.
if(RIVO_WINDOW)
  add_executable(connect_bench ${CMAKE_CURRENT_LIST_DIR}/connect_bench.cpp)
  target_link_libraries(connect_bench PRIVATE rivo_window rivo_sim Qt6::Test)
endif()
