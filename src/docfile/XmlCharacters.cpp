/*
 * Replaces what XML 1.0 forbids in two forms: characters that stand in the text, and numeric
 * references that name them. Plain text needs one pass over its UTF-16 units, each judged together
 * with its neighbours. Markup first has its forbidden references replaced, then goes through that
 * same pass.
 */
#include "docfile/XmlCharacters.h"

#include <algorithm>

namespace {

bool IsLoneSurrogateAt(const QString &text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

bool IsXmlForbiddenAt(const QString &text, qsizetype i)
{
    return IsXmlForbiddenUnit(text[i].unicode()) || IsLoneSurrogateAt(text, i);
}

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsXmlCharacter(char32_t c)
{
    if (c > kLastCodePoint || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    // The test for large values must come first: cut to 16 bits, U+10001 would look like the
    // forbidden U+0001.
    return c > 0xFFFF || !IsXmlForbiddenUnit(char16_t(c));
}

// The length of the character reference at i ("&#N;" or "&#xN;") when it names a
// character XML 1.0 forbids; 0 for anything else.
qsizetype ForbiddenReferenceAt(const QString &markup, qsizetype i)
{
    if (!QStringView(markup).sliced(i).startsWith(u"&#"))
        return 0;
    qsizetype at = i + 2;
    const bool hex = at < markup.size() && markup[at] == u'x';
    if (hex)
        ++at;
    const qsizetype digits = at;
    // Capped at 0x110000, so multiplying by 16 for the next digit cannot overflow 32 bits, however
    // many digits follow.
    char32_t value = 0;
    for (; at < markup.size() && markup[at] != u';'; ++at) {
        const char16_t c = markup[at].unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            d = 10 + (c - u'a');
        else if (hex && c >= u'A' && c <= u'F')
            d = 10 + (c - u'A');
        if (d < 0)
            return 0;
        // Saturates: a number too large is no character either.
        value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(d), kLastCodePoint + 1);
    }
    // A reference without digits, or one the text ends before closing, is left alone.
    if (at == digits || at >= markup.size())
        return 0;
    // For "&#x1;" the semicolon is at i + 4, so the length is 5; "&#65;" names a permitted
    // character and gives 0.
    return IsXmlCharacter(value) ? 0 : at + 1 - i;
}

} // namespace

QString ReplaceXmlForbiddenCharacters(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && !IsXmlForbiddenAt(text, i))
        ++i;
    // With nothing to replace, the text is returned without a changed copy being built.
    if (i == text.size())
        return text;
    QString replaced = text;
    // Judged on the text as it came: a replaced half never makes its neighbour lone.
    for (; i < text.size(); ++i) {
        if (IsXmlForbiddenAt(text, i))
            replaced[i] = QChar(kXmlReplacementCharacter);
    }
    return replaced;
}

QString XmlTextToString(std::string_view utf8)
{
    return ReplaceXmlForbiddenCharacters(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

// Unlike plain text, markup can get shorter here: the four units of "&#1;" become one.
QString ReplaceXmlForbiddenMarkup(const QString &markup)
{
    if (!markup.contains(u"&#"))
        return ReplaceXmlForbiddenCharacters(markup);
    QString replaced;
    replaced.reserve(markup.size());
    for (qsizetype i = 0; i < markup.size();) {
        if (const qsizetype length = ForbiddenReferenceAt(markup, i)) {
            replaced.append(QChar(kXmlReplacementCharacter));
            i += length;
        } else {
            replaced.append(markup[i++]);
        }
    }
    return ReplaceXmlForbiddenCharacters(replaced);
}
