# Unity builds for the project's libraries and programs: their files, like
# the tests', spend most of their compile time parsing the same Qt, QCoro and
# standard headers, so a few compiled as one unit share that work.
#
# Off, a change to one file recompiles only that file, and each file is
# compiled alone, which shows an include it lacks that a unit mate supplied:
# turn it off while working on one library, and to check includes.
option(MORVANE_UNITY_LIBS "Compile each library's and program's files a few at a time" ON)
set(MORVANE_UNITY_LIB_BATCH 8 CACHE STRING "Library or program files compiled together in one unit")

# g++ takes every file of a unit but the unit's own for a header, and so
# warns of each coroutine frame or class in a named namespace that holds a
# type of the file's anonymous namespace, as if two files could see it.
if(MORVANE_UNITY_LIBS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

# Every static and object library and every program of the project, except
# the test programs (morvane_add_test sets theirs). The precompiled-header
# anchors come after this pass.
function(morvane_unity_build)
  if(NOT MORVANE_UNITY_LIBS)
    return()
  endif()
  morvane_project_targets(targets TYPES STATIC_LIBRARY OBJECT_LIBRARY EXECUTABLE)
  foreach(target IN LISTS targets)
    get_target_property(is_test ${target} MORVANE_TEST_PROGRAM)
    if(is_test)
      continue()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${MORVANE_UNITY_LIB_BATCH})
  endforeach()
endfunction()
