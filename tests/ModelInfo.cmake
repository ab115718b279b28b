# The model report from the command line and from the console: the fixture tool writes a good
# and a damaged model, `vornet --model-info` must report the one (exit 0) and refuse the other
# with one line (exit 2), and the REPL's `model info` must answer the same object.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${FIXTURES} ${DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fixture tool failed: ${rc}")
endif()

function(expect_report json where)
  foreach(check "triangles;24" "vertices;48" "nodes;3" "skins;0;joints;2" "clips;0;name;Bend"
                "clips;0;duration;1" "clips;0;channels;1" "materials;0;Paint"
                "bounds;max;1;2")
    list(POP_BACK check want)
    string(JSON got ERROR_VARIABLE bad GET "${json}" ${check})
    if(bad OR NOT got EQUAL want AND NOT got STREQUAL want)
      message(FATAL_ERROR "${where}: ${check} is '${got}', expected '${want}' in ${json}")
    endif()
  endforeach()
endfunction()

foreach(file Bar.glb Bar.gltf)
  execute_process(COMMAND ${EXE} --model-info ${DIR}/${file}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--model-info ${file} exited ${rc}: ${err}")
  endif()
  expect_report("${out}" "--model-info ${file}")
endforeach()

execute_process(COMMAND ${EXE} --model-info ${DIR}/Damaged.glb
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^model '[^\n]*Damaged.glb': [^\n]*truncated[^\n]*\n$")
  message(FATAL_ERROR "--model-info Damaged.glb: exit ${rc}, out '${out}', err '${err}'")
endif()

file(WRITE ${DIR}/info.txt "model info ${DIR}/Bar.glb\nmodel info ${DIR}/Damaged.glb\n")
execute_process(COMMAND ${EXE} --headless --data-dir ${DIR}/data --repl INPUT_FILE ${DIR}/info.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "[^\n]+" answers "${out}")
list(FILTER answers INCLUDE REGEX "^{")
list(LENGTH answers n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "the REPL gave ${n} answers: ${out}${err}")
endif()
list(GET answers 0 good)
list(GET answers 1 damaged)
string(JSON value GET "${good}" value)
expect_report("${value}" "model info")
string(JSON fail ERROR_VARIABLE bad GET "${damaged}" fail)
if(bad OR NOT fail MATCHES "truncated")
  message(FATAL_ERROR "model info Damaged.glb answered ${damaged}")
endif()
