# The document model sits at the bottom of the program: its files include only the
# model itself, the message catalogue (not its widgets) and the core platform helpers.
# Every include of another room of src, written with quotes or angle brackets, or
# reached by a relative path, fails the check with the file and the header it names.
#
# cmake -DSOURCE_DIR=<checkout> -P CheckModelIncludes.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(src "${SOURCE_DIR}/src")
set(allowed "^(model|catalogue|platform/core)/")
set(forbidden "^catalogue/widgets/")
include("${CMAKE_CURRENT_LIST_DIR}/../support/IncludeRooms.cmake")

# True when the header, named relative to src, lies in a room the model may use.
function(is_allowed header out)
  if(header MATCHES "${allowed}" AND NOT header MATCHES "${forbidden}")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files "${src}/model/*.h" "${src}/model/*.cpp" "${src}/model/*.inc")
set(offending "")
set(count 0)
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  get_filename_component(folder "${file}" DIRECTORY)
  foreach(line IN LISTS lines)
    header_inside_src("${src}" "${line}" "${folder}" inside)
    if(inside STREQUAL "")
      continue()
    endif()
    is_allowed("${inside}" ok)
    if(NOT ok)
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
      string(APPEND offending "\n  ${name}: ${inside}")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "src/model includes ${count} header(s) from rooms above it:${offending}")
endif()
message(STATUS "src/model includes only src/model, src/catalogue and src/platform/core")
