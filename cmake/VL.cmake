# How the project's libraries and test programs are built.
#
# Every library's code is compiled once, into an object library <target>_objects. The shared
# library <target> is linked from those objects; with hidden visibility it exports only what
# the library's public headers mark with its export macro. A library's own test program links
# the same objects directly, so the tests reach internal routines and run the very code the
# shared library holds, while the libraries below it come in as shared libraries: a test
# process holds one copy of each library's state.

set(VL_EXPORT_SET VanteloTargets)
set(VL_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# vl_library(<target> <output name> DIRS <source folders...> [LINKS <targets...>]
#            [INCLUDES <public include folders...>])
# A shared library built from every .cpp under the given folders, leaving out their tests/
# folders. LINKS are libraries its public headers need (hosts link them too); INCLUDES are
# its public include folders, installed for hosts. Compile settings that only the library's
# own code needs (private include folders, outside libraries) go on <target>_objects, PUBLIC
# where its test program needs them as well.
function(vl_library target output)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS;INCLUDES" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/tests/")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A library with no code yet still builds, so later work only adds files.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${stub} "// ${target}: no code yet.\n")
    set(sources ${stub})
  endif()

  add_library(${target}_objects OBJECT ${sources})
  add_library(${target} SHARED)
  target_link_libraries(${target} PRIVATE ${target}_objects)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output}
    # Installed libraries find each other, and LoadLibrary finds them, in one folder.
    INSTALL_RPATH "$ORIGIN" LINK_DEPENDS ${VL_CMAKE_DIR}/vl_exports.map)
  target_link_options(${target} PRIVATE -Wl,--version-script=${VL_CMAKE_DIR}/vl_exports.map)
  target_compile_features(${target}_objects PUBLIC cxx_std_20)
  target_compile_features(${target} PUBLIC cxx_std_20)
  foreach(dir ${ARG_INCLUDES})
    target_include_directories(${target}_objects PUBLIC ${dir})
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${dir}>)
    install(DIRECTORY ${dir}/ DESTINATION include/vantelo)
  endforeach()
  target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:include/vantelo>)
  if(ARG_LINKS)
    target_link_libraries(${target}_objects PUBLIC ${ARG_LINKS})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  endif()

  add_library(Vantelo::${target} ALIAS ${target})
  install(TARGETS ${target} EXPORT ${VL_EXPORT_SET} LIBRARY DESTINATION lib)
endfunction()

# vl_tests(<folder> LINKS <targets...> [EXPORTS])
# One test program for the folder, <folder path>_tests (kal_core_tests, platform_tests ...),
# built from every <folder>/*_test.cpp, with VL_TEST_DATA naming the folder's data/ folder.
# LINKS names the objects of the library under test (<library>_objects) and anything else
# the tests need. With EXPORTS the program exports the marked calls of the code linked into
# it, for test libraries it loads that call back into it.
#
# Each test is registered with CTest as "<file>/<suite>.<test>" (the test file's name without
# its extension, then the test's own name) and runs in a process of its own, which makes its
# own Windows directory (testing/vltest_main.cpp); the label is the program's name.
function(vl_tests dir)
  if(NOT VL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "EXPORTS" "" "LINKS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  string(REPLACE "/" "_" exe ${rel})
  add_executable(${exe} ${tests})
  target_link_libraries(${exe} PRIVATE ${ARG_LINKS} vltest_main)
  target_compile_definitions(${exe} PRIVATE VL_TEST_DATA="${dir}/data")
  # What nearly every test file includes, compiled once for the program.
  target_precompile_headers(${exe} PRIVATE <gtest/gtest.h> <algorithm> <cstring> <string>
    <vector> [["windows.h"]])
  if(ARG_EXPORTS)
    set_target_properties(${exe} PROPERTIES ENABLE_EXPORTS ON)
  endif()
  vl_discover_tests(${exe} LABEL ${exe} TIMEOUT 120)
endfunction()

# vl_discover_tests(<program> LABEL <label> TIMEOUT <seconds>)
# Registers the program's tests with CTest when ctest starts (and again whenever the program
# is newer than its list): the program lists its tests with --vl_list_tests, each with the
# name of the file it is written in.
function(vl_discover_tests exe)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "" ${ARGN})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${exe}_tests.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${exe}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(VL_TEST_PROGRAM [==[$<TARGET_FILE:${exe}>]==])
set(VL_TEST_NAME [==[${exe}]==])
set(VL_TEST_LIST [==[${list_file}]==])
set(VL_TEST_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(VL_TEST_LABEL [==[${ARG_LABEL}]==])
set(VL_TEST_TIMEOUT ${ARG_TIMEOUT})
include([==[${VL_CMAKE_DIR}/VLAddTests.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# vl_fuzzer(<name> <source> LINKS <targets...>)
# A libFuzzer program, built by the fuzz preset only (clang). Its source defines
# LLVMFuzzerTestOneInput and vlfuzz::Seeds(), the inputs it starts from; run with
# VL_FUZZ_SEEDS=<folder> it writes them there. scripts/run-fuzzers runs every one briefly.
function(vl_fuzzer name source)
  if(NOT VL_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} vlfuzz_main)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
  set_property(GLOBAL APPEND PROPERTY VL_FUZZERS ${name})
endfunction()
