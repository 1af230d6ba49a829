# What the Windows build (cross-compiled, run under Wine) takes from this
# Linux machine: header-only nlohmann JSON, seen through a folder of its own
# so that no Linux system header reaches the compiler, and GoogleTest built
# from Debian's sources for the target.
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(MORVANE_CROSS_INCLUDE ${CMAKE_BINARY_DIR}/cross_include)
  file(MAKE_DIRECTORY ${MORVANE_CROSS_INCLUDE})
  file(CREATE_LINK /usr/include/nlohmann ${MORVANE_CROSS_INCLUDE}/nlohmann SYMBOLIC)
  add_library(nlohmann_json INTERFACE)
  target_include_directories(nlohmann_json SYSTEM INTERFACE ${MORVANE_CROSS_INCLUDE})
  add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
endif()

if(BUILD_TESTING AND NOT TARGET GTest::gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  foreach(library gtest gtest_main)
    target_compile_options(${library} PRIVATE -w)
  endforeach()
endif()

# Programs and the tests' helper programs side by side, as Windows finds
# what a program needs next to it.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${MORVANE_BIN_DIR})

# Winsock and the other system headers: Windows 10 and later.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0A00 WINVER=0x0A00)
