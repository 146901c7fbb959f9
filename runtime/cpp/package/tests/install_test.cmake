# Installs the runtime of a build tree into a scratch prefix, then builds and runs a small
# consumer twice: with find_package(BvXmlLib5) and with pkg-config alone. Also checks that a
# program compiled for the other debug setting does not link.
#   cmake -DBUILD_DIR=... -DSCRATCH=... -DCONSUMER_SOURCE=... -DBUILD_TYPE=... -DLIBDIR=...
#         -DINCLUDEDIR=... -DCXX=... -DCONSUMER_FLAGS=... -DGENERATOR=... -P install_test.cmake
cmake_minimum_required(VERSION 3.20)

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${SCRATCH}/prefix)
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR}/runtime/cpp --prefix ${prefix})

# Every public header of the source tree is installed.
get_filename_component(source_include ${CONSUMER_SOURCE}/../../../include/bvxmllib5 ABSOLUTE)
file(GLOB_RECURSE headers RELATIVE ${source_include} ${source_include}/*.h)
foreach(header IN LISTS headers)
  if(NOT EXISTS ${prefix}/${INCLUDEDIR}/bvxmllib5/${header})
    message(FATAL_ERROR "header not installed: ${header}")
  endif()
endforeach()

if(BUILD_TYPE STREQUAL "Debug")
  set(lib_suffix D)
  set(pc_suffix d)
else()
  set(lib_suffix "")
  set(pc_suffix "")
endif()
foreach(file ${LIBDIR}/libBvXmlLib5${lib_suffix}.so ${LIBDIR}/libBvXmlLib5U${lib_suffix}.so
    ${LIBDIR}/cmake/BvXmlLib5/BvXmlLib5Config.cmake
    ${LIBDIR}/pkgconfig/bvxmllib5${pc_suffix}.pc ${LIBDIR}/pkgconfig/bvxmllib5u${pc_suffix}.pc)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# find_package.
set(consumer_build ${SCRATCH}/consumer)
run_step("consumer configure" ${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${consumer_build}
  -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CONSUMER_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${CONSUMER_FLAGS}")
run_step("consumer build" ${CMAKE_COMMAND} --build ${consumer_build})
foreach(program consumer consumer_u)
  run_step("${program} (find_package)" ${consumer_build}/${program})
endforeach()

# A consumer of the other build type finds no variant for it: the package says which.
if(BUILD_TYPE STREQUAL "Debug")
  set(other_type Release)
  set(other_variant "release variant")
else()
  set(other_type Debug)
  set(other_variant "debug variant")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${SCRATCH}/consumer_other
    -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=${other_type}
    -DCMAKE_CXX_COMPILER=${CXX}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "[ \n]+" " " said "${out}${err}")  # CMake wraps the message
if(rc EQUAL 0 OR NOT said MATCHES "has no ${other_variant} \\(libBvXmlLib5")
  message(FATAL_ERROR "a ${other_type} consumer of a ${BUILD_TYPE}-only installation was not told the ${other_variant} is missing (${rc}):\n${out}\n${err}")
endif()

# pkg-config alone.
find_program(PKG_CONFIG_EXECUTABLE pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
set(ENV{LD_LIBRARY_PATH} ${prefix}/${LIBDIR})
separate_arguments(extra_flags UNIX_COMMAND "${CONSUMER_FLAGS}")
foreach(package bvxmllib5${pc_suffix} bvxmllib5u${pc_suffix})
  run_step("pkg-config ${package}" ${PKG_CONFIG_EXECUTABLE} --cflags --libs ${package})
  separate_arguments(pc_flags UNIX_COMMAND "${step_output}")
  set(program ${SCRATCH}/pc_${package})
  run_step("build with ${package}" ${CXX} -std=c++20 ${extra_flags}
    ${CONSUMER_SOURCE}/main.cpp -o ${program} ${pc_flags})
  run_step("${package} program" ${program})

  # The other debug setting must not link against this library.
  if(BUILD_TYPE STREQUAL "Debug")
    list(REMOVE_ITEM pc_flags -DBVXML_DEBUG)
  else()
    list(APPEND pc_flags -DBVXML_DEBUG)
  endif()
  execute_process(COMMAND ${CXX} -std=c++20 ${extra_flags} ${CONSUMER_SOURCE}/main.cpp
      -o ${SCRATCH}/mixed_${package} ${pc_flags}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "BvXmlLib5_build_tag_")
    message(FATAL_ERROR "a program built for the other debug setting linked with ${package}:\n${err}")
  endif()
endforeach()
message(STATUS "install test passed")
