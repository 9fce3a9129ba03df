#!/usr/bin/env bash
# Cross-builds the core for Windows with mingw-w64 into build-windows/ (with
# the SQLite that scripts/build-sqlite-mingw.sh builds once into
# ~/.cache/rivo/sqlite-mingw) and runs its tests and rivo-cli.exe under Wine, in a
# fresh Wine prefix, against the Linux simulated unit, whose pseudo-terminal
# the prefix maps as COM3. Then, when the Qt built
# for mingw-w64 is there ($RIVO_QT_MINGW, by default ../shared/qt6-mingw/
# qt6.4.2-mingw64.tar.zst beside the repository; scripts/build-qt-mingw.sh
# makes it), cross-builds the window into build-windows-qt/, packs its ZIP,
# checks the ZIP's files, runs the window's tests under Wine on Xvfb (the
# real window's from the unzipped package, against the simulated unit on COM3)
# and starts the unzipped program; then makes and tests the installer
# (scripts/test-windows-installer.sh).
#   scripts/test-windows.sh               build and test
#   scripts/test-windows.sh --build       only the cross-builds and the ZIP
#                                         (scripts/test.sh runs it while other tests run)
#   scripts/test-windows.sh --bench       build, then run the link benchmark under Wine
#   scripts/test-windows.sh --screenshot  build and test, then keep the pictures of
#                                         the connected window in screenshots/windows-connected.png
#                                         and the installer in screenshots/windows-installer.png
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
root=$PWD
mode=test
case "${1:-}" in
  "") ;;
  --build) mode=build ;;
  --bench) mode=bench ;;
  --screenshot) mode=screenshot ;;
  *) echo "usage: scripts/test-windows.sh [--build | --bench | --screenshot]" >&2; exit 2 ;;
esac

port=3  # a fresh prefix maps COM1 to /dev/ttyS0; 3 and up are free
started=$SECONDS

bash scripts/setup.sh --windows

# The simulated unit runs on Linux: it needs a pseudo-terminal.
if [ ! -x build/sim/rivo-sim ]; then
  bash scripts/build.sh build
fi
# The Linux build's picture generator draws the Windows programs' icon.
cmake --build build --target rivo-draw-resources
host_tools=(-DRIVO_HOST_DRAW_RESOURCES="$root/build/tools/rivo-draw-resources")
# The window: Qt is unpacked into the build folder, never into the tree; the
# program, rivo-cli, the guide and the window's tests run here are built and
# the ZIP packed. Fails (1) without the Qt for mingw-w64.
qt_archive=${RIVO_QT_MINGW:-$root/../shared/qt6-mingw/qt6.4.2-mingw64.tar.zst}
window_build="build-windows-qt"
window_tests=(ui_look_test iopanel_pure_test iopanel_drawing_test)
build_window() {
  [ -f "$qt_archive" ] || return 1
  if [ ! -f "$window_build/qt-mingw/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    mkdir -p "$window_build"
    tar -C "$window_build" --zstd -xf "$qt_archive"
  fi
  if [ ! -f "$window_build/CMakeCache.txt" ]; then
    cmake -S . -B "$window_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
      -DRIVO_QT_MINGW_PREFIX="$root/$window_build/qt-mingw" \
      -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DRIVO_LINE_TABLES=ON "${host_tools[@]}"
  fi
  cmake --build "$window_build" --parallel "$(nproc)" --target rivo-utility rivo-cli rivo-guide-html ui_com_port_test "${window_tests[@]}"
  rm -f "$window_build"/rivo-utility-*-win64.zip
  (cd "$window_build" && cpack -G ZIP)
  echo "test-windows: window built and packed after $((SECONDS - started)) s"
}

# SQLite for the ledger, built from Debian's source once and then kept.
bash scripts/build-sqlite-mingw.sh
# Both Windows builds with line tables only (cmake/DebugInfo.cmake) and the
# same options, so that the window's build takes the core's objects from ccache.
bash scripts/build.sh build-windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DRIVO_WINDOW=OFF \
  -DRIVO_LINE_TABLES=ON "${host_tools[@]}"
echo "test-windows: cross-built in $((SECONDS - started)) s"
if [ "$mode" = build ]; then
  build_window || echo "test-windows: no Qt for mingw-w64 at $qt_archive: the window is not built"
  exit 0
fi

work=$(mktemp -d)
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
export WINEDEBUG=-all
# No .NET or HTML engine to install, no menu entries to write.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY

sim_pid=
xvfb_pid=
cleanup() {
  stop "$sim_pid"
  exec 3>&-
  wineserver -k 2>/dev/null || true
  stop "$xvfb_pid"
  rm -rf "$WINEPREFIX" "$work"
}
trap cleanup EXIT

# One Wine server for the whole run, so that each program starts quickly.
# wineboot's service processes would otherwise inherit CTest's output pipe and
# keep it open for minutes: every standard stream goes elsewhere.
wineserver -f -p </dev/null >/dev/null 2>&1 &
wineboot -i </dev/null >/dev/null 2>&1
echo "test-windows: Wine prefix ready after $((SECONDS - started)) s"

# The simulator publishes its pseudo-terminal as comN straight in the prefix's
# device folder, which is where Wine looks up COMn (and where a line that goes
# away and comes back is published again). Its console reads a pipe that this
# script holds open, so that the tests can give it lines (faults, unplug)
# while it never sees the end of its input.
mkfifo "$work/console"
build/sim/rivo-sim --dir "$WINEPREFIX/dosdevices" --port "$port" --record "$work/record" \
  <"$work/console" >"$work/log" 2>&1 &
sim_pid=$!
exec 3>"$work/console"
if ! wait_for_port_link "$WINEPREFIX/dosdevices" "$port"; then
  cat "$work/log" >&2
  fail "the simulated unit did not start (its log above)"
fi

export RIVO_SIM_PORT=$port
RIVO_SIM_DIR=$(winepath -w "$work")
export RIVO_SIM_DIR

if [ "$mode" = bench ]; then
  wine build-windows/bench/link_bench.exe "$port"
  exit 0
fi
(cd build-windows && ctest --output-on-failure --timeout 300)
echo "test-windows: core tests done after $((SECONDS - started)) s"

# rivo-cli.exe reads the unit as the Linux build does: the same JSON but for
# the time stamp, the port's name and Windows' line ends.
wine build-windows/cli/rivo-cli.exe read --json --port "$port" 2>"$work/cli.err" | tr -d '\r' |
  grep -v -e '"time"' -e '"port"' >"$work/windows.json" || { cat "$work/cli.err" >&2; fail "rivo-cli.exe read --json failed"; }
build/cli/rivo-cli read --json --device "$WINEPREFIX/dosdevices/com$port" |
  grep -v -e '"time"' -e '"port"' >"$work/linux.json"
if ! grep -q '"columns"' "$work/windows.json" || ! diff -u "$work/linux.json" "$work/windows.json"; then
  fail "rivo-cli.exe read --json differs from the Linux build's"
fi
echo "test-windows: rivo-cli.exe read --json gives the Linux build's JSON"

# Settings as a file: rivo-cli.exe exports the unit's settings, applies a file
# that differs in a price and an option (one restart), and checks the unit
# against it; the Linux build checks the unit too. Then the exported file
# puts the unit back as it was for the window's tests.
cli_exe=build-windows/cli/rivo-cli.exe
wine "$cli_exe" export --port "$port" --output "$(winepath -w "$work/shop.json")" 2>"$work/cli.err" ||
  { cat "$work/cli.err" >&2; fail "rivo-cli.exe export failed"; }
sed -e 's/"2": 150,/"2": 1500,/' -e 's/"buzzer": 0/"buzzer": 1/' "$work/shop.json" >"$work/changed.json"
if cmp -s "$work/shop.json" "$work/changed.json"; then
  cat "$work/shop.json" >&2
  fail "rivo-cli.exe export wrote no price 150 of column 2 or buzzer 0 (the file above)"
fi
wine "$cli_exe" apply "$(winepath -w "$work/changed.json")" --yes --port "$port" </dev/null >"$work/apply.out" 2>&1 ||
  { cat "$work/apply.out" >&2; fail "rivo-cli.exe apply --yes failed"; }
check_status=0
wine "$cli_exe" check "$(winepath -w "$work/changed.json")" --port "$port" >"$work/check.out" 2>&1 || check_status=$?
linux_status=0
build/cli/rivo-cli check "$work/changed.json" --device "$WINEPREFIX/dosdevices/com$port" >>"$work/check.out" 2>&1 ||
  linux_status=$?
original_status=0
wine "$cli_exe" check "$(winepath -w "$work/shop.json")" --port "$port" >>"$work/check.out" 2>&1 || original_status=$?
if [ "$check_status" -ne 0 ] || [ "$linux_status" -ne 0 ] || [ "$original_status" -ne 1 ]; then
  cat "$work/apply.out" "$work/check.out" >&2
  fail "after rivo-cli.exe apply, check gave $check_status (Windows) and $linux_status (Linux)" \
    "against the file applied and $original_status against the one before (expected 0, 0 and 1)"
fi
wine "$cli_exe" apply "$(winepath -w "$work/shop.json")" --yes --port "$port" </dev/null >"$work/apply.out" 2>&1 &&
  build/cli/rivo-cli check "$work/shop.json" --device "$WINEPREFIX/dosdevices/com$port" >/dev/null 2>&1 ||
  { cat "$work/apply.out" >&2; fail "the unit was not put back as it was"; }
echo "test-windows: rivo-cli.exe export, apply --yes and check set and audit the unit on COM$port after $((SECONDS - started)) s"

# The sales ledger, SQLite linked into rivo-cli.exe: a log, sales made at the
# simulated unit's console, a log again; the day's report then counts exactly
# those sales at the prices the unit sent, with nothing marked.
cli_run() {  # rivo-cli.exe with the arguments; its output in $work/cli.out, which a failure shows
  if ! env -u RIVO_LEDGER wine "$cli_exe" "$@" </dev/null >"$work/cli.out" 2>&1; then
    tr -d '\r' <"$work/cli.out" >&2
    fail "rivo-cli.exe $* failed"
  fi
}
sold_at_console() {  # how often the simulated unit's console said column $1 was sold
  grep -c "^column $1: sold" "$work/log" || true
}
sold_more_than() {
  [ "$(sold_at_console "$1")" -gt "$2" ]
}
sell_at_console() {  # the column bought for a 500 yen coin; the unit is busy for a moment after a sale
  local sold
  sold=$(sold_at_console "$1")
  printf 'insert 500\nsell %s\n' "$1" >&3
  if ! wait_for sold_more_than "$1" "$sold"; then
    cat "$work/log" >&2
    fail "the simulated unit did not sell column $1"
  fi
  sleep 0.6
}
ledger=$(winepath -w "$work/ledger/ledger.sqlite")
cli_run log --port "$port" --ledger "$ledger" --unit shop
if [ -s "$work/cli.out" ]; then
  tr -d '\r' <"$work/cli.out" >&2
  fail "rivo-cli.exe log printed something"
fi
sell_at_console 2
sell_at_console 2
sell_at_console 3
cli_run log --port "$port" --ledger "$ledger" --unit shop
cli_run report --ledger "$ledger" --json --by day
tr -d '\r' <"$work/cli.out" >"$work/report.json"
read -r price2 price3 < <(jq -r '[.columns[1].price, .columns[2].price] | @tsv' "$work/windows.json")
expected="[\"shop\",[0,2,1,0],[0,$((2 * price2)),$price3,0],$((2 * price2 + price3)),0]"
actual=$(jq -c '[.units[] | .unit, [.columns[].count], [.columns[].yen], .yen, ([.periods[].marks[]] | length)]' \
  "$work/report.json")
if [ "$actual" != "$expected" ]; then
  cat "$work/report.json" >&2
  fail "rivo-cli.exe report gave $actual, expected $expected (unit, counts, yen, total, marks)"
fi
# Without --ledger the ledger is %LOCALAPPDATA%\RIVO\ledger.sqlite, made by
# the first log, and the Linux build reads the file the Windows one wrote.
mkdir "$WINEPREFIX/drive_c/rivo-app-data"
if ! env -u RIVO_LEDGER wine cmd /c "set LOCALAPPDATA=C:\\rivo-app-data&& $(winepath -w "$cli_exe") log --port $port" \
  </dev/null >"$work/cli.out" 2>&1; then
  tr -d '\r' <"$work/cli.out" >&2
  fail "rivo-cli.exe log without --ledger failed"
fi
default_ledger="$WINEPREFIX/drive_c/rivo-app-data/RIVO/ledger.sqlite"
if [ ! -f "$default_ledger" ] ||
  [ "$(build/cli/rivo-cli ledger export --format json --ledger "$default_ledger" | jq -r '.readings[] | .port')" != COM3 ]; then
  find "$WINEPREFIX/drive_c/rivo-app-data" >&2
  fail "rivo-cli.exe log without --ledger kept no reading in %LOCALAPPDATA%\\RIVO\\ledger.sqlite"
fi
echo "test-windows: rivo-cli.exe log and report keep and count the sales in SQLite after $((SECONDS - started)) s"

# Paths and environment values in Japanese: the ledger in a folder named in
# Japanese, its default place under a Japanese user name, and a settings file
# with a Japanese name. Wine makes the Windows command line from this
# process's arguments in the Unix locale's encoding: a UTF-8 one, so that the
# characters arrive whole. LOCALAPPDATA is set by cmd, since Wine gives the
# program its own profile's value instead of the Unix one.
japanese_run() {  # cli_run under a UTF-8 locale
  LC_ALL=C.UTF-8 cli_run "$@"
}
japanese_ledger='C:\売上\ledger.sqlite'
japanese_run log --port "$port" --ledger "$japanese_ledger" --unit 田中商店
if [ ! -f "$WINEPREFIX/drive_c/売上/ledger.sqlite" ]; then
  find "$WINEPREFIX/drive_c" -maxdepth 1 >&2
  fail "rivo-cli.exe log --ledger $japanese_ledger made no ledger in drive_c/売上"
fi
japanese_run report --ledger "$japanese_ledger" --json
actual=$(tr -d '\r' <"$work/cli.out" | jq -c '[.units[] | .unit, ([.periods[].readings] | add)]')
if [ "$actual" != '["田中商店",1]' ]; then
  tr -d '\r' <"$work/cli.out" >&2
  fail "rivo-cli.exe report --ledger $japanese_ledger gave $actual, expected [\"田中商店\",1] (unit, readings)"
fi
japanese_app_data='C:\Users\田中\AppData\Local'
if ! env -u RIVO_LEDGER LC_ALL=C.UTF-8 wine cmd /c \
  "set LOCALAPPDATA=$japanese_app_data&& $(winepath -w "$cli_exe") log --port $port" </dev/null >"$work/cli.out" 2>&1; then
  tr -d '\r' <"$work/cli.out" >&2
  fail "rivo-cli.exe log with LOCALAPPDATA=$japanese_app_data failed"
fi
if [ ! -f "$WINEPREFIX/drive_c/users/田中/AppData/Local/RIVO/ledger.sqlite" ]; then
  find "$WINEPREFIX/drive_c/users" -name ledger.sqlite >&2
  fail "rivo-cli.exe log with LOCALAPPDATA=$japanese_app_data made no ledger under drive_c/users/田中"
fi
japanese_settings='C:\売上\設定.json'
japanese_run export --port "$port" --output "$japanese_settings"
if [ ! -f "$WINEPREFIX/drive_c/売上/設定.json" ] ||
  ! diff <(jq -S 'del(.source.time)' "$WINEPREFIX/drive_c/売上/設定.json") <(jq -S 'del(.source.time)' "$work/shop.json") >&2; then
  find "$WINEPREFIX/drive_c/売上" >&2
  fail "rivo-cli.exe export --output $japanese_settings wrote no settings file drive_c/売上/設定.json like the first export"
fi
japanese_run check "$japanese_settings" --port "$port"
if ! tr -d '\r' <"$work/cli.out" | grep -qF "has every setting $japanese_settings names."; then
  tr -d '\r' <"$work/cli.out" >&2
  fail "rivo-cli.exe check $japanese_settings did not name the file as given"
fi
echo "test-windows: rivo-cli.exe keeps its ledger and settings under Japanese names after $((SECONDS - started)) s"

# The window, when the Qt for mingw-w64 is there.
if ! build_window; then
  echo "test-windows: no Qt for mingw-w64 at $qt_archive: the window part is skipped"
  echo "test-windows: done in $((SECONDS - started)) s"
  exit 0
fi
zip=$(ls "$window_build"/rivo-utility-*-win64.zip)

# What an operator unzips: exactly these files.
folder=$(basename "$zip" .zip)
expected=$(sed "s|^|$folder/|" <<'EOF_FILES' | sort
Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
copyright.txt
guide-ja.html
libgcc_s_seh-1.dll
libstdc++-6.dll
libwinpthread-1.dll
platforms/qwindows.dll
qt.conf
rivo-cli.exe
rivo-utility.exe
styles/qwindowsvistastyle.dll
translations/qtbase_ja.qm
EOF_FILES
)
actual=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  fail "the ZIP's files differ from the expected ones (above)"
fi
unzip -q "$zip" -d "$work/zip"
program="$work/zip/$folder/rivo-utility.exe"

# The program loads its DLLs from the unzipped folder and answers.
version=$(timeout 120 wine "$program" --version </dev/null 2>/dev/null | tr -d '\r')
if [ "$version" != "rivo-utility $(project_version)" ]; then
  fail "rivo-utility.exe --version printed '$version'"
fi

# Wine has no Japanese font of its own: the IPA Gothic faces go into the
# prefix, with Wine's Marlett for the glyphs of the frames' buttons.
cp /usr/share/fonts/opentype/ipafont-gothic/ipag*.ttf /usr/share/wine/fonts/marlett.ttf \
  "$WINEPREFIX/drive_c/windows/Fonts/"

# From here on Wine draws on Xvfb. Wine's desktop process keeps the display it
# started with, and the one wineboot started had none: a new Wine server
# starts a new desktop process, on this display.
wineserver -k
wineserver -w
Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
if ! wait_for test -s "$work/display"; then
  fail "Xvfb did not start"
fi
export DISPLAY=":$(cat "$work/display")"
wineserver -f -p </dev/null >/dev/null 2>&1 &

# The window's tests that need no unit, from the build folder, offscreen: the
# Qt DLLs and the mingw runtime are found through WINEPATH.
wine_path=$(winepath -w "$root/$window_build/qt-mingw/bin")
for runtime in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  wine_path+=";$(winepath -w "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=$runtime)")")"
done
WINEPATH=$wine_path \
  ctest --test-dir "$window_build" -R "^($(IFS='|'; echo "${window_tests[*]}"))\$" --output-on-failure --timeout 300
echo "test-windows: window tests of the build folder done after $((SECONDS - started)) s"

# The real window against the unit on COM3, on the Windows platform plugin, from
# the unzipped package (qt.conf, plugins, Japanese texts), in a Wine desktop of
# its own, which draws the windows' frames as Windows does.
cp "$window_build/tests/window/ui_com_port_test.exe" "$window_build/qt-mingw/bin/Qt6Test.dll" "$work/zip/$folder/"
RIVO_SCREENSHOT=$(winepath -w "$work/windows-connected.png") \
  timeout 300 wine explorer /desktop=rivo,1024x768 "$work/zip/$folder/ui_com_port_test.exe" </dev/null 2>&1 |
  tr -d '\r' | tee "$work/com-port-test.log"
if ! grep -q '^\[  PASSED  \] 4 tests' "$work/com-port-test.log"; then
  fail "ui_com_port_test.exe did not pass its 4 tests"
fi
if [ "$mode" = screenshot ]; then
  cp "$work/windows-connected.png" screenshots/windows-connected.png
  echo "test-windows: wrote screenshots/windows-connected.png"
fi

# The program itself opens its window under its own title, through the Windows
# platform plugin that qt.conf lets Qt find beside the program.
bash scripts/windows-window-start.sh "$program"

source scripts/test-windows-installer.sh
test_windows_installer "$window_build" "$work" "$mode"
echo "test-windows: done in $((SECONDS - started)) s"
