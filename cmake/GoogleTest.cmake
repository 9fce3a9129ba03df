# GoogleTest: the installed package, or else Debian's source of it (package
# googletest) built here with the project's compiler, as a cross build needs:
# the installed libraries are built for this machine, not for the target.
find_package(GTest QUIET)
if(NOT GTest_FOUND)
  set(RIVO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source, built when no GoogleTest package is found")
  if(NOT EXISTS ${RIVO_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest: no package found and no source at ${RIVO_GOOGLETEST_SOURCE} (Debian: googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${RIVO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # GoogleTest's own build names its targets as its package does, since 1.11.
  foreach(library gtest gmock)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
endif()
