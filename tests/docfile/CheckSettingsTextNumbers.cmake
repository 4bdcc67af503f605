# A number of the settings is taken only through the table of ranges (GetRangedSetting in
# docfile/settings/ValueRanges). The door watch (tests/doors) finds every number read of the
# store by what the object files call; a text read of the store turned into a number calls
# nothing but the text read every source makes and Qt's conversions every widget makes, so
# this check finds it by its spelling: a conversion on the line of a text read of the store.
#
# cmake -DSOURCE_DIR=<checkout> -P CheckSettingsTextNumbers.cmake

cmake_policy(SET CMP0057 NEW)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
set(src "${SOURCE_DIR}/src")

set(settings_text_number "GetRegistryStrings?[ \t]*\\(.*\\.to(U?Int|U?Long|U?LongLong|U?Short|Double|Float)[ \t]*\\(")

# The settings store itself, relative to src.
set(allowed
  platform/core/Registry.h
  platform/core/Registry.cpp
)

file(GLOB_RECURSE files "${src}/*.cpp" "${src}/*.h" "${src}/*.inc")
set(offending "")
set(count 0)
foreach(file IN LISTS files)
  file(RELATIVE_PATH name "${src}" "${file}")
  if(name IN_LIST allowed)
    continue()
  endif()
  file(STRINGS "${file}" lines REGEX "${settings_text_number}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" text)
    string(APPEND offending "\n  src/${name}: ${text}")
    math(EXPR count "${count} + 1")
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "${count} text(s) of the settings read as a number around the table of ranges "
                      "(take them through GetRangedSetting):${offending}")
endif()
message(STATUS "no text of the settings is read as a number around the table of ranges")
