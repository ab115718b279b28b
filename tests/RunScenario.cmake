# Runs one scenario script headless in a fresh data folder and checks its exit code. EMULATOR
# (a cross build's CMAKE_CROSSCOMPILING_EMULATOR) runs the program when given. A program that
# cannot run at all never counts as an expected failure.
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

# A script that must fail marks its failing line with "# the next line fails" on the line
# before it: the console must report exactly that line, and nothing after it may have run
# (a later line that ran would report a second failure).
if(NOT EXPECT EQUAL 0)
  file(READ ${SCRIPT} text)
  string(FIND "${text}" "# the next line fails" at)
  if(at LESS 0)
    message(FATAL_ERROR "${SCRIPT} does not mark its failing line with '# the next line fails'")
  endif()
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks marker)
  math(EXPR line "${marker} + 2")
  set(word FAIL)
  if(EXPECT EQUAL 2)
    set(word ERROR)
  endif()
  string(REGEX MATCHALL "(FAIL|ERROR) line [0-9]+:" reports "${out}${err}")
  if(NOT reports STREQUAL "${word} line ${line}:")
    message(FATAL_ERROR "reported '${reports}', expected exactly '${word} line ${line}:'")
  endif()
endif()
