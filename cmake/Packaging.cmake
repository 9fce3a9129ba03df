# The programs' version text, where everything is installed, and the Debian
# package: `cpack -G DEB` in the build folder writes
# rivo-utility_<version>_<architecture>.deb (scripts/test-package.sh checks it).
include(GNUInstallDirs)

set(RIVO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

include(${CMAKE_CURRENT_LIST_DIR}/ProgramVersion.cmake)

# Where the programs go: bin on Linux; on Windows the top of the ZIP, beside
# the DLLs they load.
if(WIN32)
  set(RIVO_PROGRAM_DESTINATION .)
else()
  set(RIVO_PROGRAM_DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The release date of the manual pages: the date of the changelog's latest
# entry, as YYYY-MM-DD, so that a page changes with a release and not with the
# day it was built.
function(rivo_release_date changelog out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
  file(STRINGS ${changelog} trailers REGEX "^ -- ")
  list(GET trailers 0 latest)
  if(NOT latest MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "No date in the changelog's latest trailer: ${latest}")
  endif()
  set(day ${CMAKE_MATCH_1})
  set(year ${CMAKE_MATCH_3})
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${CMAKE_MATCH_2} month)
  math(EXPR month "${month} + 1")
  if(month LESS 10)
    set(month 0${month})
  endif()
  if(day LESS 10)
    set(day 0${day})
  endif()
  set(${out} ${year}-${month}-${day} PARENT_SCOPE)
endfunction()
rivo_release_date(${RIVO_PACKAGING_DIR}/changelog RIVO_RELEASE_DATE)

# rivo_install_program(<target>): the program into its destination and, on
# Linux when packaging/man/<target>.1.in exists, its manual page: the page made
# with the project's version and release date (build/man/<target>.1), then
# gzip-compressed into man1. A second call for the same program does nothing.
function(rivo_install_program target)
  get_property(installed TARGET ${target} PROPERTY RIVO_INSTALLED)
  if(installed)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY RIVO_INSTALLED TRUE)
  install(TARGETS ${target} RUNTIME DESTINATION ${RIVO_PROGRAM_DESTINATION})

  set(template ${RIVO_PACKAGING_DIR}/man/${target}.1.in)
  if(EXISTS ${template} AND NOT WIN32)
    set(page ${CMAKE_BINARY_DIR}/man/${target}.1)
    configure_file(${template} ${page} @ONLY)
    # -n leaves the name and time out of the archive, so the page's bytes
    # depend on its text only.
    set(compressed ${CMAKE_BINARY_DIR}/man/${target}.1.gz)
    add_custom_command(OUTPUT ${compressed}
      COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${page} ${compressed}
      DEPENDS ${page}
      COMMENT "Compressing the manual page of ${target}"
      VERBATIM)
    add_custom_target(${target}-manual-page ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endfunction()

# Programs whose folder may not be part of this tree: installed when their
# target exists once every folder has been read.
function(rivo_install_optional_programs)
  foreach(program IN ITEMS rivo-cli)
    if(TARGET ${program})
      rivo_install_program(${program})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL rivo_install_optional_programs)

# The package, on either system.
set(CPACK_PACKAGE_NAME rivo-utility)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "RIVO utility maintainers")

# The Windows programs' icon, version information and manifest.
include(${CMAKE_CURRENT_LIST_DIR}/WindowsResources.cmake)
# The operator's guide as HTML (the fuzz build packs nothing).
if(NOT RIVO_FUZZ)
  include(${CMAKE_CURRENT_LIST_DIR}/GuideHtml.cmake)
endif()

# Windows: a ZIP that an operator unzips and starts (cmake/PackagingWindows.cmake).
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
  return()
endif()

# The menu entry, the software centre's description, the package's own
# documents and the operator's guide.
install(FILES ${RIVO_PACKAGING_DIR}/rivo-utility.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RIVO_PACKAGING_DIR}/org.example.rivo.column_utility.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(rivo_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${rivo_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${RIVO_PACKAGING_DIR}/changelog ${rivo_changelog}
  DEPENDS ${RIVO_PACKAGING_DIR}/changelog
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(rivo-package-changelog ALL DEPENDS ${rivo_changelog})
set(rivo_docdir ${CMAKE_INSTALL_DATADIR}/doc/rivo-utility)
install(FILES ${RIVO_PACKAGING_DIR}/copyright ${rivo_changelog} DESTINATION ${rivo_docdir})
# The guide beside the screenshots it shows, as in the source tree.
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide-ja.md DESTINATION ${rivo_docdir}/docs)
install(FILES ${RIVO_GUIDE_HTML} DESTINATION ${rivo_docdir}/docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/screenshots/ DESTINATION ${rivo_docdir}/screenshots FILES_MATCHING PATTERN "*.png")

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "RIVO utility maintainers <maintainers@users.noreply.c-seed-d8204e6c.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maintenance utility for the RIVO coin-operated sales unit")
# The extended description as lines for the control file (lintian wants
# them shorter than 80 characters).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A desktop window, in Japanese, for servicing a RIVO unit: it finds the unit"
  "on a serial port, shows its prices, sales counters, coin tubes and I/O"
  "signals, changes its prices, sales options and reference counts, clears its"
  "counters and runs change matching (settlement)."
  "rivo-cli does the same from a terminal or a script: it reads the unit as a"
  "table, as JSON or into a CSV sales log, sets it, exports its settings to a"
  "settings file, applies such a file to other units and checks units against"
  "it (a nightly check from cron, say)."
  "rivo-sim is a simulated unit on a pseudo-terminal for training and tests.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's Japanese face, and Qt's own Japanese button texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
include(CPack)
