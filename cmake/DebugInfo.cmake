# Debug information as line tables (-g1) in every build that has any: a
# failing test's stack trace, a sanitizer's report and a crash in the build
# folder still name the file and line. The packages are stripped, and the
# compilers make the same code with and without debug information, so what the
# tests run is what ships. Full information (variables and types, for a
# debugger) makes an optimised object take half as long again to compile:
# -DRIVO_FULL_DEBUG=ON gives it.
option(RIVO_FULL_DEBUG "Full debug information for a debugger, instead of line tables" OFF)
if(NOT RIVO_FULL_DEBUG AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
endif()
