# Installs the build into a scratch prefix and checks what the desktop sees:
# the program, a valid desktop entry, and *.zup known as application/x-zup.
# Arguments: BUILD_DIR, WORK_DIR, SAMPLE.
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
if(NOT EXISTS "${prefix}/bin/zup")
  message(FATAL_ERROR "the program was not installed")
endif()
if(NOT EXISTS "${prefix}/bin/zup-depparser")
  message(FATAL_ERROR "the dependency parser was not installed beside the program")
endif()

execute_process(COMMAND desktop-file-validate "${prefix}/share/applications/zup.desktop"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${output}")
endif()
file(READ "${prefix}/share/applications/zup.desktop" entry)
if(NOT entry MATCHES "\nExec=zup %f\n" OR NOT entry MATCHES "\nMimeType=application/x-zup;\n")
  message(FATAL_ERROR "the desktop entry lacks its Exec or MimeType line")
endif()

file(COPY_FILE "${SAMPLE}" "${WORK_DIR}/x.zup")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "XDG_DATA_HOME=${prefix}/share" "XDG_DATA_DIRS=${prefix}/share:/usr/share"
          XDG_CURRENT_DESKTOP=X-Generic xdg-mime query filetype "${WORK_DIR}/x.zup"
  RESULT_VARIABLE result OUTPUT_VARIABLE type OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT type STREQUAL "application/x-zup")
  message(FATAL_ERROR "xdg-mime query filetype gave '${type}' (${result})")
endif()
