# Cross-builds for 64-bit ARM Linux (arm64, as on a small board beside a unit)
# with Debian's cross compilers (crossbuild-essential-arm64) and the arm64
# libraries installed through multiarch (scripts/setup.sh --arm64):
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DRIVO_WINDOW=OFF
# GoogleTest is built from its source with the cross compiler
# (cmake/GoogleTest.cmake). CTest runs the arm64 tests through qemu-user-static,
# which needs no binfmt registration; `cpack -G DEB` writes arm64 packages.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(RIVO_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${RIVO_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${RIVO_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${RIVO_CROSS_TRIPLET})
# pkg-config reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${RIVO_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
# The Debian packages' architecture (cmake/Packaging.cmake).
set(RIVO_DEBIAN_ARCHITECTURE arm64)

# Libraries and headers are the target's: the cross compiler's own folder, and
# the multiarch folders under /usr, where CMake looks in lib/<triplet> for
# this architecture only. Programs run on this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${RIVO_CROSS_TRIPLET} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libpq-dev is installed for this machine only (Debian 12 cannot install it for
# two architectures); its headers serve both, and the arm64 build links the
# arm64 runtime library, libpq5:arm64, by its file.
set(rivo_arm64_libpq /usr/lib/${RIVO_CROSS_TRIPLET}/libpq.so.5)
if(EXISTS ${rivo_arm64_libpq})
  set(PostgreSQL_LIBRARY ${rivo_arm64_libpq} CACHE FILEPATH "libpq for arm64")
endif()

# The tests, and the programs the tests start, run under the emulator, with
# the arm64 dynamic loader, C library and C++ runtime that multiarch installed
# (libc6:arm64, libstdc++6:arm64), as on a board. (Not the cross compiler's
# own copies with -L /usr/aarch64-linux-gnu: that loader of another build
# than the multiarch C library the other libraries bring hangs the first
# thread a program starts.)
find_program(RIVO_QEMU_AARCH64 qemu-aarch64-static)
if(RIVO_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${RIVO_QEMU_AARCH64})
endif()
