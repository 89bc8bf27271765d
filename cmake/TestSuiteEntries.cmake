# Run by ctest (see TestSuites.cmake): writes the entries of one test program, one per suite.
function(orvix_write_suite_entries exe list_file prefix work_dir)
    set(ENV{QT_QPA_PLATFORM} offscreen)
    execute_process(COMMAND "${exe}" --gtest_list_tests WORKING_DIRECTORY "${work_dir}" TIMEOUT 60
                    OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "${exe} --gtest_list_tests failed (${_rc}):\n${_out}\n${_err}")
    endif()
    # Suite lines start in the first column ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."); the
    # comments may hold any character, so they go before the text is split.
    string(REGEX REPLACE "\\.[ ]+#[^\n]*" "." _out "${_out}")
    string(REGEX MATCHALL "(^|\n)[^ \n][^ \n]*\\." _suites "${_out}")
    set(_text "")
    foreach(_suite IN LISTS _suites)
        string(STRIP "${_suite}" _suite)
        string(REGEX REPLACE "\\.$" "" _suite "${_suite}")
        set(_name "${prefix}${_suite}")
        string(APPEND _text "add_test([==[${_name}]==] [==[${exe}]==] [==[--gtest_filter=${_suite}.*]==])\n"
               "set_tests_properties([==[${_name}]==] PROPERTIES WORKING_DIRECTORY [==[${work_dir}]==] "
               "ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 900)\n")
    endforeach()
    file(WRITE "${list_file}.tmp" "${_text}")
    file(RENAME "${list_file}.tmp" "${list_file}")
endfunction()
