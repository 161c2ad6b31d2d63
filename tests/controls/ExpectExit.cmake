# Runs a command and checks its exit status and what it printed.
#   COMMAND   the command line, its words separated by "|"
#   EXIT_CODE the status it must end with
#   STDOUT    a regular expression its standard output must match (optional)
#   STDERR    a regular expression its standard error must match (optional)
string(REPLACE "|" ";" command "${COMMAND}")
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL EXIT_CODE)
  message(FATAL_ERROR "exit status ${status}, wanted ${EXIT_CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED STDOUT AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "stdout does not match \"${STDOUT}\":\n${out}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "stderr does not match \"${STDERR}\":\n${err}")
endif()
