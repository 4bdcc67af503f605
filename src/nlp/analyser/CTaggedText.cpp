/*
 * Builds and recognises the section tags, checks that they pair up, and hands out the lines of a
 * text one at a time. CheckBalance keeps a stack of the end tags still awaited. The pattern tags
 * are compared as whole lines, so a tag with a blank beside it is plain text.
 */
#include "nlp/analyser/CTaggedText.h"

#include <QList>

namespace TaggedText {

QString PatternBegin(int pattern)
{
    return QStringLiteral("[構文F00%1+]").arg(pattern);
}

QString PatternEnd(int pattern)
{
    return QStringLiteral("[構文F00%1-]").arg(pattern);
}

int PatternOfBeginTag(const QString &line)
{
    // The 0 returned when nothing matches serves EndTagOpenedBy as false.
    for (int pattern = kFirstPattern; pattern <= kLastPattern; ++pattern) {
        if (line == PatternBegin(pattern))
            return pattern;
    }
    return 0;
}

QString ReadableOutlineEntry(const QString &entry)
{
    QString readable = entry;
    // Only the leading number is changed, up to the first character that is neither digit nor dot:
    // １．２ 概要１ becomes 1.2 概要１.
    for (QChar &c : readable) {
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
            c = QChar(char16_t(u'0' + (c.unicode() - 0xFF10)));
        else if (c.unicode() == 0xFF0E)
            c = u'.';
        else if (!c.isDigit() && c != u'.')
            break;
    }
    return readable;
}

namespace {
struct stOpenSection
{
    QString endTag;
    int lineNumber;
    bool skipNext = false; // a comment block passes over its first line, whatever it is
};

// The end tag a line opens a section for; empty when it opens none.
QString EndTagOpenedBy(const QString &line)
{
    if (line == kOutlineBegin)
        return kOutlineEnd;
    if (line == kCommentBegin)
        return kCommentEnd;
    if (line == kSourceBegin)
        return kSourceEnd;
    if (const int pattern = PatternOfBeginTag(line))
        return PatternEnd(pattern);
    return {};
}

bool IsEndTag(const QString &line)
{
    if (line == kOutlineEnd || line == kCommentEnd || line == kSourceEnd)
        return true;
    for (int pattern = kFirstPattern; pattern <= kLastPattern; ++pattern) {
        if (line == PatternEnd(pattern))
            return true;
    }
    return false;
}
} // namespace

QString CheckBalance(const QStringList &lines)
{
    QList<stOpenSection> open;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // Pattern sections may nest, but inside these three blocks a begin tag is ordinary text.
        const bool inBlock =
            !open.isEmpty() && (open.last().endTag == kCommentEnd || open.last().endTag == kSourceEnd ||
                                open.last().endTag == kOutlineEnd);
        if (inBlock && open.last().skipNext) {
            open.last().skipNext = false;
            continue;
        }
        if (inBlock) {
            // Lines of a block are taken as they stand; only its own end tag closes it.
            if (line == open.last().endTag)
                open.removeLast();
            continue;
        }
        if (const QString endTag = EndTagOpenedBy(line); !endTag.isEmpty()) {
            open.append({endTag, i + 1, endTag == kCommentEnd});
            continue;
        }
        if (!IsEndTag(line))
            continue;
        if (open.isEmpty() || line != open.last().endTag)
            return QStringLiteral("%1行目の%2に対応する開始タグがありません。").arg(i + 1).arg(line);
        open.removeLast();
    }
    if (!open.isEmpty())
        return QStringLiteral("%1行目のタグの終了タグ%2がありません。")
            .arg(open.last().lineNumber)
            .arg(open.last().endTag);
    return {};
}

} // namespace TaggedText

bool CTaggedTextReader::ReadLine(QString &line)
{
    if (m_next >= m_lines.size())
        return false;
    line = m_lines[m_next++];
    // The line just handed out is counted, so three lines report 33, 66 and 100. The check above
    // keeps the divisor from being 0.
    if (OnProgress)
        OnProgress(int(float(m_next) * 100 / float(m_lines.size())));
    return true;
}
