# Precompiled headers. GoogleTest's and GoogleMock's headers, nlohmann/json,
# CLI11, Qt's widget headers and the standard library's were parsed again for
# every file; now each set is compiled once per build and reused:
#   - test programs without Qt reuse one set of GoogleTest, GoogleMock and the
#     standard library (rivo_pch_tests), with nlohmann/json for those that
#     link it (rivo_pch_json_tests);
#   - test programs with Qt's widgets reuse one with Qt's headers too
#     (rivo_pch_qt_tests);
#   - the window's libraries precompile Qt's widget headers for themselves,
#     and rivo-cli's library nlohmann/json and CLI11.
# The targets are found by walking their folders, so a new test or library
# needs nothing here. -DRIVO_PCH=OFF builds without any of it: the programs
# are the same.
#
# Not by default when the build compiles through ccache: GCC never writes a
# precompiled header as the same bytes twice, and ccache keys every object
# that uses one on those bytes, so a fresh clone (CI's) would compile all of
# them again although the same sources were cached minutes before. A header
# saves 5-10 % of a test object's compile; the cache saves all of it.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(rivo_pch_default OFF)
else()
  set(rivo_pch_default ON)
endif()
option(RIVO_PCH "Precompile the heavy shared headers" ${rivo_pch_default})

set(RIVO_PCH_STANDARD <algorithm> <array> <atomic> <chrono> <cstdint> <cstdio> <cstring> <filesystem>
    <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view> <thread>
    <utility> <vector>)
set(RIVO_PCH_TESTING <gtest/gtest.h> <gmock/gmock.h>)
set(RIVO_PCH_JSON <nlohmann/json.hpp>)
set(RIVO_PCH_ARGUMENTS <CLI/CLI.hpp>)
set(RIVO_PCH_QT <QApplication> <QComboBox> <QCoreApplication> <QEvent> <QFont> <QImage> <QLabel>
    <QLineEdit> <QMessageBox> <QPainter> <QPixmap> <QPushButton> <QStatusBar> <QString> <QTimer>
    <QWidget>)

# An empty translation unit that only carries a precompiled header.
function(_rivo_pch_host name)
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Carries the precompiled header that other targets reuse.\n")
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  target_precompile_headers(${name} PRIVATE ${ARGN})
  # Compiled as the tests that reuse it are (tests/CMakeLists.txt).
  target_compile_options(${name} PRIVATE ${RIVO_TEST_COMPILE_OPTIONS})
endfunction()

# The targets defined in `dir` and in every folder below it.
function(_rivo_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _rivo_targets_below(${subdir} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Whether `target` links a library whose name matches the regular expression
# `wanted`, directly or through its own libraries.
function(_rivo_links_to target wanted out)
  set(${out} FALSE PARENT_SCOPE)
  _rivo_link_items(${target} items)
  foreach(item IN LISTS items)
    if(item MATCHES "${wanted}")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${item} AND NOT item MATCHES "::")
      _rivo_links_to(${item} ${wanted} inner)
      if(inner)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# The target that gives nlohmann/json's headers: the package's, or, in a
# cross build, rivo-cli's copy of the build machine's.
function(_rivo_json_target out)
  if(TARGET nlohmann_json::nlohmann_json)
    set(${out} nlohmann_json::nlohmann_json PARENT_SCOPE)
  elseif(TARGET rivo_cli_headers)
    set(${out} rivo_cli_headers PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

function(rivo_precompile_headers)
  if(NOT RIVO_PCH)
    return()
  endif()
  _rivo_json_target(json)

  if(NOT CMAKE_CROSSCOMPILING)
    _rivo_pch_host(rivo_pch_tests ${RIVO_PCH_STANDARD} ${RIVO_PCH_TESTING})
    target_link_libraries(rivo_pch_tests PRIVATE GTest::gtest GTest::gmock)
    if(json)
      _rivo_pch_host(rivo_pch_json_tests ${RIVO_PCH_STANDARD} ${RIVO_PCH_TESTING} ${RIVO_PCH_JSON})
      target_link_libraries(rivo_pch_json_tests PRIVATE GTest::gtest GTest::gmock ${json})
    endif()
  endif()
  if(TARGET rivo_cli AND TARGET rivo_cli_headers)
    target_precompile_headers(rivo_cli PRIVATE ${RIVO_PCH_STANDARD} ${RIVO_PCH_JSON} ${RIVO_PCH_ARGUMENTS})
  endif()

  if(RIVO_WINDOW)
    # Not QTest: Qt6::Test defines the test's own build folder (QT_TESTCASE_BUILDDIR)
    # for each target, and a header compiled with another one is not used.
    if(NOT CMAKE_CROSSCOMPILING)
      _rivo_pch_host(rivo_pch_qt_tests ${RIVO_PCH_STANDARD} ${RIVO_PCH_TESTING} ${RIVO_PCH_QT})
      target_link_libraries(rivo_pch_qt_tests PRIVATE GTest::gtest GTest::gmock Qt6::Widgets)
    endif()
    _rivo_targets_below(${PROJECT_SOURCE_DIR}/window window_targets)
    foreach(target IN LISTS window_targets)
      get_target_property(type ${target} TYPE)
      _rivo_links_to(${target} "^Qt6::Widgets$" with_widgets)
      if(type STREQUAL "STATIC_LIBRARY" AND with_widgets)
        target_precompile_headers(${target} PRIVATE ${RIVO_PCH_STANDARD} ${RIVO_PCH_QT})
      endif()
    endforeach()
  endif()

  # Cross builds take GoogleTest from its source, with GoogleMock's headers
  # only where a target links it, and define their platform's macros
  # (NOMINMAX) only where a target links the line: a shared header would not
  # be used and its text would not be found, so their tests parse their own.
  if(CMAKE_CROSSCOMPILING)
    return()
  endif()
  _rivo_targets_below(${PROJECT_SOURCE_DIR}/tests test_targets)
  foreach(target IN LISTS test_targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE" AND NOT type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    # Only what uses GoogleTest: a helper library without it has not its
    # headers on the include path. Qt tests without the widgets (QT in
    # rivo_add_test) keep their own parse: the Qt host's headers are not on
    # their include path.
    _rivo_links_to(${target} "^(GTest::)?(gtest|gmock)(_main)?$" with_gtest)
    if(NOT with_gtest)
      continue()
    endif()
    _rivo_find_qt(${target} qt chain)
    _rivo_links_to(${target} "^Qt6::Widgets$" with_widgets)
    set(with_json FALSE)
    if(json)
      _rivo_links_to(${target} "^${json}$" with_json)
    endif()
    if(with_widgets)
      target_precompile_headers(${target} REUSE_FROM rivo_pch_qt_tests)
    elseif(qt)
      continue()
    elseif(with_json)
      target_precompile_headers(${target} REUSE_FROM rivo_pch_json_tests)
    else()
      target_precompile_headers(${target} REUSE_FROM rivo_pch_tests)
    endif()
    if(NOT qt)
      # Nothing for moc in a test without Qt (the window's build turns it on
      # for every target).
      set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    endif()
  endforeach()
endfunction()
