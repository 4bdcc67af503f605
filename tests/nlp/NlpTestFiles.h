/*
 * Finds the conversion fixtures and reads or writes whole files as raw bytes, so that code page
 * and line ends can be compared too.
 */
#pragma once

#include "platform/core/CodePage.h"
#include "support/TestPaths.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Fixtures of the conversion tests: CP932 files with CR LF lines.
inline QString NlpData(const QString &name)
{
    return ZupTestData("/nlp/") + name;
}

// A file that cannot be opened gives the same empty array as an empty file.
inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The last line gets its CR LF as well.
inline QByteArray Cp932Lines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return CodePage::ToCp932(text).bytes;
}
