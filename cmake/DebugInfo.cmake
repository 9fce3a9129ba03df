# Debug information as line tables only (-g1), for the builds that nobody
# debugs in place: the cross builds (arm64, Windows), the sanitizer build and
# the fuzz build, which the test scripts configure with -DRIVO_LINE_TABLES=ON.
# Stack traces and sanitizer reports still name the file and line, the
# packages are stripped and the compilers make the same code either way; an
# optimised object compiles in two thirds of the time. The native build keeps
# full information for a debugger (and the document checks find the window's
# texts in it); its test programs have line tables anyway
# (cmake/RivoTest.cmake).
option(RIVO_LINE_TABLES "Debug information as line tables only, in every target" OFF)
if(RIVO_LINE_TABLES AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
endif()
