/*
 * Encodes the writer's text and saves the bytes; the encoding's result comes back with the save's
 * outcome added.
 */
#include "docfile/CsvFileWriting.h"

#include "docfile/SafeSave.h"

CCp932CsvWriter::stWriteResult WriteCsvFile(const CCp932CsvWriter &writer, const QString &path,
                                            CCp932CsvWriter::Encoding encoding)
{
    CCp932CsvWriter::stWriteResult result = writer.Encoded(encoding);
    result.written = WriteWholeFile(path, result.bytes);
    return result;
}
