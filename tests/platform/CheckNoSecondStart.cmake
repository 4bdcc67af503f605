# The program is one process from start to end: nothing in it replaces its own
# image (a start through the dynamic loader would hand the document to the
# loader instead) or starts another copy of itself. Child processes are other
# programs, and further documents open in further instances started as any
# program is, through QProcess. Any exec call or reference to the
# process's own image fails the check with the file and the text.
#
# cmake -DSOURCE_DIR=<checkout> -P CheckNoSecondStart.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(src "${SOURCE_DIR}/src")
set(second_start "[^a-zA-Z_]exec(l|lp|le|v|vp|vpe|ve)[ \t]*\\(|fexecve|/proc/self/exe")

file(GLOB_RECURSE files "${src}/*.cpp" "${src}/*.h")
set(offending "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "${second_start}")
  file(RELATIVE_PATH name "${src}" "${file}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" text)
    string(APPEND offending "\n  src/${name}: ${text}")
  endforeach()
endforeach()

if(offending)
  message(FATAL_ERROR "the program would start itself again:${offending}")
endif()
message(STATUS "nothing in src starts the program again")
