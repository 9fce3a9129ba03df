# Run by `cpack -G External` in the Windows cross-build (set up in
# cmake/PackagingWindows.cmake): makes the installer
# rivo-utility-<version>-win64-setup.exe from the files CPack staged, which
# are the ZIP's, with packaging/windows/installer.nsi and Debian's makensis.
# The script gets the lists of those files, so the uninstaller removes
# exactly the files the installer put there.
set(staging ${CPACK_TEMPORARY_DIRECTORY})
set(work ${CPACK_TOPLEVEL_DIRECTORY}/nsis)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# Files by folder, and the folders, deepest last.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${staging} ${staging}/*)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "CPack staged no files in ${staging}")
endif()
set(folders)
foreach(file IN LISTS files)
  get_filename_component(folder ${file} DIRECTORY)
  while(folder)
    list(APPEND folders ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders)

set(install_lines)
set(uninstall_lines)
set(current_folder "-")
foreach(file IN LISTS files)
  get_filename_component(folder ${file} DIRECTORY)
  if(NOT "${folder}" STREQUAL "${current_folder}")
    if(folder)
      string(REPLACE "/" "\\" windows_folder "${folder}")
      list(APPEND install_lines "SetOutPath \"$INSTDIR\\${windows_folder}\"")
    else()
      list(APPEND install_lines "SetOutPath \"$INSTDIR\"")
    endif()
    set(current_folder "${folder}")
  endif()
  string(REPLACE "/" "\\" windows_file "${file}")
  list(APPEND install_lines "File \"${staging}/${file}\"")
  list(APPEND uninstall_lines "Delete \"$INSTDIR\\${windows_file}\"")
endforeach()
# Sorted names put a folder before the folders inside it: reversed, each is
# removed after what it holds.
list(REVERSE folders)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  list(APPEND uninstall_lines "RMDir \"$INSTDIR\\${windows_folder}\"")
endforeach()
list(JOIN install_lines "\n" install_text)
list(JOIN uninstall_lines "\n" uninstall_text)
file(WRITE ${work}/files.nsh "${install_text}\n")
file(WRITE ${work}/uninstall-files.nsh "${uninstall_text}\n")

# What the script names: the version (with a fourth number for the file's
# version information), the product's names, the guide's title for its
# shortcut (its first heading).
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)" version_parts "${CPACK_PACKAGE_VERSION}")
if(NOT version_parts)
  message(FATAL_ERROR "The version ${CPACK_PACKAGE_VERSION} is not major.minor.patch")
endif()
file(STRINGS ${CPACK_RIVO_GUIDE} guide_title ENCODING UTF-8 REGEX "^# " LIMIT_COUNT 1)
string(REGEX REPLACE "^# +" "" guide_title "${guide_title}")
set(outfile ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}-setup.exe)
set(defines
  "!define VERSION \"${CPACK_PACKAGE_VERSION}\""
  "!define VERSION_QUAD \"${version_parts}.0\""
  "!define PRODUCT_NAME \"${CPACK_RIVO_PRODUCT_NAME}\""
  "!define PRODUCT_NAME_JA \"${CPACK_RIVO_PRODUCT_NAME_JA}\""
  "!define GUIDE_TITLE \"${guide_title}\""
  "!define PUBLISHER \"${CPACK_PACKAGE_VENDOR}\""
  "!define COPYRIGHT \"${CPACK_RIVO_COPYRIGHT_LINE}\""
  "!define ICON \"${CPACK_RIVO_ICON}\""
  "!define SIDE_PICTURE \"${CPACK_RIVO_SIDE_PICTURE}\""
  "!define OUTFILE \"${outfile}\""
  "!define FILES_NSH \"${work}/files.nsh\""
  "!define UNINSTALL_FILES_NSH \"${work}/uninstall-files.nsh\"")
list(JOIN defines "\n" defines_text)
file(WRITE ${work}/defines.nsh "${defines_text}\n")

# The scripts are UTF-8: the Japanese texts stay as they are.
execute_process(
  COMMAND ${CPACK_RIVO_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DDEFINES_NSH=${work}/defines.nsh ${CPACK_RIVO_NSIS_SCRIPT}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "makensis failed:\n${output}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES ${outfile})
