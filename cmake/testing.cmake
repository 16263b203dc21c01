# Every test carries one of the labels below and a timeout, so that `ctest -L unit`
# is a quick loop, `ctest -LE slow` skips the nested builds, and a hung test fails
# instead of stalling the run.
#
#   tessera_test_defaults(LABEL)      once at the top of a folder's CMakeLists.txt: every
#                                     test that folder adds with add_test() and that sets
#                                     no label or timeout of its own gets LABEL and its timeout
#   tessera_discover_tests(TARGET [LABEL label] ...)
#                                     gtest_discover_tests() with the folder's label (or
#                                     LABEL, for a program of another kind than the rest
#                                     of its folder) and its timeout; further arguments
#                                     pass through
#
# A test slower than the rest of its folder sets LABELS slow itself; its timeout then
# follows from that label. The test `tests.labelled` fails on any test without both.

include(GoogleTest)

set(TESSERA_TEST_LABELS unit gui slow install)
set(TESSERA_TIMEOUT_unit 60)      # engine, loader and tool checks: seconds in all
set(TESSERA_TIMEOUT_gui 120)      # offscreen window and dialog tests
set(TESSERA_TIMEOUT_slow 900)     # nested sanitizer and fuzzer builds, long runs
set(TESSERA_TIMEOUT_install 300)  # installs, packages and their checkers
# Sanitized code runs several times slower; the bounds are for hangs, not for speed.
if(TESSERA_SANITIZE)
  foreach(label IN LISTS TESSERA_TEST_LABELS)
    math(EXPR TESSERA_TIMEOUT_${label} "${TESSERA_TIMEOUT_${label}} * 5")
  endforeach()
endif()

function(tessera_test_defaults label)
  if(NOT label IN_LIST TESSERA_TEST_LABELS)
    message(FATAL_ERROR "test label '${label}' is not one of ${TESSERA_TEST_LABELS}")
  endif()
  set_property(DIRECTORY PROPERTY TESSERA_TEST_LABEL ${label})
  cmake_language(DEFER CALL _tessera_apply_test_defaults)
endfunction()

# Runs at the end of the folder, once all of its tests exist.
function(_tessera_apply_test_defaults)
  get_property(folder_label DIRECTORY PROPERTY TESSERA_TEST_LABEL)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} LABELS labels)
    if(NOT labels)
      set(labels ${folder_label})
      set_tests_properties(${test} PROPERTIES LABELS ${labels})
    endif()
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      list(GET labels 0 label)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${TESSERA_TIMEOUT_${label}})
    endif()
  endforeach()
endfunction()

function(tessera_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" LABEL "")
  get_property(label DIRECTORY PROPERTY TESSERA_TEST_LABEL)
  if(NOT label)
    message(FATAL_ERROR "tessera_discover_tests(${target}): call tessera_test_defaults() in this folder first")
  endif()
  if(arg_LABEL)
    if(NOT arg_LABEL IN_LIST TESSERA_TEST_LABELS)
      message(FATAL_ERROR "test label '${arg_LABEL}' is not one of ${TESSERA_TEST_LABELS}")
    endif()
    set(label ${arg_LABEL})
  endif()
  gtest_discover_tests(${target} ${arg_UNPARSED_ARGUMENTS}
    PROPERTIES LABELS ${label} TIMEOUT ${TESSERA_TIMEOUT_${label}})
endfunction()
