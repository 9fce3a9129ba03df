# rivo_windows_resources(<target> <description> <Japanese description>):
# on Windows, builds into the program the resources Explorer, the taskbar and
# the file's properties read: the application icon at 16 to 256 pixels, the
# version information in a Japanese and an English block, and the manifest
# (packaging/windows/rivo.manifest). Elsewhere it does nothing.
#
# The icon is drawn at build time by the picture generator (tools/), which
# runs on the build machine: RIVO_HOST_DRAW_RESOURCES names a build of it
# there (scripts/test-windows.sh passes the Linux build's); without one, the
# cross-build builds it for the build machine first (tools/host/).

# The product's names are the desktop entry's; the copyright line is the
# copyright file's.
file(STRINGS ${RIVO_PACKAGING_DIR}/rivo-utility.desktop RIVO_PRODUCT_NAME REGEX "^Name=")
file(STRINGS ${RIVO_PACKAGING_DIR}/rivo-utility.desktop RIVO_PRODUCT_NAME_JA ENCODING UTF-8 REGEX "^Name\\[ja\\]=")
string(REGEX REPLACE "^[^=]*=" "" RIVO_PRODUCT_NAME "${RIVO_PRODUCT_NAME}")
string(REGEX REPLACE "^[^=]*=" "" RIVO_PRODUCT_NAME_JA "${RIVO_PRODUCT_NAME_JA}")
file(STRINGS ${RIVO_PACKAGING_DIR}/copyright RIVO_COPYRIGHT_LINE REGEX "^Copyright " LIMIT_COUNT 1)

if(WIN32)
  enable_language(RC)
  set(RIVO_HOST_DRAW_RESOURCES "" CACHE FILEPATH
    "rivo-draw-resources built for the build machine, to draw the Windows icon; empty: built here")
  if(RIVO_HOST_DRAW_RESOURCES)
    set(rivo_draw_resources ${RIVO_HOST_DRAW_RESOURCES})
    set(rivo_draw_resources_target)
  else()
    # A build for this machine, not the cross compiler's: no toolchain file.
    include(ExternalProject)
    set(rivo_draw_resources ${CMAKE_BINARY_DIR}/host-tools/rivo-draw-resources)
    ExternalProject_Add(rivo-host-draw-resources
      SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/host
      BINARY_DIR ${CMAKE_BINARY_DIR}/host-tools
      CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
      # Its sources are this tree's: a change to them rebuilds it.
      BUILD_ALWAYS ON
      INSTALL_COMMAND ""
      BUILD_BYPRODUCTS ${rivo_draw_resources})
    set(rivo_draw_resources_target rivo-host-draw-resources)
  endif()

  # The icon, and the picture of the installer's first and last pages.
  set(RIVO_WINDOWS_ICON ${CMAKE_BINARY_DIR}/windows/rivo-utility.ico)
  set(RIVO_INSTALLER_PICTURE ${CMAKE_BINARY_DIR}/windows/installer-side.bmp)
  set(RIVO_WINDOWS_MANIFEST ${RIVO_PACKAGING_DIR}/windows/rivo.manifest)
  add_custom_command(OUTPUT ${RIVO_WINDOWS_ICON} ${RIVO_INSTALLER_PICTURE}
    COMMAND ${rivo_draw_resources} --windows ${CMAKE_BINARY_DIR}/windows
    DEPENDS ${rivo_draw_resources} ${rivo_draw_resources_target}
    COMMENT "Drawing the Windows application icon and the installer's picture"
    VERBATIM)
  add_custom_target(rivo-windows-icon ALL DEPENDS ${RIVO_WINDOWS_ICON} ${RIVO_INSTALLER_PICTURE})
endif()

function(rivo_windows_resources target description description_ja)
  if(NOT WIN32)
    return()
  endif()
  set(RIVO_RC_TARGET ${target})
  set(RIVO_RC_DESCRIPTION ${description})
  set(RIVO_RC_DESCRIPTION_JA ${description_ja})
  set(rc ${CMAKE_BINARY_DIR}/windows/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/WindowsResources.rc.in ${rc} @ONLY)
  # windres reads the icon and the manifest itself: the build does not see
  # them as the object's inputs unless told.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${RIVO_WINDOWS_ICON};${RIVO_WINDOWS_MANIFEST}")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} rivo-windows-icon)
endfunction()
