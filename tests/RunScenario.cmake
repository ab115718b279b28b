# Runs one scenario script headless in a fresh data folder and checks its exit code. EMULATOR
# (a cross build's CMAKE_CROSSCOMPILING_EMULATOR) runs the program when given. A program that
# cannot run at all never counts as an expected failure: exit 1 must come with the console's
# "FAIL line N" and exit 2 with its "ERROR line N".
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(COMMAND ${emulator} ${EXE} --headless --data-dir ${DATA} --script ${SCRIPT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the program could not run: ${rc}")
endif()
if(NOT rc EQUAL EXPECT)
  message(FATAL_ERROR "exit code ${rc}, expected ${EXPECT}")
endif()
if(EXPECT EQUAL 1 AND NOT out MATCHES "FAIL line [0-9]+: ")
  message(FATAL_ERROR "exit code 1 without a failed expectation: the program did not run the script")
endif()
if(EXPECT EQUAL 2 AND NOT err MATCHES "ERROR line [0-9]+: ")
  message(FATAL_ERROR "exit code 2 without a script error: the program did not run the script")
endif()
