# Checks that the layering declared in CMake holds in the sources:
#   cmake -DLAYERS=FILE -DSOURCE_DIR=DIR -P CheckLayers.cmake
# LAYERS sets VELTRIX_LAYERS (the folders of DIR), VELTRIX_LAYER_DEPS_<layer>
# (the layers it links directly), VELTRIX_FRONT_END_LAYERS and
# VELTRIX_NEUTRAL_LAYERS. A file belongs to the layer of its first folder;
# a main.cpp, and a file directly in DIR, is a program's entry, which may
# include every layer. Every '#include "folder/..."' must name the file's own
# folder or one its layer reaches through its dependencies; only front ends
# and entries may reach a front end; a number-neutral layer may reach only
# neutral ones, and its files may not test the build's number macros; the
# dependencies must have no circle. Each fault is printed; the script fails
# when there is any.
cmake_minimum_required(VERSION 3.20)

if(NOT LAYERS OR NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DLAYERS=FILE -DSOURCE_DIR=DIR -P CheckLayers.cmake")
endif()
get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)
include(${LAYERS})
set(faults 0)

# Transitive dependencies of every layer, walked breadth first; a layer met
# again on its own walk closes a circle.
foreach(layer IN LISTS VELTRIX_LAYERS)
  set(reached "")
  set(pending ${VELTRIX_LAYER_DEPS_${layer}})
  while(pending)
    list(POP_FRONT pending next)
    if(next IN_LIST reached)
      continue()
    endif()
    if(NOT next IN_LIST VELTRIX_LAYERS)
      message("${layer}: depends on ${next}, which is not a layer")
      math(EXPR faults "${faults} + 1")
      continue()
    endif()
    list(APPEND reached ${next})
    list(APPEND pending ${VELTRIX_LAYER_DEPS_${next}})
  endwhile()
  if(layer IN_LIST reached)
    message("${layer}: its dependencies lead back to it (a circle)")
    math(EXPR faults "${faults} + 1")
  endif()
  foreach(next IN LISTS reached)
    if(next IN_LIST VELTRIX_FRONT_END_LAYERS AND NOT layer IN_LIST VELTRIX_FRONT_END_LAYERS)
      message("${layer}: depends on ${next}, a front end, which only front ends and the programs' entries may")
      math(EXPR faults "${faults} + 1")
    endif()
    if(layer IN_LIST VELTRIX_NEUTRAL_LAYERS AND NOT next IN_LIST VELTRIX_NEUTRAL_LAYERS)
      message("${layer}: is number-neutral but depends on ${next}, which is built per number format")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
  set(allowed_${layer} ${layer} ${reached})
endforeach()
set(allowed_entry ${VELTRIX_LAYERS})

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT sources)
if(NOT sources)
  message(FATAL_ERROR "no sources in ${SOURCE_DIR}")
endif()
foreach(source IN LISTS sources)
  set(layer entry)
  if(NOT source MATCHES "(^|/)main[.]cpp$" AND source MATCHES "^([^/]+)/")
    set(layer ${CMAKE_MATCH_1})
  endif()
  if(NOT layer STREQUAL "entry" AND NOT layer IN_LIST VELTRIX_LAYERS)
    message("${source}: ${layer} is not a layer of the build")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" folder "${line}")
    if(NOT folder IN_LIST allowed_${layer})
      message("${source}: includes ${folder}/, which ${layer} does not depend on")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
  if(layer IN_LIST VELTRIX_NEUTRAL_LAYERS)
    # Neutral code is compiled without the build's definitions, so a test of them would silently read 0.
    file(STRINGS ${SOURCE_DIR}/${source} build_tests REGEX "VELTRIX_(SOFTWARE_REAL|SOFT_EXTENDED)")
    if(build_tests)
      message("${source}: tests the build's numbers, but ${layer} is number-neutral")
      math(EXPR faults "${faults} + 1")
    endif()
  endif()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} layering faults")
endif()
list(LENGTH sources count)
message("layering holds in ${count} files")
