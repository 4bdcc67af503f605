# Files are read on a user's or a document's word only through the guarded read
# (ReadRegularFile in platform/core), which refuses pipes, devices and files past
# a cap: a plain open for reading of a chosen FIFO waits for ever. Every open for
# reading outside the files listed below, each with what it opens, fails the
# check with the file, the line and the text.
#
# cmake -DSOURCE_DIR=<checkout> -P CheckGuardedReads.cmake

cmake_policy(SET CMP0057 NEW)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(src "${SOURCE_DIR}/src")

# Qt open modes for reading, POSIX opens for reading, and the C and C++ file streams.
set(read_open "(QIODevice|QIODeviceBase|QFile)::Read(Only|Write)|O_RDONLY|O_RDWR|[io]?fstream|[^a-z_]f?reopen[ \t]*\\(|[^a-z_]fopen[ \t]*\\(")

# Files that open what no user names, relative to src.
set(allowed
  # the guarded read itself
  platform/core/RegularFile.cpp
  # the owner file beside a document, opened without waiting, and the document for its lock only
  platform/core/COwnerFileLock.cpp
  # /proc of a process in the instance table
  platform/core/CInstanceTable.cpp
  # the kernel's huge-page setting under /sys
  platform/core/LargeMemoryPages.cpp
  # the program's own pictures in its resources
  platform/ui/ResourcePicture.cpp
  # the pages the state-table view wrote into its own temporary folder
  panes/CSttView.cpp
  # the pipes of a child process
  nlp/analysis/CCaboChaProcess.cpp
  # the folder of a saved file, opened to flush it, and a file it made itself, checked and flushed before its rename
  docfile/SafeSave.cpp
)

file(GLOB_RECURSE files "${src}/*.cpp" "${src}/*.h" "${src}/*.inc")
set(offending "")
set(count 0)
foreach(file IN LISTS files)
  file(RELATIVE_PATH name "${src}" "${file}")
  if(name IN_LIST allowed)
    continue()
  endif()
  file(STRINGS "${file}" lines REGEX "${read_open}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" text)
    string(APPEND offending "\n  src/${name}: ${text}")
    math(EXPR count "${count} + 1")
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "${count} open(s) for reading bypass ReadRegularFile:${offending}")
endif()
message(STATUS "every file of src reads through ReadRegularFile, but the listed ones that open no user's file")
