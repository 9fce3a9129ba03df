# Sourced by scripts/test-windows.sh once the window's ZIP has passed, with its
# Wine prefix and server, its Xvfb display, the simulated unit on COM
# $RIVO_SIM_PORT and scripts/lib.sh; defines test_windows_installer.
#
#   test_windows_installer <cross-build folder> <work folder> <test | screenshot>
#
# Checks the programs' resources (icon sizes, version, manifest), makes the
# installer and one of a lower version with a file the current one does not
# ship, then under Wine: a silent install into another folder (/D=) and its
# silent uninstall, which leaves a file of the operator's alone; a silent
# install of the lower version and the current one over it (one uninstall
# entry, the current version, no stale file), where the installed window
# connects to the unit on COM3, rivo-cli.exe reads it as the Linux build does
# and writes Japanese to a code-page-932 console; a silent uninstall that
# leaves nothing; and the wizard's first page in Japanese on a Japanese system
# and in English elsewhere. With screenshot, the Japanese first page is kept
# in screenshots/windows-installer.png.

# The two numbers of a little-endian 32-bit word in hexadecimal, high word
# first: "02000000" is 0.2.
installer_version_pair() {
  echo "$((16#${1:6:2}${1:4:2})).$((16#${1:2:2}${1:0:2}))"
}

# Waits up to a minute for $1 to be gone.
installer_wait_gone() {
  for _ in $(seq 600); do
    [ -e "$1" ] || return 0
    sleep 0.1
  done
  return 1
}

# The six icon sizes, the project's version in the fixed version information
# and in both string blocks, and, for a program, the embedded manifest.
installer_check_resources() {
  local exe=$1 version=$2 name
  name=$(basename "$exe")
  local sizes
  wrestool -x -t 14 "$exe" >"$work/icon.ico"
  sizes=$(icotool -l "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' |
    sort -n | tr '\n' ' ')
  [ "$sizes" = "16x16 24x24 32x32 48x48 64x64 256x256 " ] || fail "$name's icon sizes: $sizes"
  # VS_FIXEDFILEINFO: its signature, then the file version's four 16-bit
  # numbers (major and minor in one 32-bit word, high word first).
  local fixed
  fixed=$(wrestool -x --raw -t 16 "$exe" | od -An -v -tx1 | tr -d ' \n' | grep -o 'bd04effe.\{24\}' | head -1 || true)
  local file_version
  file_version="$(installer_version_pair "${fixed:16:8}").$(installer_version_pair "${fixed:24:8}")"
  [ "$file_version" = "$version.0" ] || fail "$name's file version is $file_version, not $version.0"
  local blocks
  blocks=$(wrestool -x --raw -t 16 "$exe" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr '\0' '\n')
  # A Japanese and an English block (of any code page).
  for language in 0411 0409; do
    grep -qiE "${language}[0-9a-f]{4}" <<<"$blocks" || fail "$name has no version block for $language"
  done
  [ "$(grep -o "$version" <<<"$blocks" | wc -l)" -ge 4 ] ||
    fail "$name's version texts are not $version in both blocks"
  if [ "${3:-}" = manifest ]; then
    local manifest
    manifest=$(wrestool -x --raw -t 24 "$exe")
    for entry in 'level="asInvoker"' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' '>PerMonitorV2<'; do
      grep -qF "$entry" <<<"$manifest" || fail "$name's manifest lacks $entry"
    done
  fi
}

# The uninstall entry's values as name=value lines ("" when there is none).
installer_entry() {
  local key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\rivo-utility'
  rm -f "$work/entry.reg"
  wine reg export "$key" "$(winepath -w "$work/entry.reg")" /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r' | sed -n 's/^"\([^"]*\)"=\(.*\)$/\1=\2/p' | sort
}

# How many uninstall entries carry our name.
installer_entry_count() {
  wine reg export 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' "$(winepath -w "$work/all.reg")" /y \
    >/dev/null 2>&1 || { echo 0; return; }
  iconv -f UTF-16 -t UTF-8 "$work/all.reg" | grep -c "^\"DisplayName\"=\"$product_ja\"" || true
}

# Runs an installer or uninstaller silently and waits for it: an uninstaller
# started as the system does copies itself away and returns at once, so its
# folder's going is waited for.
installer_run() {
  timeout 300 wine "$@" </dev/null >/dev/null 2>&1 || fail "$(basename "$1") $* ended with $?"
}

# Every file of the ZIP and the uninstaller, and nothing else, in $1.
installer_check_files() {
  local folder=$1 actual
  actual=$(cd "$folder" && find . -type f | sed 's|^\./||' | sort)
  if [ "$actual" != "$installed_files" ]; then
    diff <(echo "$installed_files") <(echo "$actual") >&2 || true
    fail "the files in $folder differ from the ZIP's and the uninstaller"
  fi
}

# The entry and the shortcuts of an installation in Windows folder $1.
installer_check_installed() {
  local windows_folder=$1 version=$2
  local entry
  entry=$(installer_entry)
  local escaped=${windows_folder//\\/\\\\}
  local expected
  expected=$(sort <<EOF_ENTRY
DisplayIcon="$escaped\\\\rivo-utility.exe,0"
DisplayName="$product_ja"
DisplayVersion="$version"
InstallLocation="$escaped"
NoModify=dword:00000001
NoRepair=dword:00000001
Publisher="RIVO utility maintainers"
QuietUninstallString="\\"$escaped\\\\uninstall.exe\\" /S"
UninstallString="\\"$escaped\\\\uninstall.exe\\""
EOF_ENTRY
)
  if [ "$(grep -v '^EstimatedSize=' <<<"$entry")" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$entry") >&2 || true
    fail "the uninstall entry differs"
  fi
  # The size in KiB, near what the folder holds (rounded file by file).
  local size_kib folder_kib
  size_kib=$((16#$(sed -n 's/^EstimatedSize=dword://p' <<<"$entry")))
  folder_kib=$(find "$(winepath -u "$windows_folder")" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }')
  local difference=$((size_kib - folder_kib))
  [ "${difference#-}" -le 40 ] ||
    fail "the entry's size is $size_kib KiB, the folder's $folder_kib KiB"
  [ "$(installer_entry_count)" -eq 1 ] || fail "not one uninstall entry but $(installer_entry_count)"

  local shortcut target
  shortcut="$start_menu/$product_ja.lnk"
  [ -f "$shortcut" ] || fail "no Start-menu shortcut $product_ja.lnk"
  target=$(lnkinfo "$shortcut" | sed -n 's/^[[:space:]]*Local path[[:space:]]*: //p')
  [ "$target" = "$windows_folder\\rivo-utility.exe" ] || fail "$product_ja.lnk points at '$target'"
  shortcut="$start_menu/$guide_title.lnk"
  [ -f "$shortcut" ] || fail "no Start-menu shortcut $guide_title.lnk"
  target=$(lnkinfo "$shortcut" | sed -n 's/^[[:space:]]*Local path[[:space:]]*: //p')
  [ "$target" = "$windows_folder\\guide-ja.html" ] || fail "$guide_title.lnk points at '$target'"
}

# Nothing of ours in the Start menu or the registry.
installer_check_removed() {
  local left
  left=$(find "$start_menu" -name '*RIVO*')
  [ -z "$left" ] || fail "the uninstaller left $left"
  [ -z "$(installer_entry)" ] || fail "the uninstaller left the uninstall entry"
  [ "$(installer_entry_count)" -eq 0 ] || fail "an entry named $product_ja is left"
}

# Starts the wizard with the locale $2 (its process in wizard_pid) and waits
# up to a minute for its first page, a window titled $1 on the display.
installer_wizard_shows() {
  local title=$1 locale=$2
  LC_ALL=$locale timeout 300 wine "$installer" </dev/null >/dev/null 2>&1 &
  wizard_pid=$!
  for _ in $(seq 120); do
    xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\":" && return 0
    sleep 0.5
  done
  return 1
}

test_windows_installer() {
  local build=$1 mode=${3:-test}
  work=$2
  local began=$SECONDS
  local version
  version=$(project_version)
  product_ja=$(sed -n 's/^Name\[ja\]=//p' packaging/rivo-utility.desktop)
  guide_title=$(sed -n '1s/^# *//p' docs/guide-ja.md)
  local user
  user=$(wine cmd /c echo %USERNAME% 2>/dev/null | tr -d '\r')
  start_menu="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
  local zip
  zip=$(ls "$build"/rivo-utility-"$version"-win64.zip)
  installed_files=$( (unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/||'; echo uninstall.exe) | sort)

  # The installer, and one of a lower version that ships a file and a folder
  # the current one does not.
  rm -f "$build"/rivo-utility-*-setup.exe
  (cd "$build" && cpack -G External >"$work/cpack-installer.log") ||
    { cat "$work/cpack-installer.log" >&2; fail "cpack could not make the installer (its output above)"; }
  rm -f "$build/rivo-utility-$version-win64.json"
  installer=$build/rivo-utility-$version-win64-setup.exe
  [ -f "$installer" ] || fail "cpack made no $(basename "$installer")"
  cat >"$work/stale-file.cmake" <<'EOF_STALE'
file(WRITE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/imageformats/qold.dll" "a plugin the current version no longer ships")
EOF_STALE
  local older_version=0.0.1
  (cd "$build" && cpack -G External -B "$work/older" -D CPACK_PACKAGE_VERSION=$older_version \
    -D CPACK_PACKAGE_FILE_NAME=rivo-utility-$older_version-win64 \
    -D CPACK_INSTALL_SCRIPTS="$work/stale-file.cmake" >"$work/cpack-older.log") ||
    { cat "$work/cpack-older.log" >&2; fail "cpack could not make the lower version's installer (its output above)"; }
  local older=$work/older/rivo-utility-$older_version-win64-setup.exe
  echo "test-windows-installer: made $(basename "$installer") and $(basename "$older") in $((SECONDS - began)) s"

  # Resources: the shipped programs (the ZIP's, stripped) and the installer.
  unzip -q -o "$zip" '*/rivo-utility.exe' '*/rivo-cli.exe' -d "$work/resources"
  for program in rivo-utility rivo-cli; do
    installer_check_resources "$work/resources/$(basename "$zip" .zip)/$program.exe" "$version" manifest || return 1
  done
  installer_check_resources "$installer" "$version" || return 1
  echo "test-windows-installer: both programs and the installer carry the icon's six sizes and version $version;" \
    "the programs carry their manifest"

  # Silently into another folder, then silently out again; a file of the
  # operator's in that folder stays, with the folder.
  local other_windows='C:\RIVO test'
  local other
  other=$(winepath -u "$other_windows")
  # As typed at a command prompt: /D= takes the rest of the line, spaces and
  # all, and no quotes (wine would quote an argument with a space).
  timeout 300 wine cmd /c "$(winepath -w "$installer") /S /D=$other_windows" </dev/null >/dev/null 2>&1 ||
    fail "the installer with /D=$other_windows"
  installer_check_files "$other" || return 1
  installer_check_installed "$other_windows" "$version" || return 1
  echo "operator's notes" >"$other/notes.txt"
  installer_run "$other/uninstall.exe" /S || return 1
  installer_wait_gone "$other/uninstall.exe" || fail "the uninstaller did not finish"
  [ "$(cd "$other" && find . -mindepth 1)" = "./notes.txt" ] ||
    fail "after uninstalling, $other holds: $(cd "$other" && find . -mindepth 1)"
  installer_check_removed || return 1
  rm -rf "$other"
  echo "test-windows-installer: /S /D= installed into $other_windows and /S removed exactly what it made" \
    "after $((SECONDS - began)) s"

  # The lower version, then the current one over it.
  installer_run "$older" /S || return 1
  local default_windows
  default_windows="C:\\users\\$user\\AppData\\Local\\Programs\\RIVO Column Utility"
  local folder
  folder=$(winepath -u "$default_windows")
  [ -f "$folder/imageformats/qold.dll" ] || fail "the lower version did not install its own file"
  installer_check_installed "$default_windows" "$older_version" || return 1
  installer_run "$installer" /S || return 1
  installer_check_files "$folder" || return 1
  installer_check_installed "$default_windows" "$version" || return 1
  echo "test-windows-installer: $version over $older_version: one entry, version $version, no stale file," \
    "shortcuts to the installed program and guide, after $((SECONDS - began)) s"

  # The installed programs: the window connects to the unit on COM3, run
  # from the installed folder; rivo-cli.exe reads it as the Linux build does.
  cp "$build/tests/window/ui_com_port_test.exe" "$build/qt-mingw/bin/Qt6Test.dll" "$folder/"
  RIVO_SCREENSHOT=$(winepath -w "$work/installed-connected.png") \
    timeout 300 wine explorer /desktop=rivo,1024x768 "$folder/ui_com_port_test.exe" </dev/null 2>&1 | tr -d '\r' \
    >"$work/installed-com-port-test.log"
  rm "$folder/ui_com_port_test.exe" "$folder/Qt6Test.dll"
  grep -q '^\[  PASSED  \] 4 tests' "$work/installed-com-port-test.log" ||
    { cat "$work/installed-com-port-test.log" >&2; fail "ui_com_port_test.exe in the installed folder"; }
  wine "$folder/rivo-cli.exe" read --json --port "$RIVO_SIM_PORT" 2>"$work/installed-cli.err" | tr -d '\r' |
    grep -v -e '"time"' -e '"port"' >"$work/installed.json" ||
    { cat "$work/installed-cli.err" >&2; fail "the installed rivo-cli.exe read"; }
  build/cli/rivo-cli read --json --device "$WINEPREFIX/dosdevices/com$RIVO_SIM_PORT" |
    grep -v -e '"time"' -e '"port"' >"$work/installed-linux.json"
  grep -q '"columns"' "$work/installed.json" && diff -u "$work/installed-linux.json" "$work/installed.json" ||
    fail "the installed rivo-cli.exe's read --json differs from the Linux build's"
  # On a console with code page 932 the Japanese reads as it does through a
  # pipe in UTF-8 (as bytes it would be garbage there).
  local japanese
  japanese=$(wine "$folder/rivo-cli.exe" set-options --help </dev/null 2>/dev/null | tr -d '\r' |
    grep -P '[^\x00-\x7F]' | head -1)
  [ -n "$japanese" ] || fail "rivo-cli.exe set-options --help shows no Japanese"
  printf '@chcp 932 >nul\r\n@"%s\\rivo-cli.exe" set-options --help\r\n' "$default_windows" >"$work/console.bat"
  # script gives the program a terminal, which Wine makes its console.
  timeout 120 script -qec "wine cmd /c '$(winepath -w "$work/console.bat")'" /dev/null </dev/null 2>&1 |
    sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' | tr -d '\r' >"$work/console.txt" || true
  grep -qF -- "$japanese" "$work/console.txt" ||
    { cat "$work/console.txt" >&2; fail "the console with code page 932 does not show: $japanese"; }
  echo "test-windows-installer: the installed window connected on COM$RIVO_SIM_PORT; rivo-cli.exe read the Linux" \
    "build's JSON and wrote Japanese to a code-page-932 console, after $((SECONDS - began)) s"

  installer_run "$folder/uninstall.exe" /S || return 1
  installer_wait_gone "$folder" || fail "the uninstaller left $folder: $(find "$folder")"
  installer_check_removed || return 1
  echo "test-windows-installer: /S uninstalled: nothing of ours in the folder, the Start menu or the registry"

  # The wizard's first page: Japanese on a Japanese system, English elsewhere.
  for case in "ja_JP.UTF-8|$product_ja セットアップ" "en_US.UTF-8|RIVO Column Utility Setup"; do
    if ! installer_wizard_shows "${case#*|}" "${case%%|*}"; then
      xwininfo -root -tree >&2 || true
      stop "$wizard_pid"
      fail "no wizard titled '${case#*|}' with the locale ${case%%|*}"
    fi
    stop "$wizard_pid"
    wait_for test -z "$(xwininfo -root -tree 2>/dev/null | grep -F "\"${case#*|}\":")" || true
  done
  echo "test-windows-installer: the wizard opens in Japanese on a Japanese system, in English elsewhere"
  if [ "$mode" = screenshot ]; then
    # In a Wine desktop of its own, which draws the window's frame.
    LC_ALL=ja_JP.UTF-8 timeout 300 wine explorer /desktop=installer,640x480 "$installer" </dev/null >/dev/null 2>&1 &
    wizard_pid=$!
    local desktop=
    wait_for test -n "$(xwininfo -root -tree 2>/dev/null | grep -F 'installer - Wine desktop')" || true
    sleep 5
    desktop=$(xwininfo -root -tree 2>/dev/null | grep -F 'installer - Wine desktop' | awk '{print $1}' | head -1)
    [ -n "$desktop" ] && xwd -id "$desktop" -silent | xwdtopnm 2>/dev/null | pnmtopng >screenshots/windows-installer.png ||
      fail "no picture of the wizard"
    stop "$wizard_pid"
    echo "test-windows-installer: wrote screenshots/windows-installer.png"
  fi
  echo "test-windows-installer: done in $((SECONDS - began)) s"
}
