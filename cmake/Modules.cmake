# Each engine module and game folder is a static library built from every source file in its
# folder, so adding a file needs no edit here. EXCLUDE: a regular expression of source paths to
# leave out (such as the file holding main()).
function(vornet_module name dir)
  cmake_parse_arguments(M "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(M_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${M_EXCLUDE}")
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  endif()
  if(M_DEPS)
    if(srcs)
      target_link_libraries(${name} PUBLIC ${M_DEPS})
    else()
      target_link_libraries(${name} INTERFACE ${M_DEPS})
    endif()
  endif()
endfunction()

# One GoogleTest executable per test folder: tests/<folder>/*.cpp -> test_<folder>.
function(vornet_test_folder folder)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  # Every test starts with the game's assets as its asset roots (tests/support/GameAssets.cpp).
  add_executable(test_${folder} ${srcs} ${CMAKE_CURRENT_SOURCE_DIR}/support/GameAssets.cpp)
  target_link_libraries(test_${folder} PRIVATE ${T_DEPS} engine_platform GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${folder} PRIVATE VORNET_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}"
                                                   VORNET_TEST_GENERATED="${VORNET_GENERATED_ASSET_DIR}")
  gtest_discover_tests(test_${folder} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
