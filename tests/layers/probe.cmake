# Compiles one-line files with a layer's include paths (INCLUDES, separated by
# "|"): the ALLOWED header must compile, and each FORBIDDEN one ("dir/name.h",
# or <Name> for a system header) must not even be found.
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" forbidden "${FORBIDDEN}")
set(flags -std=c++20 -fPIC -fsyntax-only)
foreach(dir IN LISTS includes)
  list(APPEND flags -I${dir})
endforeach()

# Compiles `#include <header>` or `#include "header"`; gives the exit code and the messages.
function(probe header result output)
  if(header MATCHES "^<")
    set(line "#include ${header}")
  else()
    set(line "#include \"${header}\"")
  endif()
  string(MAKE_C_IDENTIFIER ${header} name)
  set(source ${WORK}/${name}.cpp)
  file(WRITE ${source} "${line}\n")
  execute_process(COMMAND ${COMPILER} ${flags} ${source}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

probe(${ALLOWED} code out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${ALLOWED} does not compile with this layer's include paths:\n${out}")
endif()
foreach(header IN LISTS forbidden)
  probe(${header} code out)
  string(REGEX REPLACE "^<(.*)>$" "\\1" name "${header}")
  string(REGEX REPLACE "([][.+*?^$()|\\])" "\\\\\\1" pattern "${name}")
  # GCC's words, then clang's.
  string(REGEX MATCH "fatal error: (${pattern}: No such file or directory|'${pattern}' file not found)" missing "${out}")
  if(code EQUAL 0 OR NOT missing)
    message(FATAL_ERROR "${header} is found with this layer's include paths, and it is above the layer:\n${out}")
  endif()
  message(STATUS "${header}: ${missing}")
endforeach()
