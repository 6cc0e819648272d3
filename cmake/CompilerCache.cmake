# Every C and C++ compile goes through ccache when the machine has it. The
# cache is shared by every clone on the machine: paths below the tree are
# hashed relative to it and the working directory is left out of the key, so
# a clean clone at another path hits what another clone compiled.
# PANTELLO_CCACHE_DIR (variable or environment) names the cache's folder,
# by default ~/.cache/pantello/ccache as scripts/common.sh says;
# -DPANTELLO_CCACHE=OFF compiles without it.
option(PANTELLO_CCACHE "Compile through ccache when it is installed" ON)
find_program(PANTELLO_CCACHE_PROGRAM ccache NO_CMAKE_FIND_ROOT_PATH)
# The same folder whether or not the configure ran from scripts/: a second
# cache would start cold.
if(NOT PANTELLO_CCACHE_DIR)
  if(DEFINED ENV{PANTELLO_CCACHE_DIR})
    set(PANTELLO_CCACHE_DIR $ENV{PANTELLO_CCACHE_DIR})
  elseif(DEFINED ENV{PANTELLO_CACHE})
    set(PANTELLO_CCACHE_DIR $ENV{PANTELLO_CACHE}/ccache)
  else()
    set(PANTELLO_CCACHE_DIR $ENV{HOME}/.cache/pantello/ccache)
  endif()
endif()
if(PANTELLO_CCACHE AND PANTELLO_CCACHE_PROGRAM)
  # The precompiled headers need pch_defines and time_macros and are known by
  # their checksum files (cmake/Pantello.cmake); a fresh clone's files are all
  # new, which the mtime and ctime checks would refuse. Depend mode takes the
  # headers from the compiler's dependency list instead of running the
  # preprocessor a second time on every miss.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/ccache-launch CONTENT [[
#!/bin/sh
export CCACHE_BASEDIR='@CMAKE_SOURCE_DIR@'
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_PCH_EXTSUM=1
export CCACHE_DEPEND=1
export CCACHE_MAXSIZE=20G
export CCACHE_DIR='@PANTELLO_CCACHE_DIR@'
exec '@PANTELLO_CCACHE_PROGRAM@' "$@"
]] @ONLY)
  set(CMAKE_C_COMPILER_LAUNCHER sh ${CMAKE_BINARY_DIR}/ccache-launch)
  set(CMAKE_CXX_COMPILER_LAUNCHER sh ${CMAKE_BINARY_DIR}/ccache-launch)
endif()
