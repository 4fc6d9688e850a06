# Run by CTest (examples/InstalledPackage.HostBuildsAndRuns): installs the build into a fresh
# prefix, builds the demo host on its own against it with find_package(Vantelo), as a host
# outside the tree would, and runs it into an output folder that does not exist yet.
#   BUILD_DIR, SOURCE_DIR, WORK_DIR, GENERATOR, CXX, CXX_FLAGS: set by the test.

file(REMOVE_RECURSE "${WORK_DIR}")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

run("cmake --install" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix")
run("configuring the host" ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}/host"
    -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix")
run("building the host" ${CMAKE_COMMAND} --build "${WORK_DIR}/host")
set(ENV{VL_WINDIR} "${WORK_DIR}/windows")
run("the host" "${WORK_DIR}/host/vldemo" "${WORK_DIR}/out/new")
message("${output}")
foreach(file sample-window.png sample-page.pdf sample-control.png sample-note.txt daily-page.pdf)
  if(NOT EXISTS "${WORK_DIR}/out/new/${file}")
    message(FATAL_ERROR "the host wrote no ${file}")
  endif()
endforeach()
