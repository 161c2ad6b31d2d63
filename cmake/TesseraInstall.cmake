# Installation helpers: RUNPATH of installed programs, libraries and controls,
# and pkg-config files that find their prefix from where they are installed.
#
# RUNPATH of the installed programs, libraries and controls.
#
# Every entry is absolute or $ORIGIN-based: an empty or relative entry makes
# the loader search the current directory, where a planted library would run.
# CMake's own scheme links the build tree with an RUNPATH padded by empty
# entries (room for the install-time edit), so installed targets are instead
# linked with their final build-tree RUNPATH ($ORIGIN to each project library
# they load) and the install rewrites it:
#   - into /usr: no RUNPATH (the libraries sit in the system's directories);
#   - into any other prefix: $ORIGIN/<path to ${CMAKE_INSTALL_LIBDIR}>.
#
#   tessera_runpath(TARGET DESTINATION DIR [COMPONENT NAME])
# is called beside the target's install(TARGETS); DIR is the same relative
# destination. The work is deferred to the end of the configuration so that
# every library the target links is known.

function(tessera_runpath target)
  cmake_parse_arguments(ARG "" "DESTINATION;COMPONENT" "" ${ARGN})
  if(NOT ARG_DESTINATION)
    message(FATAL_ERROR "tessera_runpath(${target}): DESTINATION is required")
  endif()
  if(NOT ARG_COMPONENT)
    set(ARG_COMPONENT Unspecified)
  endif()
  # A deferred call reads its arguments when it runs, so they are spelled out now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
                 CALL _tessera_apply_runpath [[${target}]] [[${ARG_DESTINATION}]] [[${ARG_COMPONENT}]])")
endfunction()

# The project's shared libraries a target loads, directly or through the
# static and object libraries it links.
function(_tessera_project_shared_libraries target out)
  set(seen ${target})
  set(queue ${target})
  set(found "")
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(library IN LISTS direct interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
      if(NOT TARGET "${library}" OR library IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${library})
      get_target_property(imported ${library} IMPORTED)
      if(imported)
        continue()
      endif()
      get_target_property(type ${library} TYPE)
      if(type STREQUAL "SHARED_LIBRARY")
        list(APPEND found ${library})
      endif()
      list(APPEND queue ${library})
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(_tessera_apply_runpath target destination component)
  _tessera_project_shared_libraries(${target} libraries)
  if(NOT libraries)
    return()
  endif()
  set(build_runpath "")
  foreach(library IN LISTS libraries)
    list(APPEND build_runpath
         "$ORIGIN/$<PATH:RELATIVE_PATH,$<TARGET_FILE_DIR:${library}>,$<TARGET_FILE_DIR:${target}>>")
  endforeach()
  file(RELATIVE_PATH to_libdir "/${destination}" "/${CMAKE_INSTALL_LIBDIR}")
  string(REGEX REPLACE "/$" "" to_libdir "${to_libdir}")
  set(suffix "")
  if(NOT to_libdir STREQUAL "")
    set(suffix "/${to_libdir}")
  endif()
  # The install-time entry goes last in the build tree too (a folder of the
  # build tree that does not exist): the install rewrites the RUNPATH in place,
  # which needs it at least as long as the new one.
  list(REMOVE_DUPLICATES build_runpath)
  list(APPEND build_runpath "$ORIGIN${suffix}")
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "${build_runpath}")
  # The prefix is read when installing: CPack installs the same build into /usr.
  install(CODE "
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\")
    if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr/?$\")
      file(RPATH_REMOVE FILE \"\${file}\")
    else()
      file(RPATH_SET FILE \"\${file}\" NEW_RPATH \"\\\$ORIGIN${suffix}\")
    endif()"
    COMPONENT ${component})
endfunction()

#   tessera_pkg_config(INPUT OUTPUT [COMPONENT NAME])
# configures a .pc file whose prefix is found from the file's own place
# (${pcfiledir}), so a prefix install can be moved, and installs it.
function(tessera_pkg_config input output)
  cmake_parse_arguments(ARG "" "COMPONENT" "" ${ARGN})
  file(RELATIVE_PATH TESSERA_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
  string(REGEX REPLACE "/$" "" TESSERA_PC_PREFIX "${TESSERA_PC_PREFIX}")
  configure_file(${input} ${CMAKE_CURRENT_BINARY_DIR}/${output} @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${output} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT ${ARG_COMPONENT})
endfunction()
