# Test support of the web build: GoogleTest built with em++ from the sources
# that Debian's googletest package ships, and alertsmith_add_test for programs
# that run under node through the build's emulator.
set(ALERTSMITH_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
  "GoogleTest's sources, built with em++")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# The page has no threads; neither do its tests.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${ALERTSMITH_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)


# The long-text cases build strings of megabytes; the exit status of main is
# the program's, for CTest.
add_link_options(-sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

# alertsmith_add_test(NAME SOURCES ... LIBS ... ENVIRONMENT ...): one
# GoogleTest program, run whole as one CTest test: node takes about 0.4 s to
# start a program, which per case would be minutes for the hundreds of cases.
# A failing case is named in the program's output.
function(alertsmith_add_test name)
  cmake_parse_arguments(ARG "" "LOCK;LIBREOFFICE" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE
    ${ARG_LIBS} GTest::gtest_main GTest::gmock alertsmith_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME web.${name} COMMAND env ${ARG_ENVIRONMENT} ${CMAKE_CROSSCOMPILING_EMULATOR}
    $<TARGET_FILE:${name}> --gtest_brief=1)
  set_tests_properties(web.${name} PROPERTIES TIMEOUT 300)
endfunction()

function(alertsmith_add_plain_test name)
  alertsmith_add_test(${name} ${ARGN})
endfunction()
