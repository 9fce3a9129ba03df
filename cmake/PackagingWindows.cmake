# The Windows ZIP, the portable form: `cpack -G ZIP` in the cross-build
# folder writes rivo-utility-<version>-win64.zip. Unzipped, the folder holds
# the programs, the Qt DLLs the window loads, its platform and style plugins,
# Qt's Japanese translation, a qt.conf that makes Qt look for all of these
# beside the program, and the operator's guide as HTML. The programs link the mingw
# runtime statically (cmake/mingw-w64.cmake), but the Qt DLLs load it as
# DLLs: those ship too.
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_STRIP_FILES ON)

if(RIVO_WINDOW)
  # Qt's own prefix, found from its Core package (qt-mingw/lib/cmake/Qt6Core).
  get_filename_component(rivo_qt_prefix ${Qt6Core_DIR}/../../.. ABSOLUTE)
  install(FILES
    ${rivo_qt_prefix}/bin/Qt6Core.dll
    ${rivo_qt_prefix}/bin/Qt6Gui.dll
    ${rivo_qt_prefix}/bin/Qt6Widgets.dll
    DESTINATION .)
  foreach(runtime IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
      OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE ${runtime_path} OR NOT EXISTS ${runtime_path})
      message(FATAL_ERROR "The compiler knows no ${runtime}, which the Qt DLLs load")
    endif()
    install(FILES ${runtime_path} DESTINATION .)
  endforeach()
  install(FILES ${rivo_qt_prefix}/plugins/platforms/qwindows.dll DESTINATION platforms)
  install(DIRECTORY ${rivo_qt_prefix}/plugins/styles/ DESTINATION styles FILES_MATCHING PATTERN "*.dll")

  # Qt's Japanese button texts come from Debian's qt6-translations-l10n; the
  # window loads them from QLibraryInfo's translations path, which qt.conf
  # points at the folder beside the program.
  set(RIVO_QT_TRANSLATION_JA /usr/share/qt6/translations/qtbase_ja.qm
    CACHE FILEPATH "Qt's Japanese translation shipped in the Windows ZIP (Debian: qt6-translations-l10n)")
  if(NOT EXISTS ${RIVO_QT_TRANSLATION_JA})
    message(FATAL_ERROR "No ${RIVO_QT_TRANSLATION_JA}: install qt6-translations-l10n")
  endif()
  install(FILES ${RIVO_QT_TRANSLATION_JA} DESTINATION translations)
  install(FILES ${RIVO_PACKAGING_DIR}/windows/qt.conf DESTINATION .)
endif()

install(FILES ${RIVO_PACKAGING_DIR}/copyright DESTINATION . RENAME copyright.txt)
install(FILES ${RIVO_GUIDE_HTML} DESTINATION .)

# The installer: `cpack -G External` writes rivo-utility-<version>-win64-setup.exe
# from the same staged files as the ZIP (cmake/WindowsInstaller.cmake,
# packaging/windows/installer.nsi). CPack hands on only CPACK_ variables.
find_program(RIVO_MAKENSIS makensis)
if(RIVO_MAKENSIS)
  set(CPACK_EXTERNAL_ENABLE_STAGING ON)
  set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WindowsInstaller.cmake)
  set(CPACK_RIVO_MAKENSIS ${RIVO_MAKENSIS})
  set(CPACK_RIVO_NSIS_SCRIPT ${RIVO_PACKAGING_DIR}/windows/installer.nsi)
  set(CPACK_RIVO_ICON ${RIVO_WINDOWS_ICON})
  set(CPACK_RIVO_SIDE_PICTURE ${RIVO_INSTALLER_PICTURE})
  set(CPACK_RIVO_GUIDE ${PROJECT_SOURCE_DIR}/docs/guide-ja.md)
  set(CPACK_RIVO_PRODUCT_NAME ${RIVO_PRODUCT_NAME})
  set(CPACK_RIVO_PRODUCT_NAME_JA ${RIVO_PRODUCT_NAME_JA})
  set(CPACK_RIVO_COPYRIGHT_LINE ${RIVO_COPYRIGHT_LINE})
endif()
include(CPack)
