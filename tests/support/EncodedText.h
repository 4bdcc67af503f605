#pragma once

#include <QByteArray>
#include <QString>

#include <iconv.h>

// The text in an encoding CodePage does not write (EUC-JP, UTF-16, ISO-8859-1 and others
// iconv knows), as another tool would save it.
inline QByteArray EncodedText(const QString &text, const char *encoding)
{
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open(encoding, "UTF-8");
    QByteArray out(utf8.size() * 4 + 16, '\0');
    char *in = const_cast<char *>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char *to = out.data();
    size_t outLeft = size_t(out.size());
    iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - qsizetype(outLeft));
    return out;
}
