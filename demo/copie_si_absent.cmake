# Puts the default shared settings in place once; later builds keep what the users changed.
if(NOT EXISTS "${DEST}")
  execute_process(COMMAND "${CONVERTIT}" "${SOURCE}" "${DEST}" RESULT_VARIABLE r)
  if(r)
    message(FATAL_ERROR "${SOURCE}: conversion impossible")
  endif()
endif()
