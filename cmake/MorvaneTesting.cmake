include(CTest)
find_package(GTest REQUIRED)
include(GoogleTest)

# morvane_add_test(NAME <target> SOURCES ... LIBS ... [QT_FREE])
# QT_FREE tests carry the label "qtfree": the tsan build runs exactly those.
function(morvane_add_test)
  cmake_parse_arguments(T "QT_FREE" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT BUILD_TESTING)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest)
  if(T_QT_FREE)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
    set(labels qtfree)
  else()
    target_link_libraries(${T_NAME} PRIVATE morvane_qt_test_main)
    set(labels qt)
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
