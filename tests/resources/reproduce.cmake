# Runs the image generator into FRESH and fails unless it wrote the same
# files, byte for byte, as those committed under COMMITTED.
file(REMOVE_RECURSE ${FRESH})
execute_process(COMMAND ${GENERATOR} ${FRESH} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "generator failed: ${result}")
endif()

file(GLOB_RECURSE fresh_files RELATIVE ${FRESH} ${FRESH}/*)
file(GLOB_RECURSE committed_files RELATIVE ${COMMITTED} ${COMMITTED}/images/* ${COMMITTED}/icons/*)
list(SORT fresh_files)
list(SORT committed_files)
if(NOT fresh_files STREQUAL committed_files)
  message(FATAL_ERROR "file lists differ:\n generated ${fresh_files}\n committed ${committed_files}")
endif()

set(differing)
foreach(name IN LISTS fresh_files)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH}/${name} ${COMMITTED}/${name}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing ${name})
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "regenerate with tessera-imagegen; these differ: ${differing}")
endif()
