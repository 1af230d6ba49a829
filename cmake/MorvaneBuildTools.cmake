# Build speed without changing what is built: a faster linker, ccache when it
# is installed, and (for CI) line tables in place of full debug information.

# mold, else lld; GNU ld takes several seconds for each test program.
# The Windows build keeps its cross toolchain's own linker.
if(NOT MORVANE_LINKER AND NOT WIN32)
  find_program(MORVANE_MOLD mold)
  find_program(MORVANE_LLD ld.lld)
  if(MORVANE_MOLD)
    set(MORVANE_LINKER mold)
  elseif(MORVANE_LLD)
    set(MORVANE_LINKER lld)
  endif()
endif()
if(MORVANE_LINKER)
  add_link_options(-fuse-ld=${MORVANE_LINKER})
endif()

find_program(MORVANE_CCACHE ccache)
if(MORVANE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # Precompiled headers and __DATE__-free code: what ccache needs to reuse results.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${MORVANE_CCACHE})
endif()

# "lines" keeps file and line numbers (sanitizer reports, backtraces) but not
# variables and types; it compiles about a quarter faster than full -g.
# "none" is for builds whose failures are read from the tests' own output:
# it compiles about a sixth faster again.
set(MORVANE_DEBUG_INFO "full" CACHE STRING "Debug information: full, lines or none")
set_property(CACHE MORVANE_DEBUG_INFO PROPERTY STRINGS full lines none)
# The last -g option wins; the build type's -g comes before these.
if(MORVANE_DEBUG_INFO STREQUAL "lines")
  add_compile_options(-g1)
elseif(MORVANE_DEBUG_INFO STREQUAL "none")
  add_compile_options(-g0)
elseif(NOT MORVANE_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "MORVANE_DEBUG_INFO is full, lines or none, not ${MORVANE_DEBUG_INFO}")
endif()

# g++ collects its own garbage from a small heap on, as if memory were short.
# Letting the heap grow to 1 GiB first saves 7 % of its time over the whole
# build (up to 15 % on the heaviest files), for a sixth more memory at peak.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-expand=100 --param=ggc-min-heapsize=1048576)
endif()
