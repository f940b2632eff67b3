# Runs one headless script in a fresh data folder. A script may carry
# "#! args: ..." on a line to pass extra runner options (a scene, a seed...).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} arg_lines REGEX "^#! args:")
set(extra)
foreach(line ${arg_lines})
  string(REGEX REPLACE "^#! args:[ ]*" "" args "${line}")
  separate_arguments(parts UNIX_COMMAND "${args}")
  list(APPEND extra ${parts})
endforeach()
execute_process(COMMAND ${KICKSTAND} --headless --quiet --data-dir ${WORK} ${extra} --script ${SCRIPT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed with exit code ${rc}")
endif()
