# Test programs are compiled for a quick build, not for speed: the code they
# test is the libraries', compiled as the programs ship it; the tests' own
# files are GoogleTest's templates, which take most of their compile time.
#   - line tables only (-g1): a failing test's stack trace and the
#     sanitizers' reports still name the file and line (21 s against 14.7 s
#     for the largest object);
#   - -Og in the optimised builds: optimisations that keep the code as
#     written, a third faster to compile than -O2 (14.5 s against 9.1 s for
#     the largest).
# For a debugger that shows the tests' variables: -DRIVO_TEST_FULL_DEBUG=ON.
option(RIVO_TEST_FULL_DEBUG "Full debug information in the test programs" OFF)
set(RIVO_TEST_COMPILE_OPTIONS "")
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  list(APPEND RIVO_TEST_COMPILE_OPTIONS $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og>)
  if(NOT RIVO_TEST_FULL_DEBUG)
    list(APPEND RIVO_TEST_COMPILE_OPTIONS $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  endif()
endif()

# rivo_add_test(NAME SOURCES ... LIBS ... [WIDGETS | QT])
# One GoogleTest executable registered with CTest. WIDGETS runs it under the
# offscreen platform with a QApplication created before the tests; QT gives it
# a QCoreApplication. Without either the test belongs to the core: it links
# no Qt, and the core's Qt check covers it.
function(rivo_add_test name)
  cmake_parse_arguments(T "WIDGETS;QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_WIDGETS)
    target_link_libraries(${name} PRIVATE rivo_test_widgets_main ${T_LIBS})
  elseif(T_QT)
    target_link_libraries(${name} PRIVATE rivo_test_qt_main ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE rivo_test_main ${T_LIBS})
    rivo_core_target(${name})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(T_WIDGETS OR T_QT)
    # The Windows cross-build runs these alone: ctest -L window.
    set_tests_properties(${name} PROPERTIES LABELS window)
  endif()
  rivo_test_properties(${name})
endfunction()

# rivo_cross_test(NAME...): tests that a build for another machine (arm64,
# under qemu) runs there, because what they show can differ by machine: the
# handling of bytes (char is unsigned on arm64, integers are read from
# replies, files and the database), the line (termios through the emulator),
# the ledger's stores (the target's SQLite and libpq) and the programs end to
# end. The other tests check logic and timing that the native run already
# shows on the same sources; a cross build runs them with `ctest` alone.
function(rivo_cross_test)
  set_property(TEST ${ARGN} APPEND PROPERTY LABELS cross)
endfunction()

# rivo_test_properties(NAME): what every test runs with, for a test that
# rivo_add_test did not register itself (one that runs a test program through
# a script): the offscreen platform, the sanitizers' options, the time limit.
function(rivo_test_properties name)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1"
    TIMEOUT 600)
endfunction()

# rivo_test_program(<variable> <target>): the path by which a test starts the
# program <target> as a child process: its file, or in a cross build whose
# tests run under an emulator (the arm64 build under qemu) a script beside it
# that starts it through the emulator, since this machine's kernel cannot run
# the target's programs itself.
function(rivo_test_program variable target)
  if(NOT CMAKE_CROSSCOMPILING OR NOT CMAKE_CROSSCOMPILING_EMULATOR OR WIN32)
    set(${variable} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  set(script ${CMAKE_BINARY_DIR}/emulated/${target})
  get_property(generated GLOBAL PROPERTY RIVO_EMULATED_${target})
  if(NOT generated)
    set_property(GLOBAL PROPERTY RIVO_EMULATED_${target} TRUE)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "' '" emulator)
    file(GENERATE OUTPUT ${script}
      CONTENT "#!/bin/sh\nexec '${emulator}' '$<TARGET_FILE:${target}>' \"$@\"\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
  set(${variable} ${script} PARENT_SCOPE)
endfunction()
