# Data files are kept in the repository as UTF-8 with LF line ends, for people to read and edit;
# the program wants Windows-1252 with CR LF. orvalis_convertit turns one into the other at build time.
function(orvalis_installe_textes cible source_dir dest_dir)
  file(GLOB_RECURSE fichiers RELATIVE ${source_dir} CONFIGURE_DEPENDS ${source_dir}/*)
  set(sorties)
  foreach(rel IN LISTS fichiers)
    if(rel MATCHES "(^|/)CMakeLists\\.txt$" OR rel MATCHES "(^|/)README")
      continue()
    endif()
    set(src ${source_dir}/${rel})
    set(dst ${dest_dir}/${rel})
    get_filename_component(dst_dir ${dst} DIRECTORY)
    if(rel MATCHES "\\.(txt|dat)$")
      add_custom_command(OUTPUT ${dst}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dst_dir}
        COMMAND orvalis_convertit ${src} ${dst}
        DEPENDS ${src} orvalis_convertit
        COMMENT "Windows-1252 ${rel}" VERBATIM)
    else()
      add_custom_command(OUTPUT ${dst}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dst_dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
        DEPENDS ${src} VERBATIM)
    endif()
    list(APPEND sorties ${dst})
  endforeach()
  add_custom_target(${cible} ALL DEPENDS ${sorties})
endfunction()
