# Runs cmake/CheckLayers.cmake on LAYERS and SOURCE_DIR: with EXPECT empty it
# must pass, otherwise it must fail with a message matching EXPECT.
execute_process(COMMAND ${CMAKE_COMMAND} -DLAYERS=${LAYERS} -DSOURCE_DIR=${SOURCE_DIR} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT EXPECT)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the check failed where the layering holds")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "the check passed; expected a fault matching: ${EXPECT}")
elseif(NOT output MATCHES "${EXPECT}")
  message(FATAL_ERROR "the check failed, but not with: ${EXPECT}")
endif()
