# The shell sits at the top of the program: no file outside src/app includes a
# header of src/app, and the user-interface support room (src/ui) includes only
# itself, the platform layer, the message catalogue (not its widgets) and the
# core rooms. Every offending include, written with quotes or angle brackets,
# or reached by a relative path, fails the check with the file and the header.
#
# cmake -DSOURCE_DIR=<checkout> -P CheckShellIncludes.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(src "${SOURCE_DIR}/src")
set(core_rooms "model|catalogue|docfile|analysis|importers|reqlink|statetable|nlp|platform")
set(widget_parts "^(catalogue|importers|reqlink|nlp)/widgets/")

include("${CMAKE_CURRENT_LIST_DIR}/../support/IncludeRooms.cmake")

# True when a file of the room (its path relative to src) may include the header.
function(may_include file header out)
  set(ok TRUE)
  if(header MATCHES "^app/" AND NOT file MATCHES "^app/")
    set(ok FALSE)
  elseif(file MATCHES "^ui/" AND NOT header MATCHES "^ui/")
    if(NOT header MATCHES "^(${core_rooms})/" OR header MATCHES "${widget_parts}")
      set(ok FALSE)
    endif()
  endif()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files "${src}/*.h" "${src}/*.cpp" "${src}/*.inc")
set(offending "")
set(count 0)
foreach(file IN LISTS files)
  file(RELATIVE_PATH relative "${src}" "${file}")
  if(relative MATCHES "^app/")
    continue()
  endif()
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  get_filename_component(folder "${file}" DIRECTORY)
  foreach(line IN LISTS lines)
    header_inside_src("${src}" "${line}" "${folder}" inside)
    if(inside STREQUAL "")
      continue()
    endif()
    may_include("${relative}" "${inside}" ok)
    if(NOT ok)
      string(APPEND offending "\n  src/${relative}: ${inside}")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "${count} include(s) reach above their room:${offending}")
endif()
message(STATUS "Only src/app includes the shell; src/ui includes only the rooms below it")
