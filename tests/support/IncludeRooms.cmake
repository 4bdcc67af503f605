# Shared by the include checks: the header an include line names, relative to
# src, when it lies inside src (written as "room/file.h" with quotes or angle
# brackets, or reached by a path relative to the including file); else empty.
function(header_inside_src src line folder out)
  string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" header "${line}")
  string(REGEX MATCH "^[^/]+" room "${header}")
  set(inside "")
  if(header MATCHES "/" AND IS_DIRECTORY "${src}/${room}")
    set(inside "${header}")
  elseif(line MATCHES "\"" AND EXISTS "${folder}/${header}")
    get_filename_component(resolved "${folder}/${header}" REALPATH)
    file(RELATIVE_PATH inside "${src}" "${resolved}")
  endif()
  set(${out} "${inside}" PARENT_SCOPE)
endfunction()
