# The sales report over one unit's year of readings every 5 minutes, from
# memory: the arithmetic, the periods and the renderings.
add_executable(report_bench ${CMAKE_CURRENT_LIST_DIR}/report_bench.cpp)
target_link_libraries(report_bench PRIVATE rivo_report)
target_include_directories(report_bench PRIVATE ${PROJECT_SOURCE_DIR})
rivo_core_target(report_bench)
