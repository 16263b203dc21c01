# Runs the image generator into FRESH and fails unless CHECK finds that it drew
# the pictures committed under COMMITTED, up to rounding.
file(REMOVE_RECURSE ${FRESH})
execute_process(COMMAND ${GENERATOR} ${FRESH} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "generator failed: ${result}")
endif()
execute_process(COMMAND ${CHECK} ${COMMITTED} ${FRESH} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fresh pictures differ from the committed ones")
endif()
