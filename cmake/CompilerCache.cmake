# A compiler cache when ccache is installed: a build of the same sources with
# the same options, in this folder or in another clone on the machine, reuses
# the objects. Nothing depends on it: without ccache, or with
# -DRIVO_CCACHE=OFF, the build is the same, only slower.
option(RIVO_CCACHE "Compile through ccache when it is installed" ON)
if(RIVO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(RIVO_CCACHE_PROGRAM ccache)
  if(RIVO_CCACHE_PROGRAM)
    # base_dir makes the paths under the clone's parent relative, so that
    # clones side by side share entries; the precompiled headers need the
    # sloppiness (their defines and time stamps are checked by the compiler).
    # The Linux, sanitizer, fuzz, Windows and arm64 builds together need more
    # than ccache's default 5 GB. Depend mode takes the headers from the
    # compiler's own list (-MD) instead of running the preprocessor once more
    # for each object the cache does not have: a cold build, as on a fresh
    # machine, pays nothing for the cache but storing the objects.
    get_filename_component(rivo_ccache_base ${PROJECT_SOURCE_DIR} DIRECTORY)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${rivo_ccache_base}
        CCACHE_NOHASHDIR=1
        CCACHE_DEPEND=1
        CCACHE_MAXSIZE=15G
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${RIVO_CCACHE_PROGRAM})
    message(STATUS "ccache: ${RIVO_CCACHE_PROGRAM}")
  endif()
endif()
