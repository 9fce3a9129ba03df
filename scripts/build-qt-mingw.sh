#!/usr/bin/env bash
# Builds Qt 6 (qtbase: Core, Gui, Widgets, Test) for 64-bit Windows with
# mingw-w64 from Debian's own source package qt6-base, installs it into
# <prefix>/qt-mingw and packs <prefix>/qt6.4.2-mingw64.tar.zst, the copy that
# scripts/test-windows.sh uses for the window. About 30 minutes on 2 cores.
#   scripts/build-qt-mingw.sh <prefix>
set -euo pipefail
. "$(dirname "$0")/lib.sh"
if [ $# -ne 1 ]; then
  echo "usage: scripts/build-qt-mingw.sh <prefix>" >&2
  exit 2
fi
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/setup.sh" --windows
apt-get install -y --no-install-recommends dpkg-dev

# Debian's source packages: setup.sh --windows has added a deb-src entry.
apt-get update

work=$prefix/work
mkdir -p "$work/src" "$work/build"
(cd "$work/src" && apt-get source qt6-base)
source_dir=$(ls -d "$work"/src/qt6-base-*/ | head -n 1)

# The toolchain: the project's one, with the install prefix as a find root.
cat > "$work/toolchain.cmake" <<EOF_TOOLCHAIN
include($root/cmake/mingw-w64.cmake)
list(APPEND CMAKE_FIND_ROOT_PATH $prefix/qt-mingw)
EOF_TOOLCHAIN

cd "$work/build"
"$source_dir/configure" -prefix "$prefix/qt-mingw" \
  -release -shared -platform win32-g++ -nomake examples -nomake tests \
  -no-opengl -no-dbus -no-feature-sql -no-feature-network -no-feature-printsupport \
  -no-feature-concurrent -no-feature-xml -no-feature-vulkan -no-feature-tabletevent \
  -no-feature-direct2d -no-feature-directwrite3 -no-feature-androiddeployqt \
  -qt-zlib -qt-pcre -qt-libpng -no-libjpeg -qt-harfbuzz -qt-freetype -no-zstd -no-pkg-config -no-icu \
  -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
cmake --build . --parallel "$(nproc)"
cmake --install .
tar -C "$prefix" --zstd -cf "$prefix/qt6.4.2-mingw64.tar.zst" qt-mingw
echo "build-qt-mingw: $prefix/qt6.4.2-mingw64.tar.zst"
