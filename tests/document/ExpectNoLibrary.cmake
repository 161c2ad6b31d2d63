# cmake -DPROGRAM=path -DFORBIDDEN=regex -P ExpectNoLibrary.cmake: runs the
# program, then fails when ldd lists a library matching FORBIDDEN.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE run_result)
if(NOT run_result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${run_result}")
endif()
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE ldd_result)
if(NOT ldd_result EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "[^\n]*(${FORBIDDEN})[^\n]*" found "${libraries}")
if(found)
  message(FATAL_ERROR "${PROGRAM} loads ${found}")
endif()
