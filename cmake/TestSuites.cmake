# One CTest entry per GoogleTest suite of a test program.
#
# A test process costs about 75 ms to start (the Qt application, the fixtures' set-up), which one entry per
# test paid for every one of some thousands of tests. An entry per suite starts a process per suite and still
# leaves ctest small pieces to share between its jobs. A failing entry's output names the failing test.
#
# orvix_add_test_suites(<target> <prefix>) is called at configure time; ctest then runs the include file it
# writes, which lists the program's suites (again whenever the program is newer than the list) and declares
# "<prefix><suite>" for each.

set(_orvix_test_suites_module ${CMAKE_CURRENT_LIST_DIR}/TestSuiteEntries.cmake)

function(orvix_add_test_suites target prefix)
    set(_include ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
    set(_list ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    set(_exe "$<TARGET_FILE:${target}>")
    file(GENERATE OUTPUT ${_include} CONTENT
"if(EXISTS [==[${_exe}]==])
  if(NOT EXISTS [==[${_list}]==] OR [==[${_exe}]==] IS_NEWER_THAN [==[${_list}]==])
    include([==[${_orvix_test_suites_module}]==])
    orvix_write_suite_entries([==[${_exe}]==] [==[${_list}]==] [==[${prefix}]==] [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  endif()
  include([==[${_list}]==])
else()
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()
