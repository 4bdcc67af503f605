#pragma once

#include "model/CCp932CsvWriter.h"

// Writes the CSV text through the one door for files: on failure the user is told the
// file's name and the reason, an existing file keeps its content, and `written` is false.
CCp932CsvWriter::stWriteResult
WriteCsvFile(const CCp932CsvWriter &writer, const QString &path,
             CCp932CsvWriter::Encoding encoding = CCp932CsvWriter::Encoding::Cp932);
