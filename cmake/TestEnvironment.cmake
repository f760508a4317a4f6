# alertsmith_test_environment(TARGET VAR=VALUE...): the GoogleTest program
# TARGET runs, for the listing of its cases and for each case, with these
# variables set, through env in front of the command (and of the build's
# emulator, Wine, where there is one).
#
# Not through gtest_discover_tests(PROPERTIES ENVIRONMENT ...): it writes the
# properties out word by word, so that an environment of more than one
# variable spills into the properties after it (the rest of the variables
# become property names), and the time-out, lock or fixture after it are lost.
function(alertsmith_test_environment target)
  set(variables ${ARGN})
  list(REMOVE_ITEM variables "")
  if(NOT variables)
    return()
  endif()
  get_target_property(runner ${target} CROSSCOMPILING_EMULATOR)
  if(NOT runner)
    set(runner "")
  endif()
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "env;${variables};${runner}")
endfunction()
