# ProgramVersion.h: the version each program prints with --version, from
# project(VERSION). Link rivo_version to include it.
if(NOT TARGET rivo_version)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/ProgramVersion.h.in ${CMAKE_BINARY_DIR}/generated/ProgramVersion.h @ONLY)
  add_library(rivo_version INTERFACE)
  target_include_directories(rivo_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
endif()
