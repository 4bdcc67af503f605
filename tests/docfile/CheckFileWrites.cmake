# Every file the program writes goes through the one door (SaveFileAtomically and the
# writers built on it, docfile/SafeSave), which writes a new file beside the target, checks
# every write, the flush and the size, and renames; every print into a file goes through
# the one safe print (app/PrinterSetup), the print previews' own Print included. Every
# other place that opens a file for writing or prints into a file fails the check with the
# file, the line and the text, unless the file is listed below with what it writes.
#
# cmake -DSOURCE_DIR=<checkout> -P CheckFileWrites.cmake

cmake_policy(SET CMP0057 NEW)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(src "${SOURCE_DIR}/src")

# Qt's saving file and open modes for writing, POSIX opens for writing, the C and C++ file
# streams, temporary files, files handed to a child process, and the printers' files.
set(write_open
  "QSaveFile|QTemporaryFile|QLockFile|QSettings[ \t]*[(<*&>]|QTextDocumentWriter|QFile::copy|QFile::link"
  "(QIODevice|QIODeviceBase|QFile|QFileDevice)::(WriteOnly|Append|ReadWrite|Truncate|NewOnly)"
  "O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|[^a-z_]creat[ \t]*\\(|mkstemp|[^a-z_]tmpfile[ \t]*\\("
  "std::o?fstream|[^a-z_]f?d?open[ \t]*\\([^)]*\"[wa]|[^a-z_]fopen[ \t]*\\(|[^a-z_]freopen[ \t]*\\("
  "setStandard(Output|Error)File|QPdfWriter|setOutputFileName|QPrintPreviewDialog|[^a-z_]shm_open")
list(JOIN write_open "|" write_open)

# Files that write through no door of their own making, relative to src, with what they write.
set(allowed
  # the one door for files itself
  docfile/SafeSave.cpp
  # the one safe print, which also runs the print previews
  app/PrinterSetup.cpp
  # the owner file beside a document: a lock that holds the user's name, rewritten in place
  platform/core/COwnerFileLock.cpp
  # the instance table in shared memory
  platform/core/CInstanceTable.cpp
  # the settings store and the lock file of its folder
  platform/core/Registry.cpp
  # the analyser's output, in the program's own work folder, removed before the run and
  # read back whole and checked after it
  nlp/analyser/CMorphologicalAnalyzerRun.cpp
  # the pipes of a child process
  nlp/analysis/CCaboChaProcess.cpp
)

file(GLOB_RECURSE files "${src}/*.cpp" "${src}/*.h" "${src}/*.inc")
set(offending "")
set(count 0)
foreach(file IN LISTS files)
  file(RELATIVE_PATH name "${src}" "${file}")
  if(name IN_LIST allowed)
    continue()
  endif()
  file(STRINGS "${file}" lines REGEX "${write_open}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" text)
    # Comments name what they explain; a child's output thrown away and a stream over
    # bytes in memory write no file.
    if(text MATCHES "^//" OR text MATCHES "QProcess::nullDevice\\(\\)" OR
       text MATCHES "QDataStream[ \t]+[A-Za-z_]+[ \t]*\\(&[A-Za-z_]+,")
      continue()
    endif()
    string(APPEND offending "\n  src/${name}: ${text}")
    math(EXPR count "${count} + 1")
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "${count} write(s) or print(s) into a file bypass the one door:${offending}")
endif()
message(STATUS "every file of src is written through the one door and printed through the one safe print, "
               "but the listed ones")
