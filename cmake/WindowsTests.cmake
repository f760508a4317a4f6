# Test support of the Windows build: GoogleTest built from the sources that
# Debian's googletest package ships, and alertsmith_add_test for programs that
# run under Wine through the build's emulator (tools/wine-run.sh).
set(ALERTSMITH_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
  "GoogleTest's sources, built with the cross toolchain")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${ALERTSMITH_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

include(GoogleTest)
include(${PROJECT_SOURCE_DIR}/cmake/TestEnvironment.cmake)

# MinGW's start-up object that opens stdout in binary mode: test discovery
# reads the test list line by line, and a CR before each LF would end up in
# the suite names.
find_file(ALERTSMITH_MINGW_BINMODE binmode.o PATHS ${CMAKE_FIND_ROOT_PATH}/lib
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_link_options(${ALERTSMITH_MINGW_BINMODE})

# alertsmith_add_test(NAME SOURCES ... LIBS ... ENVIRONMENT ... [LOCK resource]
#                     [PREFIX prefix]):
# one GoogleTest program, each case its own CTest test, as in the Linux build;
# LOCK: the cases never run beside another test that holds the same lock;
# PREFIX: put before each case's name (the same cases built twice).
function(alertsmith_add_test name)
  cmake_parse_arguments(ARG "" "LOCK;PREFIX" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  # gtest_discover_tests hands the properties to each case as one flat list
  # of names and values: an empty value drops out of it and pairs every name
  # after it with the wrong value (the lock and the time-out were lost so), and
  # so does a value that is a list. The environment goes in the command instead.
  set(properties TIMEOUT 120)
  if(ARG_LOCK)
    list(APPEND properties RESOURCE_LOCK ${ARG_LOCK})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE
    ${ARG_LIBS} GTest::gtest_main GTest::gmock alertsmith_warnings)
  # The header-only helpers the tests share (readable UTF-16 in messages).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  alertsmith_test_environment(${name} ${ARG_ENVIRONMENT})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    TEST_PREFIX "${ARG_PREFIX}"
    PROPERTIES ${properties})
endfunction()
