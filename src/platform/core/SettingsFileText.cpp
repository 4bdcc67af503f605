#include "platform/core/SettingsFileText.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringList>

namespace {

bool IsSettingsKeyPlain(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
           ch == u'_' || ch == u'-' || ch == u'.';
}

void AppendSettingsHexDigits(QByteArray &out, uint value, int digits)
{
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += "0123456789ABCDEF"[(value >> shift) & 0xF];
}

// A name as QSettings writes it: '/' as '\', other characters beyond letters,
// digits and "_-." as %XX or %UXXXX.
QByteArray EscapedSettingsKey(const QString &key)
{
    QByteArray out;
    for (const QChar qch : key) {
        const char16_t ch = qch.unicode();
        if (ch == u'/') {
            out += '\\';
        } else if (IsSettingsKeyPlain(ch)) {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            AppendSettingsHexDigits(out, ch, 2);
        } else {
            out += "%U";
            AppendSettingsHexDigits(out, ch, 4);
        }
    }
    return out;
}

bool IsHexDigitForSettings(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

// A text as QSettings writes it: control characters, quotes and backslashes
// escaped; quoted when it holds ';', ',' or '=' or begins or ends with a blank.
// A @ByteArray or @Variant text keeps its bytes below 0x80 and escapes the rest.
void AppendEscapedSettingsText(const QString &text, QByteArray &out)
{
    const bool asUtf8 = !(text.startsWith(QLatin1StringView("@ByteArray(")) ||
                          text.startsWith(QLatin1StringView("@Variant(")));
    const qsizetype start = out.size();
    bool quote = false;
    bool escapeNextHexDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch == u';' || ch == u',' || ch == u'=')
            quote = true;
        if (escapeNextHexDigit && IsHexDigitForSettings(ch)) {
            out += "\\x" + QByteArray::number(uint(ch), 16);
            continue;
        }
        escapeNextHexDigit = false;
        switch (ch) {
        case u'\0':
            out += "\\0";
            escapeNextHexDigit = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F || (ch >= 0x7F && !asUtf8)) {
                out += "\\x" + QByteArray::number(uint(ch), 16);
                escapeNextHexDigit = true;
            } else if (!asUtf8 || ch < 0x80) {
                out += char(ch);
            } else if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += text.mid(i, 2).toUtf8();
                ++i;
            } else {
                out += QString(QChar(ch)).toUtf8();
            }
        }
    }
    if (quote || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// What QSettings makes of a value before escaping it. A number goes as a @Variant, as
// QSettings writes what it has no plain form for, so that it reads back as a number and
// never as a text.
QString SettingsValueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QString: {
        const QString text = value.toString();
        return text.startsWith(u'@') ? QLatin1Char('@') + text : text;
    }
    case QMetaType::QByteArray:
        return QStringLiteral("@ByteArray(") + QLatin1StringView(value.toByteArray()) + QLatin1Char(')');
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_0);
        stream << value;
        return QStringLiteral("@Variant(") + QLatin1StringView(bytes) + QLatin1Char(')');
    }
    }
}

void AppendSettingsValue(const QVariant &value, QByteArray &out)
{
    if (value.typeId() != QMetaType::QStringList) {
        AppendEscapedSettingsText(SettingsValueText(value), out);
        return;
    }
    const QStringList texts = value.toStringList();
    if (texts.isEmpty()) {
        out += "@Invalid()";
        return;
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i != 0)
            out += ", ";
        AppendEscapedSettingsText(texts.at(i), out);
    }
}

QByteArray SettingsSectionHeader(const QString &group)
{
    if (group.isEmpty())
        return QByteArrayLiteral("[General]\n");
    if (group.compare(QLatin1StringView("General"), Qt::CaseInsensitive) == 0)
        return QByteArrayLiteral("[%General]\n");
    return '[' + EscapedSettingsKey(group) + "]\n";
}

} // namespace

QByteArray SettingsFileText(const QMap<QString, QVariant> &values)
{
    // Per group, its lines; the names without a group come first, as QSettings writes them.
    QMap<QString, QByteArray> groups;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        const QString group = slash < 0 ? QString() : it.key().left(slash);
        QByteArray &lines = groups[group];
        lines += EscapedSettingsKey(slash < 0 ? it.key() : it.key().mid(slash + 1));
        lines += '=';
        AppendSettingsValue(it.value(), lines);
        lines += '\n';
    }
    QByteArray text;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (!text.isEmpty())
            text += '\n';
        text += SettingsSectionHeader(it.key()) + it.value();
    }
    return text;
}
