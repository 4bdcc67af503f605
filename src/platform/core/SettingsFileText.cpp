#include "platform/core/SettingsFileText.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringList>

#include <utility>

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

constexpr QByteArrayView kVariantStart("@Variant(");

// Whether the text at `at` begins a value, or an item of a list of values, as QSettings reads
// them: after '=' or ',', blanks and an opening quote.
bool StartsSettingsValue(const QByteArray &text, qsizetype at)
{
    while (at > 0 && (text.at(at - 1) == ' ' || text.at(at - 1) == '\t' || text.at(at - 1) == '"'))
        --at;
    return at > 0 && (text.at(at - 1) == '=' || text.at(at - 1) == ',');
}

// The value of the digits of `base` at `at`, which moves past them, as QSettings reads an escape.
uint EscapeValue(const QByteArray &text, qsizetype &at, int base)
{
    uint value = 0;
    for (; at < text.size(); ++at) {
        const int digit = QByteArrayView("0123456789abcdef").indexOf(QChar::toLower(char16_t(text.at(at))));
        if (digit < 0 || digit >= base || value > 0xFFFF)
            break;
        value = value * uint(base) + uint(digit);
    }
    return value;
}

// The byte an escape after its backslash stands for, as QSettings reads it; -1 for none.
int EscapedByte(const QByteArray &text, qsizetype &at)
{
    const char kind = text.at(at++);
    static constexpr std::pair<char, char> kSimple[] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                        {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'\\', '\\'},
                                                        {'"', '"'},   {'\'', '\''}, {'?', '?'}};
    for (const auto &[escape, byte] : kSimple) {
        if (kind == escape)
            return byte;
    }
    uint value = 0;
    if (kind >= '0' && kind <= '7') {
        --at;
        value = EscapeValue(text, at, 8);
    } else if (kind == 'x') {
        value = EscapeValue(text, at, 16);
    } else {
        return -1;
    }
    // The text goes to bytes as Latin-1: a character beyond it reads as '?'.
    return value <= 0xFF ? int(value) : '?';
}

// The type number a @Variant's data at `at` begins with; -1 when its first four bytes are
// not plainly there.
qint64 VariantTypeNumber(const QByteArray &text, qsizetype at)
{
    qint64 number = 0;
    for (int read = 0; read < 4; ++read) {
        if (at >= text.size())
            return -1;
        int byte = uchar(text.at(at++));
        if (byte == '\\' && at < text.size())
            byte = EscapedByte(text, at);
        else if (byte == '\\' || byte >= 0x80)
            byte = -1;
        if (byte < 0)
            return -1;
        number = number * 256 + byte;
    }
    return number;
}

} // namespace

bool SettingsVariantsAreNumbers(const QByteArray &text)
{
    // Bool, Int, UInt, LongLong, ULongLong and Double, as the Qt 4 stream numbers them.
    constexpr qint64 kFirstNumber = 1;
    constexpr qint64 kLastNumber = 6;
    for (qsizetype at = text.indexOf(kVariantStart); at >= 0; at = text.indexOf(kVariantStart, at + 1)) {
        if (!StartsSettingsValue(text, at))
            continue;
        const qint64 type = VariantTypeNumber(text, at + kVariantStart.size());
        if (type < kFirstNumber || type > kLastNumber)
            return false;
    }
    return true;
}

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
