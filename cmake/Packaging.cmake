# The programs' version text, where everything is installed, and the Debian
# packages: `cpack -G DEB` in the build folder writes, from the one build,
#   rivo-utility_<version>_<architecture>.deb  the window, its menu entry and guide
#   rivo-cli_<version>_<architecture>.deb      rivo-cli and the logger's systemd units
#   rivo-sim_<version>_<architecture>.deb      the simulated unit
# (scripts/test-package.sh checks them). A build without the window
# (RIVO_WINDOW=OFF, as the arm64 build) writes the last two.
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

# Each file installed belongs to one package's component: the program's own
# (rivo-cli: cli, rivo-sim: sim), or else the window's.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME utility)
set(RIVO_PACKAGE_COMPONENTS utility cli sim)

# rivo-packaged: the programs, their manual pages and the changelog that the
# packages hold. A build that packs without building everything first
# (CMAKE_SKIP_INSTALL_ALL_DEPENDENCY: the arm64 build, which builds only the
# tests it runs) builds this target before cpack.
add_custom_target(rivo-packaged)

# rivo_install_program(<target>): the program into its destination and, on
# Linux when packaging/man/<target>.1.in exists, its manual page: the page made
# with the project's version and release date (build/man/<target>.1), then
# gzip-compressed into man1. Both go into the component named by the program
# (rivo-<component>). A second call for the same program does nothing.
function(rivo_install_program target)
  get_property(installed TARGET ${target} PROPERTY RIVO_INSTALLED)
  if(installed)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY RIVO_INSTALLED TRUE)
  string(REGEX REPLACE "^rivo-" "" component ${target})
  if(NOT component IN_LIST RIVO_PACKAGE_COMPONENTS)
    message(FATAL_ERROR "${target}: no package component ${component}")
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${RIVO_PROGRAM_DESTINATION} COMPONENT ${component})
  add_dependencies(rivo-packaged ${target})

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
    add_dependencies(rivo-packaged ${target}-manual-page)
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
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
# The operator's guide as HTML, for the window's packages (the fuzz build packs
# nothing).
if(NOT RIVO_FUZZ AND (WIN32 OR RIVO_WINDOW))
  include(${CMAKE_CURRENT_LIST_DIR}/GuideHtml.cmake)
endif()

# Windows: a ZIP that an operator unzips and starts (cmake/PackagingWindows.cmake).
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
  return()
endif()

# Every package's own documents: the copyright and the changelog of the one
# source they are built from.
set(rivo_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${rivo_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${RIVO_PACKAGING_DIR}/changelog ${rivo_changelog}
  DEPENDS ${RIVO_PACKAGING_DIR}/changelog
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(rivo-package-changelog ALL DEPENDS ${rivo_changelog})
add_dependencies(rivo-packaged rivo-package-changelog)
foreach(component IN LISTS RIVO_PACKAGE_COMPONENTS)
  install(FILES ${RIVO_PACKAGING_DIR}/copyright ${rivo_changelog}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rivo-${component} COMPONENT ${component})
endforeach()

# rivo-utility: the menu entry, the software centre's description and the
# operator's guide beside the screenshots it shows, as in the source tree.
if(RIVO_WINDOW)
  install(FILES ${RIVO_PACKAGING_DIR}/rivo-utility.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    COMPONENT utility)
  install(FILES ${RIVO_PACKAGING_DIR}/org.example.rivo.column_utility.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT utility)
  set(rivo_docdir ${CMAKE_INSTALL_DATADIR}/doc/rivo-utility)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/guide-ja.md ${RIVO_GUIDE_HTML} DESTINATION ${rivo_docdir}/docs
    COMPONENT utility)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/screenshots/ DESTINATION ${rivo_docdir}/screenshots
    COMPONENT utility FILES_MATCHING PATTERN "*.png")
endif()

# rivo-cli: its reference, and the logger: rivo-log.timer and rivo-log.service
# for the system (disabled until the owner enables them), the same pair for a
# desktop user's own systemd, the service's settings file in /etc/default and
# the drop-in for a ledger on a PostgreSQL server as an example.
set(rivo_systemd_dir ${RIVO_PACKAGING_DIR}/systemd)
install(FILES ${PROJECT_SOURCE_DIR}/docs/cli.md ${rivo_systemd_dir}/rivo-log-postgresql.conf
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rivo-cli COMPONENT cli)
install(FILES ${rivo_systemd_dir}/rivo-log.service ${rivo_systemd_dir}/rivo-log.timer
  DESTINATION lib/systemd/system COMPONENT cli)
install(FILES ${rivo_systemd_dir}/user/rivo-log.service ${rivo_systemd_dir}/user/rivo-log.timer
  DESTINATION lib/systemd/user COMPONENT cli)
set(rivo_log_settings /etc/default/rivo-log)
install(FILES ${rivo_systemd_dir}/rivo-log.default DESTINATION /etc/default RENAME rivo-log COMPONENT cli)
# A file in /etc is the owner's to change: an upgrade keeps the changes.
set(rivo_cli_control ${CMAKE_BINARY_DIR}/packaging/rivo-cli)
file(WRITE ${rivo_cli_control}/conffiles "${rivo_log_settings}\n")

# The Debian packages, one a component, from the one source.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli sim)
if(RIVO_WINDOW)
  list(PREPEND CPACK_COMPONENTS_ALL utility)
endif()
set(CPACK_PACKAGE_CONTACT "RIVO utility maintainers <maintainers@users.noreply.c-seed-d8204e6c.example>")
set(CPACK_DEBIAN_PACKAGE_SOURCE rivo-utility)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build names the target's architecture (the toolchain file sets it);
# otherwise dpkg's own is taken.
if(RIVO_DEBIAN_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${RIVO_DEBIAN_ARCHITECTURE})
endif()

set(CPACK_DEBIAN_UTILITY_PACKAGE_NAME rivo-utility)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME rivo-cli)
set(CPACK_DEBIAN_SIM_PACKAGE_NAME rivo-sim)

# Up to 0.2.0 the one package rivo-utility held all three programs: the
# packages that took its files over replace it, and break the old one, so that
# installing the new three upgrades it in the same step.
set(rivo_single_package "rivo-utility (<< 0.3.0~)")
foreach(component cli sim)
  string(TOUPPER ${component} COMPONENT)
  set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_BREAKS "${rivo_single_package}")
  set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_REPLACES "${rivo_single_package}")
endforeach()

# The window's Japanese face and Qt's own Japanese button texts; the command
# line of the same build; the simulator, which the old package held and the
# guide's training uses.
set(CPACK_DEBIAN_UTILITY_PACKAGE_DEPENDS "rivo-cli (= ${PROJECT_VERSION}), fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_UTILITY_PACKAGE_RECOMMENDS rivo-sim)
set(CPACK_DEBIAN_CLI_PACKAGE_CONTROL_EXTRA ${rivo_cli_control}/conffiles)

# The descriptions: the summary, then the extended description as lines for
# the control file (lintian wants them shorter than 80 characters).
string(JOIN "\n" CPACK_DEBIAN_UTILITY_DESCRIPTION
  "maintenance utility for the RIVO coin-operated sales unit"
  "A desktop window, in Japanese, for servicing a RIVO unit: it finds the unit"
  "on a serial port, shows its prices, sales counters, coin tubes and I/O"
  "signals, changes its prices, sales options and reference counts, clears its"
  "counters and runs change matching (settlement)."
  "The command line, rivo-cli, comes with it from its own package.")
string(JOIN "\n" CPACK_DEBIAN_CLI_DESCRIPTION
  "command line for the RIVO coin-operated sales unit"
  "rivo-cli reads, audits and sets a RIVO unit on a serial port from a terminal"
  "or a script: the full read as text, JSON or CSV, prices, sales options and"
  "coin tube reference counts, counter clear and change matching."
  "Settings files (rivo-cli export, apply and check) set many units alike."
  "rivo-cli log keeps every reading in a sales ledger (SQLite, or a PostgreSQL"
  "server for several units). The systemd timer rivo-log.timer, disabled until"
  "it is enabled, logs the unit beside a small PC every 10 minutes; its"
  "settings are in /etc/default/rivo-log."
  "Needs no window, Qt or X libraries.")
string(JOIN "\n" CPACK_DEBIAN_SIM_DESCRIPTION
  "simulated RIVO unit on a pseudo-terminal"
  "rivo-sim serves a simulated RIVO coin-operated sales unit on a"
  "pseudo-terminal, with a console for sales, coins and faults: for training,"
  "and for trying rivo-utility, rivo-cli and scripts without a unit.")
include(CPack)
