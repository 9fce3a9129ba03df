# Precompiled headers. GoogleTest's and GoogleMock's headers, Qt's widget
# headers and the standard library's were parsed again for every file; now
# each kind is compiled once per build and reused:
#   - every test program without Qt reuses one header set of GoogleTest,
#     GoogleMock and the standard library (rivo_pch_tests);
#   - every test program with Qt reuses one with Qt's too (rivo_pch_qt_tests);
#   - the window's libraries precompile Qt's widget headers for themselves.
# The test programs are found by walking tests/, so a new test needs nothing
# here. -DRIVO_PCH=OFF builds without any of it: the results are the same.
option(RIVO_PCH "Precompile the heavy shared headers" ON)

set(RIVO_PCH_STANDARD <algorithm> <array> <atomic> <chrono> <cstdint> <cstdio> <cstring> <filesystem>
    <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view> <thread>
    <utility> <vector>)
set(RIVO_PCH_TESTING <gtest/gtest.h> <gmock/gmock.h>)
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

# Whether `target` links Qt Widgets, directly or through its libraries.
function(_rivo_links_widgets target out)
  set(${out} FALSE PARENT_SCOPE)
  _rivo_link_items(${target} items)
  foreach(item IN LISTS items)
    if(item STREQUAL "Qt6::Widgets")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${item} AND NOT item MATCHES "::")
      _rivo_links_widgets(${item} inner)
      if(inner)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

function(rivo_precompile_headers)
  if(NOT RIVO_PCH)
    return()
  endif()
  _rivo_pch_host(rivo_pch_tests ${RIVO_PCH_STANDARD} ${RIVO_PCH_TESTING})
  target_link_libraries(rivo_pch_tests PRIVATE GTest::gtest GTest::gmock)
  if(RIVO_WINDOW)
    # Not QTest: Qt6::Test defines the test's own build folder (QT_TESTCASE_BUILDDIR)
    # for each target, and a header compiled with another one is not used.
    _rivo_pch_host(rivo_pch_qt_tests ${RIVO_PCH_STANDARD} ${RIVO_PCH_TESTING} ${RIVO_PCH_QT})
    target_link_libraries(rivo_pch_qt_tests PRIVATE GTest::gtest GTest::gmock Qt6::Widgets)
    _rivo_targets_below(${PROJECT_SOURCE_DIR}/window window_targets)
    foreach(target IN LISTS window_targets)
      get_target_property(type ${target} TYPE)
      _rivo_links_widgets(${target} with_widgets)
      if(type STREQUAL "STATIC_LIBRARY" AND with_widgets)
        target_precompile_headers(${target} PRIVATE ${RIVO_PCH_STANDARD} ${RIVO_PCH_QT})
      endif()
    endforeach()
  endif()

  _rivo_targets_below(${PROJECT_SOURCE_DIR}/tests test_targets)
  foreach(target IN LISTS test_targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE" AND NOT type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    # Qt tests without the widgets (QT in rivo_add_test) keep their own
    # parse: the Qt host's headers are not on their include path.
    _rivo_find_qt(${target} qt chain)
    _rivo_links_widgets(${target} with_widgets)
    if(with_widgets)
      target_precompile_headers(${target} REUSE_FROM rivo_pch_qt_tests)
    elseif(NOT qt)
      target_precompile_headers(${target} REUSE_FROM rivo_pch_tests)
      # Nothing for moc in a test without Qt (the window's build turns it on
      # for every target).
      set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    endif()
  endforeach()
endfunction()
