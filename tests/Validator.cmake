# The Khronos glTF validator over every model the build generates and every fixture meant to
# be valid (the fixture tool's output but Damaged.glb, and the files Blender exported): prints its counts, fails on any error.
# Skipped, with the reason, when node or the validator (installed by scripts/setup) is missing.
set(module ${ROOT}/.cache/gltf-validator/node_modules/gltf-validator)
find_program(node NAMES node nodejs)
if(NOT node)
  message("skipped: node is not installed (scripts/setup installs it)")
  return()
endif()
if(NOT EXISTS ${module}/package.json)
  message("skipped: gltf-validator is not installed; scripts/setup installs it with npm, which "
          "could not reach its registry or was not run")
  return()
endif()
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${FIXTURES} ${DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fixture tool failed: ${rc}")
endif()
file(REMOVE ${DIR}/Damaged.glb)
execute_process(COMMAND ${node} ${ROOT}/tools/validate/validate.js ${module} ${DIR} ${GENERATED}
                        ${ROOT}/tests/fixtures/blender
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the validator found errors (exit ${rc})")
endif()
