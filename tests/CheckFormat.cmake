# Fails when a tracked C++ file differs from what clang-format makes of it with the repository's
# .clang-format. Run by ctest: cmake -DROOT=<source dir> -DCLANG_FORMAT=<program> -P ...
file(GLOB_RECURSE files "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp" "${ROOT}/src/*.h"
     "${ROOT}/src/*.cpp" "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp" "${ROOT}/bench/*.h"
     "${ROOT}/bench/*.cpp" "${ROOT}/tools/*.h" "${ROOT}/tools/*.cpp")
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run -Werror ${files}
                WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Not clang-format clean (run clang-format -i on these files):\n${err}")
endif()
