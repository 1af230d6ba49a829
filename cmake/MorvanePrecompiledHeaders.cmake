# Precompiled headers: most of a file's compile time goes to parsing the
# standard library, Qt, QCoro, GoogleTest and nlohmann JSON again. Each family
# of targets (Qt Core, Qt Widgets or none of Qt; test programs or not)
# precompiles its headers once, in an anchor target of its own, and every
# target of the family reuses that result.
#
# A target is sorted by what it links, directly or through the project's own
# libraries, so a target without Qt never sees Qt's headers through this.
# The precompiled headers are only ever an addition: every file still includes
# what it uses, and `-DMORVANE_PCH=OFF` builds it as plain files.
option(MORVANE_PCH "Precompile the heavy library headers for each family of targets" ON)

set(MORVANE_PCH_STD <algorithm> <atomic> <chrono> <filesystem> <functional> <map> <memory> <mutex> <optional>
    <string> <string_view> <thread> <vector> <nlohmann/json.hpp>)
set(MORVANE_PCH_QT_CORE <QByteArray> <QCoreApplication> <QObject> <QPointer> <QString> <QStringList> <QTimer>
    <QCoroTask>)
set(MORVANE_PCH_QT_WIDGETS <QAccessible> <QApplication> <QColor> <QHBoxLayout> <QImage> <QLabel> <QPainter>
    <QPainterPath> <QVBoxLayout> <QWidget>)
# QTest stays out: its headers test QT_TESTCASE_SOURCEDIR, which differs for
# every test program and so would make the result unusable.
set(MORVANE_PCH_TEST <gtest/gtest.h>)

# "widgets", "core" or "" for a target: the most of Qt it links (Widgets, or
# any other module), directly or through the project's own libraries.
function(_morvane_pch_qt_level target out)
  get_property(level GLOBAL PROPERTY _morvane_pch_level_${target} SET)
  if(level)
    get_property(level GLOBAL PROPERTY _morvane_pch_level_${target})
    set(${out} ${level} PARENT_SCOPE)
    return()
  endif()
  set(level "")
  get_target_property(type ${target} TYPE)
  set(links)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND links ${interface})
  endif()
  foreach(link IN LISTS links)
    if(link STREQUAL "Qt6::Widgets")
      set(level widgets)
    elseif(link MATCHES "^(Qt6|QCoro6)::" AND NOT level)
      set(level core)
    elseif(TARGET ${link} AND NOT link MATCHES "::")
      _morvane_pch_qt_level(${link} inner)
      if(inner STREQUAL "widgets" OR (inner STREQUAL "core" AND NOT level))
        set(level ${inner})
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY _morvane_pch_level_${target} "${level}")
  set(${out} "${level}" PARENT_SCOPE)
endfunction()

# The compile options a target adds to those of its folder.
function(_morvane_pch_own_options target out)
  get_target_property(options ${target} COMPILE_OPTIONS)
  if(NOT options)
    set(options)
  endif()
  get_target_property(folder ${target} SOURCE_DIR)
  get_property(inherited DIRECTORY ${folder} PROPERTY COMPILE_OPTIONS)
  if(inherited)
    list(REMOVE_ITEM options ${inherited})
  endif()
  set(${out} "${options}" PARENT_SCOPE)
endfunction()

# The anchor target that precompiles one family's headers, made on first use.
# The compiler takes the result only where every macro the anchor defines is
# defined alike, so the anchor links no more than its family has in common.
function(_morvane_pch_anchor level is_test out)
  set(name morvane_pch_${level}_${is_test})
  set(${out} ${name} PARENT_SCOPE)
  if(TARGET ${name})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  # Qt makes everything position-independent code; without it, a program
  # compiles otherwise than a library, and the Qt-free family holds only
  # test programs.
  if(level STREQUAL "none")
    file(WRITE ${source} "int main() { return 0; }\n")
    add_executable(${name} EXCLUDE_FROM_ALL ${source})
  else()
    file(WRITE ${source} "")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${source})
  endif()
  set(headers ${MORVANE_PCH_STD})
  target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json)
  if(level STREQUAL "core" OR level STREQUAL "widgets")
    list(APPEND headers ${MORVANE_PCH_QT_CORE})
    target_link_libraries(${name} PRIVATE Qt6::Core QCoro6::Core)
  endif()
  if(level STREQUAL "widgets")
    list(APPEND headers ${MORVANE_PCH_QT_WIDGETS})
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
  endif()
  if(is_test)
    list(APPEND headers ${MORVANE_PCH_TEST})
    target_link_libraries(${name} PRIVATE GTest::gtest)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# Gives every C++ target of the project its family's precompiled headers.
# A target that sets compile options of its own (beyond a test's -O0) keeps
# plain files: its flags would not match the family's.
function(morvane_precompile_headers)
  if(NOT MORVANE_PCH OR WIN32)
    return()
  endif()
  morvane_project_targets(targets TYPES STATIC_LIBRARY SHARED_LIBRARY MODULE_LIBRARY OBJECT_LIBRARY EXECUTABLE)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    if(NOT sources MATCHES "\\.cpp")
      continue()
    endif()
    _morvane_pch_own_options(${target} options)
    get_target_property(is_test ${target} MORVANE_TEST_PROGRAM)
    if(is_test)
      set(is_test 1)
    else()
      set(is_test 0)
    endif()
    if(options AND NOT (is_test AND options STREQUAL "-O0"))
      continue()
    endif()
    # Hidden symbols are a flag too: clang refuses headers precompiled without it.
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    if(visibility)
      continue()
    endif()
    _morvane_pch_qt_level(${target} level)
    if(NOT level)
      set(level none)
    endif()
    # Optimised Qt-free code gains little (it parses the standard library
    # only), and g++ 12 inlines it differently with the headers precompiled,
    # then reports false array-bounds overflows in std::string.
    if(level STREQUAL "none" AND NOT is_test)
      continue()
    endif()
    _morvane_pch_anchor(${level} ${is_test} anchor)
    target_precompile_headers(${target} REUSE_FROM ${anchor})
    # Sources include their own moc output, so a target's moc file is all but
    # empty: loading the precompiled headers would be all its cost.
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()
