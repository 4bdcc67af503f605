# Numbers read from a document or from the settings are taken only through the table
# of ranges (docfile/settings/ValueRanges), so that no reader takes a number a timer, a
# font, a mask or a page cannot hold. This check lists every numeric read of an
# attribute or element text in src/docfile and every numeric read of the settings
# store in src, and fails on any outside the table but for the files listed below:
# - the number primitives themselves and the table;
# - readers whose numbers are no user value (ids, versions, counts bounded where they
#   are used), each with why.
#
# cmake -DSOURCE_DIR=<checkout> -P CheckRangedReads.cmake

cmake_policy(SET CMP0057 NEW)
cmake_policy(SET CMP0007 NEW)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(src "${SOURCE_DIR}/src")

# The document's number readers, pugixml's and Qt's conversions, the C library's, and
# the settings store's number read.
set(document_read "GetXml(U?Int(64)?|Double)Attribute|Xml(Int|Double)Or[ \t]*\\(|ParseXml(U?Int(64)?|Double)[ \t]*\\(|\\.as_(int|uint|double|float|llong|ullong)[ \t]*\\(|\\.to(U?Int|U?Long|U?LongLong|Double|Float|U?Short)[ \t]*\\(|[^a-zA-Z_](strto[a-z]+|ato[il]|stoi|stol|stoll|stoul|stod|sscanf)[ \t]*\\(")
set(settings_read "GetRegistryDword[ \t]*\\(|GetRegistryString[ \t]*\\(.*\\.to(U?Int|U?Long|Double)")

# Files that may read numbers around the table, relative to src.
set(allowed
  # the number primitives of the file and the store, and the table that uses them
  docfile/settings/XmlValues.h
  docfile/settings/XmlValues.cpp
  docfile/settings/SettingsElementValues.h
  docfile/settings/SettingsElementValues.cpp
  docfile/settings/ValueRanges.cpp
  platform/core/Registry.h
  platform/core/Registry.cpp
  # the unit functions' ids, keys rather than values with a range: the one reader of an
  # id wherever the file names one, and the scan that finds them before the file is read
  docfile/CFunctionHolderScan.cpp
  # the file's version numbers, compared with the versions the program reads
  docfile/CXmlSerializer.cpp
  # the stored look: an id the View menu does not know is kept as stored and shows no palette
  app/CFrameLook.cpp
  # the Simulink import's block and state tables: row indexes and coordinates the file only
  # carries from one save to the next, read by nothing else
  docfile/settings/SmdlSettingsElement.cpp
)

file(GLOB_RECURSE files "${src}/*.cpp" "${src}/*.h" "${src}/*.inc")
set(offending "")
set(count 0)
foreach(file IN LISTS files)
  file(RELATIVE_PATH name "${src}" "${file}")
  if(name IN_LIST allowed)
    continue()
  endif()
  if(name MATCHES "^docfile/")
    set(pattern "${document_read}|${settings_read}")
  else()
    set(pattern "${settings_read}")
  endif()
  file(STRINGS "${file}" lines REGEX "${pattern}")
  list(LENGTH lines found)
  if(found EQUAL 0)
    continue()
  endif()
  foreach(line IN LISTS lines)
    string(STRIP "${line}" text)
    string(APPEND offending "\n  src/${name}: ${text}")
    math(EXPR count "${count} + 1")
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "${count} number read(s) of a document or the settings bypass the table of ranges "
                      "(take them through GetRangedXmlAttribute, TakeTextInRange or GetRangedSetting):${offending}")
endif()
message(STATUS "every number of a document or the settings is read through the table of ranges, "
               "but the listed ones")
