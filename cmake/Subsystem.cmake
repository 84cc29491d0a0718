# The subsystems of src/ and their tests. A subsystem is one folder; its DEPS
# are the only folders its files may include (tests/layers checks them).
#
# Code that depends on the build's numbers is compiled once per build, as
# NAME_fpu and NAME_soft; number-neutral code (NEUTRAL: the emulated PC, the
# front ends) is compiled once, as NAME, and may depend only on neutral
# subsystems, so the suffix marks exactly where the two builds can differ.

# veltrix_layer(NAME [NEUTRAL] [FRONT_END] DEPS dep...): declares the folder
# src/NAME as a layer for the layers check, whether or not this build
# compiles it (the page's folder is compiled by emscripten only).
function(veltrix_layer name)
  cmake_parse_arguments(ARG "NEUTRAL;FRONT_END" "" "DEPS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VELTRIX_LAYERS ${name})
  set_property(GLOBAL PROPERTY VELTRIX_LAYER_DEPS_${name} ${ARG_DEPS})
  if(ARG_NEUTRAL)
    foreach(dep IN LISTS ARG_DEPS)
      get_property(neutral GLOBAL PROPERTY VELTRIX_NEUTRAL_LAYERS)
      if(NOT dep IN_LIST neutral)
        message(FATAL_ERROR "${name} is number-neutral but depends on ${dep}, which is not (or is not declared yet)")
      endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY VELTRIX_NEUTRAL_LAYERS ${name})
  endif()
  if(ARG_FRONT_END)
    set_property(GLOBAL APPEND PROPERTY VELTRIX_FRONT_END_LAYERS ${name})
  endif()
endfunction()

# veltrix_link_subsystems(TARGET SCOPE BUILD dep...): TARGET links each
# subsystem as BUILD has it: a neutral one as NAME, the others as NAME_BUILD.
function(veltrix_link_subsystems target scope build)
  get_property(neutral GLOBAL PROPERTY VELTRIX_NEUTRAL_LAYERS)
  foreach(dep IN LISTS ARGN)
    if(dep IN_LIST neutral)
      target_link_libraries(${target} ${scope} ${dep})
    elseif(build)
      target_link_libraries(${target} ${scope} ${dep}_${build})
    else()
      message(FATAL_ERROR "${target} is number-neutral but links ${dep}, which is built per build")
    endif()
  endforeach()
endfunction()

# veltrix_library(TARGET BUILD SOURCES DEPS LIBS): one library of a subsystem
# for BUILD ("" for a neutral one).
function(veltrix_library target build sources deps libs)
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A subsystem of headers only still carries its include path and build.
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  if(build)
    target_compile_definitions(${target} ${scope} ${VELTRIX_BUILD_DEFINES_${build}})
  endif()
  veltrix_link_subsystems(${target} ${scope} "${build}" ${deps})
  if(libs)
    target_link_libraries(${target} ${scope} ${libs})
  endif()
endfunction()

# veltrix_subsystem(NAME [NEUTRAL] [FRONT_END] [BUILDS build...] DEPS dep... LIBS lib...
#                   SOURCES extra...):
# the library of the current folder, from every .cpp in it but main.cpp (the
# entry of the folder's programs, if it has one), and SOURCES; BUILDS names
# the builds of a subsystem that only some programs have (default: all).
function(veltrix_subsystem name)
  cmake_parse_arguments(ARG "NEUTRAL;FRONT_END" "" "BUILDS;DEPS;LIBS;SOURCES" ${ARGN})
  set(kinds)
  foreach(kind NEUTRAL FRONT_END)
    if(ARG_${kind})
      list(APPEND kinds ${kind})
    endif()
  endforeach()
  veltrix_layer(${name} ${kinds} DEPS ${ARG_DEPS})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  list(APPEND sources ${ARG_SOURCES})
  if(ARG_NEUTRAL)
    veltrix_library(${name} "" "${sources}" "${ARG_DEPS}" "${ARG_LIBS}")
    return()
  endif()
  if(NOT ARG_BUILDS)
    set(ARG_BUILDS ${VELTRIX_BUILDS})
  endif()
  foreach(build IN LISTS ARG_BUILDS)
    veltrix_library(${name}_${build} ${build} "${sources}" "${ARG_DEPS}" "${ARG_LIBS}")
  endforeach()
endfunction()

# veltrix_tests(NAME [NEUTRAL] DEPS dep... LIBS lib...): a GoogleTest program
# from every .cpp in the current folder, registered with CTest: per build as
# tests_NAME_fpu and tests_NAME_soft, their cases named fpu.* and soft.*; with
# NEUTRAL once, as tests_NAME, its cases named NAME.*.
function(veltrix_tests name)
  cmake_parse_arguments(ARG "NEUTRAL" "" "DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_NEUTRAL)
    veltrix_test_program(tests_${name} "" ${name} "${sources}" "${ARG_DEPS}" "${ARG_LIBS}")
    return()
  endif()
  foreach(build IN LISTS VELTRIX_BUILDS)
    veltrix_test_program(tests_${name}_${build} ${build} ${build} "${sources}" "${ARG_DEPS}" "${ARG_LIBS}")
  endforeach()
endfunction()

function(veltrix_test_program target build prefix sources deps libs)
  add_executable(${target} ${sources})
  veltrix_link_subsystems(${target} PRIVATE "${build}" ${deps})
  target_link_libraries(${target} PRIVATE ${libs} test_support GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE VELTRIX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${target} TEST_PREFIX "${prefix}." DISCOVERY_TIMEOUT 60)
endfunction()

# veltrix_write_layers(FILE): the layers as the subsystems declared them, for
# cmake/CheckLayers.cmake.
function(veltrix_write_layers file)
  get_property(layers GLOBAL PROPERTY VELTRIX_LAYERS)
  get_property(neutral GLOBAL PROPERTY VELTRIX_NEUTRAL_LAYERS)
  get_property(front_ends GLOBAL PROPERTY VELTRIX_FRONT_END_LAYERS)
  set(text "set(VELTRIX_LAYERS ${layers})\nset(VELTRIX_NEUTRAL_LAYERS ${neutral})\n")
  string(APPEND text "set(VELTRIX_FRONT_END_LAYERS ${front_ends})\n")
  foreach(layer IN LISTS layers)
    get_property(deps GLOBAL PROPERTY VELTRIX_LAYER_DEPS_${layer})
    string(APPEND text "set(VELTRIX_LAYER_DEPS_${layer} ${deps})\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# veltrix_program_command(VAR TARGET): how a test script runs the program
# TARGET. Natively its file; in a cross build a small script beside the build
# that runs it under the emulator (CMAKE_CROSSCOMPILING_EMULATOR), under the
# program's own name, since the scripts call a program by its path.
function(veltrix_program_command var target)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${var} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  set(emulator)
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    string(APPEND emulator "'${word}' ")
  endforeach()
  set(wrapper ${PROJECT_BINARY_DIR}/emulated/${target})
  set(${var} ${wrapper} PARENT_SCOPE)
  get_property(written GLOBAL PROPERTY VELTRIX_EMULATED_PROGRAMS)
  if(target IN_LIST written)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY VELTRIX_EMULATED_PROGRAMS ${target})
  file(GENERATE OUTPUT ${wrapper}
       CONTENT "#!/bin/sh\nexec ${emulator}'$<TARGET_FILE:${target}>' \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()
