# Cross-builds for 64-bit Windows with mingw-w64 (Debian: g++-mingw-w64-x86-64).
#   scripts/build-sqlite-mingw.sh
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DRIVO_WINDOW=OFF
# The -posix thread model is used: the default -win32 one has no std::thread
# or std::mutex. Programs are linked statically, so no runtime DLL has to be
# found beside them. CTest runs the .exe tests through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RIVO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RIVO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RIVO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${RIVO_MINGW_TRIPLET}-windres)

# A Qt built for mingw-w64 (its prefix holds lib/cmake/Qt6); empty for a build
# without the window.
set(RIVO_QT_MINGW_PREFIX "" CACHE PATH "Prefix of a Qt 6 built for mingw-w64, for the window's Windows build")
# SQLite built for mingw-w64 (its prefix holds lib/libsqlite3.a and
# include/sqlite3.h), linked into the programs for the ledger: by default where
# scripts/build-sqlite-mingw.sh puts it, in the user's cache folder.
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(rivo_sqlite_mingw_default $ENV{XDG_CACHE_HOME}/rivo/sqlite-mingw)
else()
  set(rivo_sqlite_mingw_default $ENV{HOME}/.cache/rivo/sqlite-mingw)
endif()
set(RIVO_SQLITE_MINGW_PREFIX ${rivo_sqlite_mingw_default} CACHE PATH
  "Prefix of SQLite built for mingw-w64 (scripts/build-sqlite-mingw.sh), for the ledger of the Windows build")
# Carried into the try_compile projects CMake configures on its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RIVO_QT_MINGW_PREFIX RIVO_SQLITE_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${RIVO_MINGW_TRIPLET} ${RIVO_SQLITE_MINGW_PREFIX})
if(RIVO_QT_MINGW_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${RIVO_QT_MINGW_PREFIX})
endif()
# Programs run on this machine; libraries, headers and packages are the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(RIVO_WINE wine)
if(RIVO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${RIVO_WINE})
endif()
