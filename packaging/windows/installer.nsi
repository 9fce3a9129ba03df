; The Windows installer: per user, without administrator rights, into
; %LOCALAPPDATA%\Programs\RIVO Column Utility, with Start-menu shortcuts to the
; program and the guide and an entry in the system's list of programs.
; A Japanese wizard on a Japanese system, an English one elsewhere; /S for a
; silent install or uninstall, /D=<folder> (last, unquoted) for another folder.
;
; cpack -G External runs cmake/WindowsInstaller.cmake, which stages the same
; files as the ZIP, writes the lists of them (FILES_NSH, UNINSTALL_FILES_NSH)
; and the defines (DEFINES_NSH) this script includes, and runs makensis.
Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "${DEFINES_NSH}"
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\rivo-utility"
!define UNINSTALLER "uninstall.exe"
!define PROGRAM_SHORTCUT "$SMPROGRAMS\${PRODUCT_NAME_JA}.lnk"
!define GUIDE_SHORTCUT "$SMPROGRAMS\${GUIDE_TITLE}.lnk"

Name "$(ProductName)"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\RIVO Column Utility"
; An installed version's folder is offered again.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "$(ProductName) ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\rivo-utility.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a system whose language is not here.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString ProductName ${LANG_ENGLISH} "${PRODUCT_NAME}"
LangString ProductName ${LANG_JAPANESE} "${PRODUCT_NAME_JA}"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
!macro VersionKeys LANG NAME DESCRIPTION
  VIAddVersionKey /LANG=${LANG} "ProductName" "${NAME}"
  VIAddVersionKey /LANG=${LANG} "FileDescription" "${DESCRIPTION}"
  VIAddVersionKey /LANG=${LANG} "CompanyName" "${PUBLISHER}"
  VIAddVersionKey /LANG=${LANG} "LegalCopyright" "${COPYRIGHT}"
  VIAddVersionKey /LANG=${LANG} "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=${LANG} "ProductVersion" "${VERSION}"
!macroend
!insertmacro VersionKeys ${LANG_JAPANESE} "${PRODUCT_NAME_JA}" "${PRODUCT_NAME_JA} セットアップ"
!insertmacro VersionKeys ${LANG_ENGLISH} "${PRODUCT_NAME}" "${PRODUCT_NAME} Setup"

Section
  SetShellVarContext current

  ; An installed version goes first, through its own uninstaller, which
  ; removes exactly what that version made: no file of it stays behind, and
  ; one entry remains in the list of programs.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
    ; Run in place, the uninstaller cannot remove itself.
    Delete "$0\${UNINSTALLER}"
    RMDir "$0"
  ${EndIf}

  SetOutPath "$INSTDIR"
  !include "${FILES_NSH}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; Shortcuts start in the program's folder.
  SetOutPath "$INSTDIR"
  CreateShortcut "${PROGRAM_SHORTCUT}" "$INSTDIR\rivo-utility.exe" "" "$INSTDIR\rivo-utility.exe" 0
  CreateShortcut "${GUIDE_SHORTCUT}" "$INSTDIR\guide-ja.html"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME_JA}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\rivo-utility.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

; Removes what the installer made and nothing else: its own files one by
; one, then each of its folders only when nothing else is left in it.
Section "Uninstall"
  SetShellVarContext current
  Delete "${PROGRAM_SHORTCUT}"
  Delete "${GUIDE_SHORTCUT}"
  !include "${UNINSTALL_FILES_NSH}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
