#pragma once

#include <QByteArray>
#include <QString>

// The requirements document as read from its file.
struct stSpecInput
{
    QString Text;   // the plain text, paragraphs separated by CR LF
    QByteArray Rtf; // the file's bytes when it is RTF
    bool IsRtf = false;
    QString RootName; // the file name without folder and extension
};

// Reads the input requirements document, plain text (CP932) or RTF.
class CSpecReadInput
{
  public:
    // The text after the last "." of the path, in lower case.
    static QString Extension(const QString &path);
    // False, with the message in error, when the file cannot be used.
    static bool Read(const QString &path, stSpecInput &input, QString &error);
};
