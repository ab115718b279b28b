# Runs tests/windowed/touch_controls.vns in a real window of WIDTHxHEIGHT pixels counted as DPI
# dots per inch, on an X server of that size (Xvfb through xvfb-run), then checks the captures and the laid-out
# rectangles with CHECKER. Skipped (the SKIP_REGULAR_EXPRESSION of the test) when there is no
# xvfb-run.
#   cmake -DEXE=vornet -DCHECKER=vornet_check_touchshot -DSCRIPT=... -DWIDTH=2400 -DHEIGHT=1080
#         -DDPI=400 -DDATA=dir -P TouchControls.cmake
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("skipped: no xvfb-run")
  return()
endif()
# Under the sanitizers the display stack (X11, Mesa, D-Bus) keeps allocations the leak checker
# cannot place; our own code's leaks are checked by the headless runs. Everything else stays on.
# (A later option overrides an earlier one; without the sanitizers the variable is unread.)
set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(
  # Display numbers from 170: away from xvfb-run's usual 99 and the test programs' own Xvfb.
  COMMAND ${XVFB_RUN} -a -n 170 -s "-screen 0 ${WIDTH}x${HEIGHT}x24" ${EXE} --window ${WIDTH}x${HEIGHT}
          --dpi ${DPI} --data-dir ${DATA} --script ${SCRIPT}
  RESULT_VARIABLE rc OUTPUT_FILE ${DATA}/output.txt ERROR_VARIABLE err TIMEOUT 400)
file(READ ${DATA}/output.txt out)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script exited with ${rc}")
endif()
execute_process(COMMAND ${CHECKER} ${DATA}/output.txt ${DATA}/screenshots/touch_shown.png
                        ${DATA}/screenshots/touch_hidden.png ${WIDTH} ${HEIGHT} ${DPI}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the touch controls failed their check (${rc})")
endif()
