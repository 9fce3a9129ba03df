#!/usr/bin/env bash
# Builds SQLite for 64-bit Windows with mingw-w64 from Debian's own source
# package sqlite3, of the version the Linux build links (libsqlite3-dev's), as
# a static library: <prefix>/lib/libsqlite3.a with <prefix>/include/sqlite3.h
# and sqlite3ext.h. The Windows builds find it there (cmake/mingw-w64.cmake,
# RIVO_SQLITE_MINGW_PREFIX, by default rivo/sqlite-mingw in the user's cache
# folder, outside the clone, so that every clone on this machine and CI's
# fresh one use one build) and link it into the programs, so that no DLL
# ships beside them.
# When the prefix already holds a build of the same source version with the
# same options, nothing is done (a fraction of a second). Otherwise 3 to 5
# minutes on 2 cores shared with other builds: the source (15 MB) in seconds,
# the one-file source SQLite is compiled from (generated with this machine's
# C compiler and tclsh) in 1.5 to 2.5 minutes, its compilation for Windows in
# 1 to 3 minutes.
#   scripts/build-sqlite-mingw.sh [<prefix>]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -gt 1 ]; then
  echo "usage: scripts/build-sqlite-mingw.sh [<prefix>]" >&2
  exit 2
fi
default_prefix="${XDG_CACHE_HOME:-$HOME/.cache}/rivo/sqlite-mingw"
mkdir -p "${1:-$default_prefix}"
prefix=$(cd "${1:-$default_prefix}" && pwd)
# Two builds at once (two clones' tests) take turns; the second finds the
# first's library.
exec 9>"$prefix.lock"
flock 9
triplet=x86_64-w64-mingw32

# Debian's compile options (debian/rules of the source package) without the
# full-text search, which the ledger does not use. Thread-safe, as Debian's;
# WAL, which the ledger's files use, is part of every build.
cflags=(-O2 -fno-strict-aliasing
  -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA
  -DSQLITE_ENABLE_RTREE=1 -DSQLITE_SOUNDEX=1
  -DSQLITE_ENABLE_UNLOCK_NOTIFY
  -DSQLITE_OMIT_LOOKASIDE=1 -DSQLITE_ENABLE_DBSTAT_VTAB
  -DSQLITE_ALLOW_ROWID_IN_VIEW
  -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT=1
  -DSQLITE_ENABLE_LOAD_EXTENSION
  -DSQLITE_ENABLE_JSON1
  -DSQLITE_LIKE_DOESNT_MATCH_BLOBS
  -DSQLITE_THREADSAFE=1
  -DSQLITE_USE_URI=1
  -DSQLITE_MAX_SCHEMA_RETRY=25
  -DSQLITE_ENABLE_PREUPDATE_HOOK
  -DSQLITE_ENABLE_SESSION
  -DSQLITE_ENABLE_STMTVTAB
  -DSQLITE_MAX_VARIABLE_NUMBER=250000)

# libsqlite3-dev may be there for more than one architecture (the arm64 build's).
version=$(dpkg-query -W -f='${source:Version}\n' "libsqlite3-dev:$(dpkg --print-architecture)" 2>/dev/null || true)
if [ -z "$version" ]; then
  fail "libsqlite3-dev is not installed: run scripts/setup.sh --windows"
fi
# What the prefix holds, written last: a build cut short leaves no stamp.
stamp="$prefix/debian-source"
wanted="sqlite3 $version for $triplet: ${cflags[*]}"
if [ -f "$prefix/lib/libsqlite3.a" ] && [ -f "$prefix/include/sqlite3.h" ] &&
  [ "$(cat "$stamp" 2>/dev/null)" = "$wanted" ]; then
  echo "build-sqlite-mingw: SQLite $version for Windows is in $prefix already"
  exit 0
fi

for tool in cc tclsh "$triplet-gcc-posix" "$triplet-ar" dpkg-source; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    fail "no $tool: run scripts/setup.sh --windows"
  fi
done

started=$SECONDS
rm -f "$stamp"
work=$(mktemp -d "$prefix/work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The source package, through a deb-src entry (scripts/debian-sources.sh);
# apt's lists are read again only when they do not know this version yet.
if ! apt-cache showsrc --only-source sqlite3 2>/dev/null | grep -qx "Version: $version"; then
  bash "$root/scripts/debian-sources.sh"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update
fi
(cd "$work" && apt-get source --only-source "sqlite3=$version")
source_dir=$(ls -d "$work"/sqlite3-*/ | head -n 1)

# The one-file source ("amalgamation"): made by tools that run on this
# machine, so configured for it.
mkdir "$work/native"
(cd "$work/native" &&
  "$source_dir/configure" --disable-tcl --disable-readline --disable-shared >configure.log &&
  make sqlite3.c >make.log) ||
  { cat "$work/native/configure.log" "$work/native/make.log" >&2 2>/dev/null; exit 1; }
echo "build-sqlite-mingw: one-file source made after $((SECONDS - started)) s"

"$triplet-gcc-posix" "${cflags[@]}" -c "$work/native/sqlite3.c" -o "$work/sqlite3.o"
mkdir -p "$prefix/lib" "$prefix/include"
rm -f "$prefix/lib/libsqlite3.a"
"$triplet-ar" rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$work/native/sqlite3.h" "$work/native/sqlite3ext.h" "$prefix/include/"
echo "$wanted" >"$stamp"
echo "build-sqlite-mingw: SQLite $version for Windows built into $prefix in $((SECONDS - started)) s"
