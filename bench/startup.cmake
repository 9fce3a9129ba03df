# Start-up of the utility against a trivial Qt window, timed from outside on
# an X display (xcb events and the DAMAGE extension). X11 only, and only
# where the window is built.
if(WIN32 OR NOT RIVO_WINDOW)
  return()
endif()
add_executable(trivial_window ${CMAKE_CURRENT_LIST_DIR}/trivial_window.cpp)
target_link_libraries(trivial_window PRIVATE Qt6::Widgets)

find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(XCB_DAMAGE IMPORTED_TARGET xcb xcb-damage)
endif()
if(XCB_DAMAGE_FOUND)
  add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
  target_link_libraries(startup_bench PRIVATE PkgConfig::XCB_DAMAGE)
  target_compile_definitions(startup_bench PRIVATE
    RIVO_UTILITY_PROGRAM="$<TARGET_FILE:rivo-utility>"
    TRIVIAL_WINDOW_PROGRAM="$<TARGET_FILE:trivial_window>")
  add_dependencies(startup_bench rivo-utility trivial_window)
else()
  message(STATUS "startup_bench left out: xcb and xcb-damage not found (Debian: libxcb-damage0-dev)")
endif()
