/*
 * Strips leading negation marks from a text and puts back at most one, so paired negations cancel
 * out.
 */
#include "model/stLiteral.h"

namespace {
constexpr QChar kNegation = u'¬';
constexpr QChar kFullWidthNegation = u'￢';
} // namespace

QString stLiteral::GetText() const
{
    if (positive == 0)
        return kNegation + text;
    return text;
}

stLiteral ParseNegationPrefix(const QString &text)
{
    stLiteral literal;
    qsizetype start = 0;
    while (start < text.size() && (text[start] == kNegation || text[start] == kFullWidthNegation))
        ++start;
    literal.count = static_cast<int32_t>(start);
    // Three marks give count 3 and positive 0, two give positive 1.
    literal.positive = literal.count % 2 == 0 ? 1 : 0;
    literal.text = text.mid(start);
    return literal;
}
