# Puts a default file in place once; later builds keep what the users changed.
if(NOT EXISTS "${DEST}")
  get_filename_component(dossier "${DEST}" DIRECTORY)
  file(MAKE_DIRECTORY "${dossier}")
  file(COPY_FILE "${SOURCE}" "${DEST}")
endif()
